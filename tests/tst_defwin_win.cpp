// The settings window: opening, filling, applying and closing, and its display tab.
#include "app/deffile.h"
#include "app/menubar_win.h"
#include "platform/files.h"
#include "platform/textcodec.h"
#include "settings/defwin.h"
#include "settings/displaytab_win.h"
#include "stage/captions.h"
#include "support/filesizelimit.h"
#include "support/plantedfile.h"
#include "support/teststage.h"
#include "themes/themewin.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Fonts the set-up installs (fonts-noto-cjk).
const QString kSans = QStringLiteral("Noto Sans CJK JP");
const QString kSerif = QStringLiteral("Noto Serif CJK JP");
// The text of row 0 in the number font list, the row meaning "use the title font". It is written
// to def.txt as this text.
const QString kSameFont = QString::fromUtf16(kSameFontAsTitle);

// A family counts as installed only if it is listed and QFontInfo resolves it to that same name,
// so a substituted family does not pass.
bool installed(const QString &family)
{
    return QFontDatabase::families().contains(family) && QFontInfo(QFont(family)).family() == family;
}

// Exact match only, giving -1 when the family is not in the list.
int fontRow(const QComboBox *list, const QString &family)
{
    return list->findText(family, Qt::MatchExactly);
}

// One "label=count" string per prize row, so the prize stock can be compared before and after an
// action.
QStringList prizeCounts(const MainWin &w)
{
    QStringList counts;
    for (const PrizeRow &row : w.kList)
        counts << row.label + u'=' + row.countText;
    return counts;
}

} // namespace

// Most slots open a stage, open the settings window through openSettings, and drive it through its
// display tab, its set buttons or its set(int) method.
class TestDefWin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void fillShowsTheStage();
    void continueKeepsTheGame();
    void resetStartsAfresh();
    void resetDuringSpinDrawsNothing();
    void closeKeepsLiveChangesUnsaved();
    void oneWindowAtATime();
    void openingEndsAutomaticDrawing_data();
    void openingEndsAutomaticDrawing();
    void stageRunsBehindTheWindow();
    void returnPressesNothing();
    void escapeClosesLikeTheCloseBox();
    void failedSaveTellsTheOperator();
    void linkedSettingsFileIsNotWrittenThrough();
    void titleAndPresets();
    void themeListAndChoice();
    void colourPicker_data();
    void colourPicker();
    void boardBackgroundTick();
    void numberFontBeforeAndAfterFirstDraw();
    void titleFontFollowsIntoNumber_data();
    void titleFontFollowsIntoNumber();
    void sameFontRowIsSaved();
    void sizeAndPositionSliders();
    void valuesTheWindowCannotShow();
    void noTitleFontShowsTheDefault();
    void themeBrowserChoosesFromTheThemeList();
};

// Rects are in dialog coordinates. The rows run through the display tab, draw tab, prize tab and
// message tab in turn, after the bottom buttons and the tab widget.
void TestDefWin::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");

    QTest::newRow("closeBtn") << "closeBtn" << QRect(25, 358, 63, 26) << "閉じる";
    QTest::newRow("setBtn1") << "setBtn1" << QRect(100, 358, 132, 26) << "設定(継続)";
    QTest::newRow("setBtn0") << "setBtn0" << QRect(241, 358, 129, 26) << "設定(初期化)";
    QTest::newRow("tabs") << "tabs" << QRect(10, 7, 373, 339) << "";

    QTest::newRow("moji3") << "moji3" << QRect(24, 52, 70, 20) << "タイトル：";
    QTest::newRow("terop") << "terop" << QRect(94, 48, 193, 23) << "";
    QTest::newRow("bunreilist") << "bunreilist" << QRect(297, 48, 71, 20) << "選択";
    QTest::newRow("moji5") << "moji5" << QRect(24, 90, 70, 20) << "テーマ：";
    QTest::newRow("themelist") << "themelist" << QRect(94, 83, 192, 20) << "";
    QTest::newRow("PushButton4") << "PushButton4" << QRect(299, 84, 71, 20) << "一覧表示";
    QTest::newRow("moji4") << "moji4" << QRect(101, 122, 39, 21) << "背景色";
    QTest::newRow("bcolor0") << "bcolor0" << QRect(151, 119, 40, 21) << "";
    QTest::newRow("kback") << "kback" << QRect(201, 120, 92, 20) << "結果背景色";
    QTest::newRow("bcolor1") << "bcolor1" << QRect(299, 119, 40, 21) << "";
    QTest::newRow("moji17") << "moji17" << QRect(27, 155, 67, 20) << "フォント：";
    QTest::newRow("fontlist0") << "fontlist0" << QRect(94, 151, 268, 20) << "";
    QTest::newRow("moji6") << "moji6" << QRect(101, 188, 39, 21) << "文字色";
    QTest::newRow("bcolor2") << "bcolor2" << QRect(151, 185, 40, 20) << "";
    QTest::newRow("moji11") << "moji11" << QRect(24, 229, 70, 20) << "抽選数字：";
    QTest::newRow("fontlist1") << "fontlist1" << QRect(94, 226, 267, 20) << "";
    QTest::newRow("moji25") << "moji25" << QRect(94, 262, 46, 20) << "サイズ";
    QTest::newRow("moji13") << "moji13" << QRect(151, 261, 18, 21) << "ー";
    QTest::newRow("fsize") << "fsize" << QRect(181, 262, 147, 16) << "";
    QTest::newRow("moji26") << "moji26" << QRect(338, 259, 18, 21) << "＋";
    QTest::newRow("popfsize") << "popfsize" << QRect(250, 285, 10, 10) << "";
    QTest::newRow("moji27") << "moji27" << QRect(93, 306, 46, 20) << "縦位置";
    QTest::newRow("moji29") << "moji29" << QRect(151, 305, 18, 21) << "↓";
    QTest::newRow("fhpos") << "fhpos" << QRect(181, 306, 147, 16) << "";
    QTest::newRow("moji28") << "moji28" << QRect(338, 303, 18, 21) << "↑";
    QTest::newRow("Popfhpos") << "Popfhpos" << QRect(249, 333, 10, 10) << "";

    QTest::newRow("moji0") << "moji0" << QRect(27, 47, 70, 22) << "抽選範囲：";
    QTest::newRow("cmini") << "cmini" << QRect(101, 44, 60, 23) << "";
    QTest::newRow("arrowMini") << "arrowMini" << QRect(166, 44, 13, 23) << "";
    QTest::newRow("moji18") << "moji18" << QRect(188, 49, 15, 22) << "〜";
    QTest::newRow("cmax") << "cmax" << QRect(213, 44, 60, 23) << "";
    QTest::newRow("arrowMax") << "arrowMax" << QRect(277, 44, 13, 23) << "";
    QTest::newRow("moji2") << "moji2" << QRect(293, 39, 86, 34) << "選択可能範囲\n（1〜9999）";
    QTest::newRow("moji1") << "moji1" << QRect(27, 84, 70, 22) << "抽選方法：";
    QTest::newRow("chow") << "chow" << QRect(101, 80, 189, 19) << "ランダム";
    QTest::newRow("nn") << "nn" << QRect(301, 83, 70, 20) << "";
    QTest::newRow("moji15") << "moji15" << QRect(27, 126, 70, 20) << "番号選択：";
    QTest::newRow("Noselect") << "Noselect" << QRect(101, 121, 267, 19) << "自動ストップ";
    QTest::newRow("moji16") << "moji16" << QRect(101, 160, 85, 20) << "間隔";
    QTest::newRow("moji8") << "moji8" << QRect(211, 158, 16, 21) << "短";
    QTest::newRow("kan1") << "kan1" << QRect(234, 159, 109, 16) << "";
    QTest::newRow("moji10") << "moji10" << QRect(351, 158, 16, 20) << "長";
    QTest::newRow("moji19") << "moji19" << QRect(101, 189, 110, 20) << "連続選択時の間隔";
    QTest::newRow("moji20") << "moji20" << QRect(211, 188, 16, 21) << "短";
    QTest::newRow("kan0") << "kan0" << QRect(234, 187, 109, 16) << "";
    QTest::newRow("moji21") << "moji21" << QRect(351, 188, 16, 20) << "長";
    QTest::newRow("moji14") << "moji14" << QRect(20, 221, 77, 22) << "結果表示数：";
    QTest::newRow("yokolist") << "yokolist" << QRect(102, 217, 59, 19) << "";
    QTest::newRow("moji12") << "moji12" << QRect(173, 222, 170, 18) << "抽選結果表示の１行の数。";
    QTest::newRow("moji34") << "moji34" << QRect(20, 256, 77, 22) << "結果表示順：";
    QTest::newRow("jun0") << "jun0" << QRect(101, 253, 68, 20) << "選択順";
    QTest::newRow("jun1") << "jun1" << QRect(173, 253, 75, 20) << "選択逆順";
    QTest::newRow("Separator1") << "Separator1" << QRect(20, 290, 352, 4) << "";
    QTest::newRow("moji30") << "moji30" << QRect(20, 307, 77, 22) << "BGM音量：";
    QTest::newRow("moji31") << "moji31" << QRect(102, 307, 27, 21) << "1";
    QTest::newRow("bgmvol") << "bgmvol" << QRect(130, 307, 198, 16) << "";
    QTest::newRow("moji32") << "moji32" << QRect(340, 307, 27, 21) << "100";

    QTest::newRow("moji9") << "moji9" << QRect(22, 48, 70, 20) << "選択方法：";
    QTest::newRow("cyusen") << "cyusen" << QRect(94, 43, 276, 20) << "";
    QTest::newRow("moji33") << "moji33" << QRect(25, 79, 67, 20) << "選択操作：";
    QTest::newRow("csousa") << "csousa" << QRect(94, 74, 276, 20) << "";
    QTest::newRow("moji7") << "moji7" << QRect(25, 110, 67, 20) << "景品紹介：";
    QTest::newRow("keihin") << "keihin" << QRect(94, 106, 276, 20) << "";
    QTest::newRow("moji23") << "moji23" << QRect(25, 140, 67, 20) << "景品一覧：";
    QTest::newRow("itemlist") << "itemlist" << QRect(93, 140, 277, 107) << "";
    QTest::newRow("itemimg") << "itemimg" << QRect(94, 255, 116, 80) << "";
    QTest::newRow("moji22") << "moji22" << QRect(219, 259, 145, 68)
                            << "＜景品画像＞\nfile名：n-景品名_個数.jpg\nサイズ：280×200\nフォルダ：item";

    QTest::newRow("messList") << "messList" << QRect(32, 46, 329, 200) << "";
    QTest::newRow("editBtn") << "editBtn" << QRect(32, 258, 80, 20) << "修正";
    QTest::newRow("moji24")
        << "moji24" << QRect(124, 258, 237, 81)
        << "１から９のキーを押すと対応したメッセージが１秒間表示されます。キーボードを半角入力にして"
           "ください。\n修正する場合は、変更後修正ボタンをクリックしてください。";
}

void TestDefWin::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    TestStage t;
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    QCOMPARE(d.windowTitle(), QStringLiteral("設定画面"));
    QCOMPARE(d.size(), QSize(395, 404));
    QCOMPARE(d.palette().color(QPalette::Window), QColor(0xE6, 0xE6, 0xE6));
    QCOMPARE(d.tabs->count(), 4);
    QCOMPARE(d.tabs->currentIndex(), 0);
    const QStringList tabNames{QStringLiteral("表示設定"), QStringLiteral("抽選設定"),
                               QStringLiteral("景品機能"), QStringLiteral("メッセージ")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(d.tabs->tabText(i), tabNames.at(i));

    auto *c = d.findChild<QWidget *>(name);
    QVERIFY2(c, qPrintable(name));
    // mapTo the dialog measures controls on the tab pages from the same origin as the bottom
    // buttons, so one table covers every tab.
    QCOMPARE(QRect(c->mapTo(&d, QPoint(0, 0)), c->size()), rect);
    // Label and button texts are always compared. A combo box is compared only when the row gives
    // a text, and then against its current item.
    if (auto *label = qobject_cast<QLabel *>(c))
        QCOMPARE(label->text(), text);
    else if (auto *button = qobject_cast<QAbstractButton *>(c))
        QCOMPARE(button->text(), text);
    else if (auto *popup = qobject_cast<QComboBox *>(c); popup && !text.isEmpty())
        QCOMPARE(popup->currentText(), text);
}

void TestDefWin::fillShowsTheStage()
{
    // The set-up installs both: a missing one is a broken set-up, not a reason to pass.
    QVERIFY2(installed(kSans) && installed(kSerif), "the set-up's Noto CJK fonts are not installed");
    TestStage t;
    // Two theme folders, so the theme list has entries and 夜空 can be selected.
    QDir().mkpath(t.path(QStringLiteral("theme/朝")));
    QDir().mkpath(t.path(QStringLiteral("theme/夜空")));
    QStringList lines{QStringLiteral("3"),
                      QStringLiteral("90"),
                      QStringLiteral("年忘れビンゴ"),
                      QStringLiteral("夜空"),
                      kSans,
                      kSerif,
                      QStringLiteral("8")};
    std::array<int, 41> sousa{};
    sousa[4] = 10, sousa[5] = 20, sousa[6] = 30; // background
    sousa[7] = 1;                                // own number font
    // Number size 65 and vertical position 140 should show on the fsize and fhpos sliders.
    sousa[9] = 65;
    sousa[10] = 140;
    sousa[13] = 200, sousa[14] = 100, sousa[15] = 0; // title colour
    sousa[16] = 1, sousa[17] = 2, sousa[18] = 3;     // board colour
    sousa[19] = 1;
    for (int v : sousa)
        lines << QString::number(v);
    // Seven head lines, then the 41 sousa values, one per line, ending with a newline.
    t.writeText(QStringLiteral("def.txt"), lines.join(u'\n') + u'\n');
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    DisplayTab &p = *d.display;

    QCOMPARE(p.terop->text(), QStringLiteral("年忘れビンゴ"));
    // The preset list rests on row 0, its 選択 prompt, not on a preset.
    QCOMPARE(p.bunreilist->currentIndex(), 0);
    QCOMPARE(p.themelist->currentText(), QStringLiteral("夜空"));
    QCOMPARE(p.bcolor[0]->colour(), QColor(10, 20, 30));
    QCOMPARE(p.bcolor[1]->colour(), QColor(1, 2, 3));
    QCOMPARE(p.bcolor[2]->colour(), QColor(200, 100, 0));
    QVERIFY(p.kback->isChecked());
    QCOMPARE(p.fontlist[0]->currentText(), kSans);
    QCOMPARE(p.fontlist[1]->currentText(), kSerif);
    // Row 0 of the number font list is the same-as-title row, even though an own font is selected.
    QCOMPARE(p.fontlist[1]->itemText(0), kSameFont);
    QCOMPARE(p.fsize->value(), 65);
    QCOMPARE(p.fhpos->value(), 140);
    // The fill wrote back what it showed.
    QCOMPARE(w.fontname[0], kSans);
    QCOMPARE(w.fontname[1], kSerif);
    QCOMPARE(w.sousa[9], 65);
    QCOMPARE(w.theme, QStringLiteral("夜空"));
}

void TestDefWin::continueKeepsTheGame()
{
    TestStage t;
    t.copyIn(QStringLiteral(ZELVO_DEMO_FOLDER "/item"), QStringLiteral("item"));
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("前のタイトル"), QString(), 6, {{2, 10}, {8, 1}, {9, 50}}));
    MainWin &w = t.open();
    drawNumbers(t, 3);
    w.KeihinSelect();
    // Up to 400 steps of 50 ms, twenty seconds in all, for the prize search to finish.
    for (int i = 0; i < 400 && w.FindTimer->mode() != TimerMode::Off; ++i)
        t.advance(50);
    // A snapshot of the drawn numbers, flags, prize stock and board, to compare after applying
    // with continue.
    const QList<DrawnEntry> drawn = w.cList;
    const std::array<int, kFlagCount> flags = w.P;
    const QStringList counts = prizeCounts(w);
    const QString board = w.result->accessibleDescription();
    QCOMPARE(drawn.size(), 3);
    QVERIFY(!board.isEmpty());

    DefWin &d = openSettings(w);
    d.display->terop->setText(QStringLiteral("新年会"));
    d.display->fsize->setValue(60);
    // Applying closes the window by a deferred delete, so the spy counts the destroyed signal only
    // after posted deletions are run.
    QSignalSpy gone(&d, &QObject::destroyed);
    d.setBtn[1]->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(gone.count(), 1);
    QVERIFY(!w.defWin);

    // Continue keeps every drawn number, flag, prize count and the board exactly as they were.
    QCOMPARE(w.cList.size(), drawn.size());
    for (qsizetype i = 0; i < drawn.size(); ++i)
        QCOMPARE(w.cList.at(i).text, drawn.at(i).text);
    QVERIFY(w.P == flags);
    QCOMPARE(prizeCounts(w), counts);
    QCOMPARE(w.result->accessibleDescription(), board);
    QCOMPARE(w.startBtn->text(), QStringLiteral("スタート"));

    const QStringList lines = savedLines(t);
    QCOMPARE(lines.size(), kDefLineCount);
    QCOMPARE(lines.at(2), QStringLiteral("新年会"));
    // Index 7 + 9 is sousa[9], the number size set to 60 above.
    QCOMPARE(lines.at(7 + 9), QStringLiteral("60"));
    // Shift_JIS on disk, not UTF-8.
    QVERIFY(
        fileBytes(t.path(QStringLiteral("def.txt"))).contains(text::encode(QStringLiteral("新年会")).bytes));
}

void TestDefWin::resetStartsAfresh()
{
    TestStage t;
    t.copyIn(QStringLiteral(ZELVO_DEMO_FOLDER "/item"), QStringLiteral("item"));
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QString(), 6, {{2, 10}, {8, 1}}));
    MainWin &w = t.open();
    // Prize stock straight after opening, which the reset must bring back.
    const QStringList fullCounts = prizeCounts(w);
    drawNumbers(t, 2);
    w.KeihinSelect();
    for (int i = 0; i < 400 && w.FindTimer->mode() != TimerMode::Off; ++i)
        t.advance(50);
    // Two draws and a prize search have used up stock and shown the prize box.
    QVERIFY(prizeCounts(w) != fullCounts);
    QVERIFY(!w.keteibox->isHidden());

    DefWin &d = openSettings(w);
    d.display->terop->setText(QStringLiteral("二次会"));
    // setBtn[0] applies with reset, and setBtn[1] with continue.
    d.setBtn[0]->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w.defWin);

    // Reset clears the drawn list and flags, refills prizes, and goes back to the start-of-game
    // button text. It restarts the opening timer, unticks automatic drawing and empties the board,
    // photo, text and hit boxes.
    QVERIFY(w.cList.isEmpty());
    QVERIFY(std::all_of(w.P.begin(), w.P.end(), [](int f) { return f == 0; }));
    QCOMPARE(prizeCounts(w), fullCounts);
    QCOMPARE(w.startBtn->text(), QStringLiteral("抽選開始"));
    QCOMPARE(w.opent->mode(), TimerMode::Multiple);
    QVERIFY(!w.autoBox->isChecked());
    QCOMPARE(w.autoBox->text(), QStringLiteral("自動抽選開始"));
    QVERIFY(w.No->isHidden());
    QVERIFY(!w.Noop->isHidden());
    QVERIFY(w.keteibox->isHidden());
    QVERIFY(w.kPhoto->backdrop().isNull());
    QCOMPARE(w.kText->stageText(), QString());
    for (PictureCanvas *h : w.hitbox)
        QVERIFY(h->isHidden());
    QCOMPARE(w.result->accessibleDescription(), QString());
    // The opening animation spells the new title.
    t.advance(2000);
    // After two seconds the animation may be partway through, so the shown text need only be a
    // part of the new title with its trailing space.
    QVERIFY(QStringLiteral("二次会 ").contains(w.Noop->stageText()));
    QCOMPARE(savedLines(t).size(), kDefLineCount);
    QCOMPARE(savedLines(t).at(2), QStringLiteral("二次会"));
}

void TestDefWin::resetDuringSpinDrawsNothing()
{
    TestStage t;
    // A 30-tick spin, long enough to still be running when the window opens.
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QString(), 6, {{2, 30}}));
    MainWin &w = t.open();
    w.StartBtnpush();
    t.advance(100);
    QCOMPARE(w.Stimer->mode(), TimerMode::Multiple);
    DefWin &d = openSettings(w);
    // The spin runs on behind the window, until the reset ends it.
    t.advance(40);
    QCOMPARE(w.Stimer->mode(), TimerMode::Multiple);
    // set(0) takes the reset path directly. Ten seconds later the ended spin has recorded no
    // number, and the start button is back and enabled.
    d.set(0);
    t.advance(10000);
    QVERIFY(w.cList.isEmpty());
    QCOMPARE(w.startBtn->text(), QStringLiteral("抽選開始"));
    QVERIFY(w.startBtn->isEnabled());
}

void TestDefWin::closeKeepsLiveChangesUnsaved()
{
    TestStage t;
    // Stub music files, so that choosing a theme has something to loop.
    t.writeBytes(QStringLiteral("theme/朝/music.wav"), "RIFF");
    t.writeBytes(QStringLiteral("theme/夜空/music.wav"), "RIFF");
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QStringLiteral("夜空"), 6, {{3, 1}}));
    const QByteArray before = fileBytes(t.path(QStringLiteral("def.txt")));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    QCOMPARE(d.display->themelist->currentText(), QStringLiteral("夜空"));

    // Clearing the sound log leaves only what the theme change plays.
    t.sound.log.clear();
    d.display->themelist->setCurrentIndex(d.display->themelist->findText(QStringLiteral("朝")));
    // A theme choice applies to the stage and its music at once, before any save.
    QCOMPARE(w.theme, QStringLiteral("朝"));
    QVERIFY(t.sound.log.contains(QStringLiteral("loop theme/朝/music.wav")));
    closeAndDelete(d);
    QVERIFY(!w.defWin);

    // Closing writes nothing, yet the live theme stays in effect.
    QCOMPARE(fileBytes(t.path(QStringLiteral("def.txt"))), before);
    QCOMPARE(w.theme, QStringLiteral("朝"));
    // The next window is built afresh and shows the live theme.
    DefWin &again = openSettings(w);
    QCOMPARE(again.display->themelist->currentText(), QStringLiteral("朝"));
}

void TestDefWin::oneWindowAtATime()
{
    TestStage t;
    MainWin &w = t.open();
    // The stage's settings button, then the menu item while the window is open.
    w.setBtn->click();
    DefWin *first = w.defWin;
    QVERIFY(first && first->isVisible());
    // An unsaved edit in the window, then a different change on the stage, so the refill below
    // shows which one wins.
    first->display->terop->setText(QStringLiteral("途中"));
    w.terop = QStringLiteral("舞台で変わった");
    w.MenuBar1->item(QStringLiteral("defmenu"))->trigger();
    DefWin *second = w.defWin;
    // The menu item reuses the open window instead of building a second one.
    QCOMPARE(second, first);
    QCOMPARE(w.findChildren<DefWin *>().size(), 1);
    // The fill ran again.
    QCOMPARE(second->display->terop->text(), QStringLiteral("舞台で変わった"));

    // The close box, as the window manager sends it.
    QVERIFY(first->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w.defWin);
    QVERIFY(w.findChildren<DefWin *>().isEmpty());
    // Closing by the close box saves nothing.
    QVERIFY(!QFile::exists(t.path(QStringLiteral("def.txt"))));
    // After deletion, a new window can be opened.
    QVERIFY(&openSettings(w) != nullptr);
}

void TestDefWin::openingEndsAutomaticDrawing_data()
{
    QTest::addColumn<bool>("duringPause");
    QTest::newRow("during a spin") << false;
    QTest::newRow("during the pause between draws") << true;
}

void TestDefWin::openingEndsAutomaticDrawing()
{
    QFETCH(bool, duringPause);
    TestStage t;
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QString(), 6, {{2, 10}, {12, 5}}));
    MainWin &w = t.open();
    w.StartBtnpush();
    // Ticking the box after starting turns on automatic drawing, with a pause of 5 between draws.
    w.autoBox->click();
    QVERIFY(w.autoBox->isChecked());
    if (duringPause) {
        // The current spin ends, leaving the single-shot pause timer waiting for the next draw.
        finishSpin(t);
        QCOMPARE(w.autoTimer->mode(), TimerMode::Single);
    } else {
        // 60 ms into the 10-tick spin, so the spin is still on show.
        t.advance(60);
    }
    const qsizetype drawnBefore = w.cList.size();

    DefWin &d = openSettings(w);
    QVERIFY(!w.autoBox->isChecked());
    QCOMPARE(w.autoBox->text(), QStringLiteral("自動抽選開始"));
    // Twenty seconds with the window open, then twenty more after closing. Neither stretch may
    // start a new draw.
    t.advance(20000);
    closeAndDelete(d);
    t.advance(20000);
    // A spin on show completes; none follows it.
    QCOMPARE(w.cList.size(), duringPause ? drawnBefore : drawnBefore + 1);
    QVERIFY(!w.autoBox->isChecked());
    QCOMPARE(w.Stimer->mode(), TimerMode::Off);
    QCOMPARE(w.autoTimer->mode(), TimerMode::Off);
}

void TestDefWin::stageRunsBehindTheWindow()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("ABCDEF"), QString(), 6));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    // The window is modal, yet the timers behind it keep the stage moving.
    QVERIFY(d.isModal());
    QVERIFY(d.isVisible());
    // The opening animation's text, to see whether it changes while the window is open.
    const QString first = w.Noop->stageText();
    t.advance(1500);
    QVERIFY(w.Noop->stageText() != first);
}

void TestDefWin::returnPressesNothing()
{
    TestStage t;
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    QTest::keyClick(d.display->terop, Qt::Key_Return);
    QTest::keyClick(&d, Qt::Key_Return);
    QTest::keyClick(&d, Qt::Key_Enter);
    // None of the three buttons is default or auto-default, so Return, even on a focused button,
    // neither applies nor closes.
    for (QPushButton *b : {d.setBtn[0], d.setBtn[1], d.closeBtn}) {
        QVERIFY(!b->isDefault());
        QVERIFY(!b->autoDefault());
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
    }
    QVERIFY(w.defWin);
    QVERIFY(d.isVisible());
    // No press applied, so no file was written.
    QVERIFY(!QFile::exists(t.path(QStringLiteral("def.txt"))));
}

void TestDefWin::escapeClosesLikeTheCloseBox()
{
    TestStage t;
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    d.display->terop->setText(QStringLiteral("生きている変更"));
    // Escape discards nothing live and saves nothing.
    QTest::keyClick(&d, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w.defWin);
    QVERIFY(!QFile::exists(t.path(QStringLiteral("def.txt"))));
    QCOMPARE(w.terop, QStringLiteral("生きている変更"));
}

void TestDefWin::failedSaveTellsTheOperator()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("前の設定"), QString(), 6));
    const QByteArray before = fileBytes(t.path(QStringLiteral("def.txt")));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    d.display->terop->setText(QStringLiteral("新しい設定"));
    {
        FileSizeLimit full(16);
        // Unlike the load test, an unavailable limit skips here instead of failing.
        if (!full.ok())
            QSKIP("the file size limit cannot be set here");
        // Applying with continue inside the limit's scope makes the save fail.
        d.set(1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w.defWin);
    QCOMPARE(t.dialogs.messages.size(), 1);
    // One message box starts with the fixed notice and reason prefix and names the full path of
    // def.txt.
    QVERIFY(t.dialogs.messages.first().startsWith(QStringLiteral("設定を保存できませんでした。\n理由：")));
    QVERIFY(t.dialogs.messages.first().contains(t.path(QStringLiteral("def.txt"))));
    // The failed save leaves the file untouched, and the window still closes.
    QCOMPARE(fileBytes(t.path(QStringLiteral("def.txt"))), before);
    // The new settings hold for this run.
    QCOMPARE(w.terop, QStringLiteral("新しい設定"));
}

void TestDefWin::linkedSettingsFileIsNotWrittenThrough()
{
    TestStage t;
    // def.txt is a link to a file outside the stage.
    const PlantedFile planted(PlantedFile::LinkToFile, t.path(QStringLiteral("def.txt")));
    QVERIFY(planted.made());
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    d.display->terop->setText(QStringLiteral("新しい設定"));
    d.set(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(planted.intact());
    QCOMPARE(t.dialogs.messages.size(), 1);
    // The reason names a link or special file, and the stage keeps the new title for this run.
    QVERIFY(t.dialogs.messages.first().startsWith(
        QStringLiteral("設定を保存できませんでした。\n理由：保存先がリンクか特殊なファイルなので")));
    QCOMPARE(w.terop, QStringLiteral("新しい設定"));
}

void TestDefWin::titleAndPresets()
{
    TestStage t;
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    QComboBox *presets = d.display->bunreilist;
    // Fourteen rows: the 選択 prompt and thirteen preset titles.
    QCOMPARE(presets->count(), 14);
    QCOMPARE(presets->itemText(10), QStringLiteral("Merry Christmas !"));

    // Choosing a preset copies its text into the title field and onto both title boxes.
    presets->setCurrentIndex(6);
    QCOMPARE(d.display->terop->text(), QStringLiteral("Happy Wedding !"));
    QCOMPARE(w.terop, QStringLiteral("Happy Wedding !"));
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("Happy Wedding !"));
    // The list then snaps back to its prompt, so the same preset can be chosen again.
    QCOMPARE(presets->currentIndex(), 0);
    QCOMPARE(presets->currentText(), QStringLiteral("選択"));

    // Typing afterwards edits the preset's text.
    d.display->terop->setFocus();
    // end(false) puts the cursor at the end without selecting, so the typed "!" is added to the
    // text and does not replace it.
    d.display->terop->end(false);
    QTest::keyClicks(d.display->terop, QStringLiteral("!"));
    QCOMPARE(w.terop, QStringLiteral("Happy Wedding !!"));
    QCOMPARE(w.titleboxt[0]->stageText(), QStringLiteral("Happy Wedding !!"));
}

void TestDefWin::themeListAndChoice()
{
    TestStage t;
    // Created with b before a, plus a hidden folder and a plain file, none of which may break the
    // listing.
    for (const char *folder : {"theme/b", "theme/a", "theme/.hidden"})
        QDir().mkpath(t.path(QString::fromLatin1(folder)));
    t.writeBytes(QStringLiteral("theme/readme.txt"), "not a theme");
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QStringLiteral("消えたテーマ"), 6));
    MainWin &w = t.open();
    const qsizetype messagesBefore = t.dialogs.messages.size();
    DefWin &d = openSettings(w);
    QComboBox *themes = d.display->themelist;
    // Only the two visible folders are listed, in name order.
    QCOMPARE(themes->count(), 2);
    QCOMPARE(themes->itemText(0), QStringLiteral("a"));
    QCOMPARE(themes->itemText(1), QStringLiteral("b"));
    // The stage's theme folder has gone: nothing is selected and the stage keeps its theme.
    QCOMPARE(themes->currentIndex(), -1);
    QCOMPARE(w.theme, QStringLiteral("消えたテーマ"));
    QCOMPARE(t.dialogs.messages.size(), messagesBefore);

    // What the theme browser does: select a row.
    themes->setCurrentIndex(1);
    QCOMPARE(w.theme, QStringLiteral("b"));
}

void TestDefWin::colourPicker_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("confirm");
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("bcolor(%d) cancelled", i) << i << false;
        QTest::addRow("bcolor(%d) confirmed", i) << i << true;
    }
}

void TestDefWin::colourPicker()
{
    QFETCH(int, index);
    QFETCH(bool, confirm);
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QString(), 6,
                                                   {{4, 11}, {5, 22}, {6, 33}, {13, 44}, {16, 55}, {19, 1}}));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    // Index 0 is the background, 1 the board colour color_r and 2 the title colour color_t.
    auto field = [&w](int i) { return i == 0 ? w.backgroundColor() : i == 1 ? w.color_r : w.color_t; };
    const QColor before = field(index);
    const QColor chosen(250, 128, 7);
    // The dialog stub answers with the queued colour, and an invalid QColor stands for Cancel.
    t.dialogs.colours.append(confirm ? chosen : QColor());

    QTest::mouseClick(d.display->bcolor[index], Qt::LeftButton);
    // One picker opens per click, titled with 色を選択 and the current colour's #rrggbb name.
    QCOMPARE(t.dialogs.pickers, QStringList{QStringLiteral("色を選択 ") + before.name()});
    QCOMPARE(field(index), confirm ? chosen : before);
    QCOMPARE(d.display->bcolor[index]->colour(), confirm ? chosen : before);
    if (confirm && index == 1)
        QCOMPARE(w.result->backdrop().pixelColor(5, 5), chosen); // the board fill, redrawn
    if (confirm && index == 2)
        QCOMPARE(w.titleboxt[1]->palette().color(QPalette::WindowText), chosen);
}

void TestDefWin::boardBackgroundTick()
{
    TestStage t;
    // Board colour 9,0,0 with the board background tick off.
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QString(), 6, {{16, 9}}));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    QVERIFY(!d.display->kback->isChecked());
    QVERIFY(w.result->backdrop().isNull());
    d.display->kback->setChecked(true);
    QVERIFY(w.kbackflag);
    // Ticking fills the board with the board colour, and unticking removes the fill.
    QCOMPARE(w.result->backdrop().pixelColor(0, 0), QColor(9, 0, 0));
    d.display->kback->setChecked(false);
    QVERIFY(!w.kbackflag);
    QVERIFY(w.result->backdrop().isNull());
}

void TestDefWin::numberFontBeforeAndAfterFirstDraw()
{
    // The set-up installs both: a missing one is a broken set-up, not a reason to pass.
    QVERIFY2(installed(kSans) && installed(kSerif), "the set-up's Noto CJK fonts are not installed");
    TestStage t;
    QStringList lines = defText(1, 75, QStringLiteral("T"), QString(), 6, {{2, 10}}).split(u'\n');
    lines[4] = kSans;
    lines[5] = kSameFont;
    t.writeText(QStringLiteral("def.txt"), lines.join(u'\n'));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    // Row 0 is selected because the number font is the same-as-title text.
    QCOMPARE(d.display->fontlist[1]->currentIndex(), 0);
    const QString numberFamily = w.No->font().family();

    d.display->fontlist[1]->setCurrentIndex(fontRow(d.display->fontlist[1], kSerif));
    QCOMPARE(w.fontname[1], kSerif);
    QVERIFY(w.fontflag);
    // Choosing a real font for the number sets the own-font flag and sousa[7] together.
    QCOMPARE(w.sousa[7], 1);
    // Before the first draw the number keeps its lettering.
    QCOMPARE(w.No->font().family(), numberFamily);
    closeAndDelete(d);

    w.StartBtnpush();
    // The first draw applies the chosen number font.
    QCOMPARE(w.No->font().family(), kSerif);
    finishSpin(t);

    DefWin &again = openSettings(w);
    // Going back to row 0 clears the flag and sousa[7].
    again.display->fontlist[1]->setCurrentIndex(0);
    QCOMPARE(w.fontname[1], kSameFont);
    QVERIFY(!w.fontflag);
    QCOMPARE(w.sousa[7], 0);
    // During the game it applies at once.
    QCOMPARE(w.No->font().family(), kSans);
}

void TestDefWin::titleFontFollowsIntoNumber_data()
{
    QTest::addColumn<bool>("ownNumberFont");
    QTest::newRow("numbers in the title font") << false;
    QTest::newRow("numbers in their own font") << true;
}

void TestDefWin::titleFontFollowsIntoNumber()
{
    QFETCH(bool, ownNumberFont);
    // The set-up installs both: a missing one is a broken set-up, not a reason to pass.
    QVERIFY2(installed(kSans) && installed(kSerif), "the set-up's Noto CJK fonts are not installed");
    TestStage t;
    QStringList lines =
        defText(1, 75, QStringLiteral("T"), QString(), 6, {{7, ownNumberFont ? 1 : 0}}).split(u'\n');
    lines[4] = kSans;
    lines[5] = ownNumberFont ? kSans : kSameFont;
    t.writeText(QStringLiteral("def.txt"), lines.join(u'\n'));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    const QString numberFamily = w.No->font().family();

    // The title font spreads to the title box, opening text and prize text.
    d.display->fontlist[0]->setCurrentIndex(fontRow(d.display->fontlist[0], kSerif));
    QCOMPARE(w.fontname[0], kSerif);
    QCOMPARE(w.titleboxt[1]->font().family(), kSerif);
    QCOMPARE(w.Noop->font().family(), kSerif);
    QCOMPARE(w.kText->font().family(), kSerif);
    // The number follows only when it has no font of its own.
    QCOMPARE(w.No->font().family(), ownNumberFont ? numberFamily : kSerif);
}

void TestDefWin::sameFontRowIsSaved()
{
    QVERIFY2(installed(kSerif), "the set-up's Noto CJK fonts are not installed");
    TestStage t;
    QStringList lines = defText(1, 75, QStringLiteral("T"), QString(), 6, {{7, 1}}).split(u'\n');
    lines[5] = kSerif;
    t.writeText(QStringLiteral("def.txt"), lines.join(u'\n'));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    QCOMPARE(d.display->fontlist[1]->currentText(), kSerif);
    d.display->fontlist[1]->setCurrentIndex(0);
    d.set(1);
    const QByteArray bytes = fileBytes(t.path(QStringLiteral("def.txt")));
    QCOMPARE(bytes.split('\n').at(5), text::encode(kSameFont).bytes);
    // Index 7 + 7 is sousa[7], cleared by choosing row 0.
    QCOMPARE(savedLines(t).at(7 + 7), QStringLiteral("0"));
}

void TestDefWin::sizeAndPositionSliders()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QString(), 6, {{2, 10}, {9, 50}, {10, 100}}));
    MainWin &w = t.open();
    drawNumbers(t, 1);
    DefWin &d = openSettings(w);
    // Baseline size and position of the drawn number at 50 and 100.
    const double normalSize = w.No->font().pointSizeF();
    const int normalTop = w.No->y();

    // Moving the slider updates sousa[9] and redraws the number at once.
    d.display->fsize->setValue(80);
    QCOMPARE(w.sousa[9], 80);
    QVERIFY(w.No->font().pointSizeF() > normalSize);
    // popfsize returns the size slider to 50 and the number to its baseline size.
    QTest::mouseClick(d.display->popfsize, Qt::LeftButton);
    QCOMPARE(d.display->fsize->value(), 50);
    QCOMPARE(w.sousa[9], 50);
    QCOMPARE(w.No->font().pointSizeF(), normalSize);

    d.display->fhpos->setValue(180);
    QCOMPARE(w.sousa[10], 180);
    // A higher position value lifts the number, giving a smaller y.
    QVERIFY(w.No->y() < normalTop);
    // Popfhpos returns the position to 100 and the number to its baseline top.
    QTest::mouseClick(d.display->Popfhpos, Qt::LeftButton);
    QCOMPARE(d.display->fhpos->value(), 100);
    QCOMPARE(w.sousa[10], 100);
    QCOMPARE(w.No->y(), normalTop);
}

void TestDefWin::valuesTheWindowCannotShow()
{
    TestStage t;
    QStringList lines =
        defText(1, 75, QStringLiteral("T"), QString(), 6, {{7, 1}, {9, 0}, {10, 500}}).split(u'\n');
    lines[4] = QStringLiteral("この機械にない書体");
    lines[5] = QStringLiteral("この機械にない数字の書体");
    t.writeText(QStringLiteral("def.txt"), lines.join(u'\n'));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    DisplayTab &p = *d.display;
    // The sliders show 20 and 180 for the stored 0 and 500.
    QCOMPARE(p.fsize->value(), 20);
    QCOMPARE(p.fhpos->value(), 180);
    // Each font list shows the font the stage draws in its place.
    const QString substitute = QFontInfo(QFont(QStringLiteral("この機械にない書体"))).family();
    // The substitute is checked only when it appears in the font lists.
    if (p.fontlist[0]->findText(substitute) >= 0) {
        QCOMPARE(p.fontlist[0]->currentText(), substitute);
        QCOMPARE(p.fontlist[1]->currentText(), substitute);
    }
    // Filling the window leaves the stored values and font names as they were.
    QCOMPARE(w.sousa[9], 0);
    QCOMPARE(w.sousa[10], 500);
    QCOMPARE(w.fontname[0], QStringLiteral("この機械にない書体"));
    QCOMPARE(w.fontname[1], QStringLiteral("この機械にない数字の書体"));
    QVERIFY(w.fontflag);

    // An apply keeps what the operator did not touch, and takes what the operator changed.
    p.fhpos->setValue(150);
    d.set(1);
    const QStringList saved = savedLines(t);
    QCOMPARE(saved.at(4), QStringLiteral("この機械にない書体"));
    QCOMPARE(saved.at(5), QStringLiteral("この機械にない数字の書体"));
    // The untouched size stays 0, while the changed position is saved as 150.
    QCOMPARE(saved.at(7 + 9), QStringLiteral("0"));
    QCOMPARE(saved.at(7 + 10), QStringLiteral("150"));
}

void TestDefWin::noTitleFontShowsTheDefault()
{
    TestStage t;
    MainWin &w = t.open();
    QCOMPARE(w.fontname[0], QString());
    DefWin &d = openSettings(w);
    // The family that an unnamed QFont resolves to on this machine.
    const QString standard = QFontInfo(QFont()).family();
    if (d.display->fontlist[0]->findText(standard) >= 0)
        QCOMPARE(d.display->fontlist[0]->currentText(), standard);
    d.set(1);
    QCOMPARE(w.fontname[0], QString());
    QCOMPARE(savedLines(t).at(4), QString());
}

void TestDefWin::themeBrowserChoosesFromTheThemeList()
{
    TestStage t;
    for (const char *name : {"朝", "夜空"})
        QDir().mkpath(t.path(QStringLiteral("theme/") + QString::fromUtf8(name)));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    QPushButton *browse = d.display->PushButton4;
    QVERIFY(browse->isEnabled());
    browse->click();
    QPointer<ThemeWin> browser = w.themeWin;
    QVERIFY(browser);
    // The browser works on the settings window's own theme list, not a copy.
    QCOMPARE(browser->list(), d.display->themelist);
    // A second press brings the open browser to the front instead of building another.
    browse->click();
    QCOMPARE(w.themeWin, browser);

    // A click on a thumbnail applies its theme through the settings window's list.
    const int row = d.display->themelist->findText(QStringLiteral("夜空"));
    // The browser has a thumbnail for each list row, and the row for 夜空 exists.
    QVERIFY(row >= 0 && browser->tbox[size_t(row)]);
    // A click inside the thumbnail selects that row in the shared list, which applies the theme at
    // once.
    QTest::mouseClick(browser->tbox[size_t(row)], Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(d.display->themelist->currentIndex(), row);
    QCOMPARE(w.theme, QStringLiteral("夜空"));
    // Choosing a theme leaves the browser open.
    QVERIFY(browser->isVisible());

    // The browser goes with the settings window.
    d.closeBtn->click();
    // The browser is deleted later, so QTRY_VERIFY polls until the QPointer turns null.
    QTRY_VERIFY(!browser);
}

QTEST_MAIN(TestDefWin)
#include "tst_defwin_win.moc"
