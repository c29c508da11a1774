// The draw tab of the settings window: the range, the draw method, intervals, the board and the music.
#include "platform/textcodec.h"
#include "settings/defwin.h"
#include "settings/drawtab_win.h"
#include "support/teststage.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// What the operator does in a field: select everything and type.
void typeInto(QLineEdit *field, const QString &text)
{
    // Focus comes first so the key events reach this field; selecting everything makes the new
    // text replace the old one as a whole, as an operator's overtyping would.
    field->setFocus();
    field->selectAll();
    // QTest::keyClicks sends one key per character, so an empty string sends nothing, and clearing
    // the selected text needs an explicit Backspace.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

} // namespace

// Each slot builds its own TestStage, writes def.txt and sometimes select.csv, then opens the main
// window and its settings window's draw tab. The checks show that defText takes the lowest and
// highest numbers, a title, a music folder, the board width and index-value pairs that land in
// w.sousa.
class TestDrawTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fillShowsTheStage();
    void lowestZeroOrEmptyBecomesOne_data();
    void lowestZeroOrEmptyBecomesOne();
    void rangeArrows_data();
    void rangeArrows();
    void highestRedrawsBeforeAnyApply();
    void typedValuesOutOfRange_data();
    void typedValuesOutOfRange();
    void drawOrderCount();
    void missingOrEmptyDrawOrder_data();
    void missingOrEmptyDrawOrder();
    void openingWithMissingDrawOrder();
    void appliedControlsWaitForApply();
    void reverseOrderThenClose();
    void volumeOnThePlayingMusic();
    void valuesTheWindowCannotShow();
};

void TestDrawTab::fillShowsTheStage()
{
    TestStage t;
    t.writeText(QStringLiteral("select.csv"), QStringLiteral("5,12,33"));
    // Here the pairs map onto controls: 1 to Noselect, 2 to kan[1], 12 to kan[0], 20 to bgmvol, 21
    // to chow and 23 to the jun radio buttons. The 8 is the board width shown in yokolist.
    t.writeText(QStringLiteral("def.txt"), defText(3, 90, QStringLiteral("T"), QString(), 8,
                                                   {{1, 1}, {2, 30}, {12, 4}, {20, 40}, {21, 1}, {23, 1}}));
    MainWin &w = t.open();
    DrawTab &p = *openSettings(w).draw;
    QCOMPARE(p.cmini->text(), QStringLiteral("3"));
    QCOMPARE(p.cmax->text(), QStringLiteral("90"));
    QCOMPARE(p.cmini->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(p.chow->currentIndex(), 1);
    // The count in the label is the three entries of select.csv, shown because index 21 selects
    // the file order (chow index 1).
    QCOMPARE(p.nn->text(), QStringLiteral("設定数3"));
    QCOMPARE(p.Noselect->currentIndex(), 1);
    QCOMPARE(p.kan[1]->value(), 30);
    QCOMPARE(p.kan[0]->value(), 4);
    QCOMPARE(p.yokolist->currentText(), QStringLiteral("8"));
    QVERIFY(p.jun[1]->isChecked());
    QVERIFY(!p.jun[0]->isChecked());
    QCOMPARE(p.bgmvol->value(), 40);
    QCOMPARE(w.mini, 3);
    QCOMPARE(w.max, 90);
}

void TestDrawTab::lowestZeroOrEmptyBecomesOne_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("0") << "0";
    QTest::newRow("deleted") << "";
    QTest::newRow("a letter") << "x";
}

// All three rows end with 1 both in the field and in w.mini, and the field is rewritten at once.
// The out-of-range cases of typedValuesOutOfRange instead keep the typed text until the field is
// left.
void TestDrawTab::lowestZeroOrEmptyBecomesOne()
{
    QFETCH(QString, typed);
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(20, 75, QStringLiteral("T"), QString(), 6));
    MainWin &w = t.open();
    DrawTab &p = *openSettings(w).draw;
    typeInto(p.cmini, typed);
    QCOMPARE(p.cmini->text(), QStringLiteral("1"));
    QCOMPARE(w.mini, 1);
}

// Each row gives the range written to def.txt, the arrow to press and the expected field texts.
// The arrows keep 1 <= lowest <= highest <= 9999, so at 10-10 only lowering the lowest, to 9,
// changes anything.
void TestDrawTab::rangeArrows_data()
{
    QTest::addColumn<int>("mini");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QString>("miniAfter");
    QTest::addColumn<QString>("maxAfter");

    QTest::newRow("10-10, highest down: no change") << 10 << 10 << "maxDown"
                                                    << "10"
                                                    << "10";
    QTest::newRow("10-10, lowest up: no change") << 10 << 10 << "miniUp"
                                                 << "10"
                                                 << "10";
    QTest::newRow("10-10, lowest down: 9") << 10 << 10 << "miniDown"
                                           << "9"
                                           << "10";
    QTest::newRow("9998 up: 9999") << 1 << 9998 << "maxUp"
                                   << "1"
                                   << "9999";
    QTest::newRow("9999 up: stays") << 1 << 9999 << "maxUp"
                                    << "1"
                                    << "9999";
    QTest::newRow("1 down: stays") << 1 << 75 << "miniDown"
                                   << "1"
                                   << "75";
    QTest::newRow("highest up") << 1 << 75 << "maxUp"
                                << "1"
                                << "76";
}

void TestDrawTab::rangeArrows()
{
    QFETCH(int, mini);
    QFETCH(int, max);
    QFETCH(QString, arrow);
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(mini, max, QStringLiteral("T"), QString(), 6));
    MainWin &w = t.open();
    DrawTab &p = *openSettings(w).draw;
    // The prefix of the arrow name picks the pair of arrows and its suffix picks the button, so
    // maxUp means arrowMax->up.
    UpDownArrows *arrows = arrow.startsWith(QStringLiteral("max")) ? p.arrowMax : p.arrowMini;
    QToolButton *button = arrow.endsWith(QStringLiteral("Up")) ? arrows->up : arrows->down;
    button->click();
    QTEST(p.cmini->text(), "miniAfter");
    QTEST(p.cmax->text(), "maxAfter");
    // The main window takes the new range on the click itself, with no apply.
    QCOMPARE(QString::number(w.mini), p.cmini->text());
    QCOMPARE(QString::number(w.max), p.cmax->text());
    // A second press from 9999 does not pass it.
    button->click();
    QVERIFY(w.max <= 9999 && w.mini >= 1 && w.mini <= w.max);
}

void TestDrawTab::highestRedrawsBeforeAnyApply()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QString(), 6, {{2, 10}, {9, 50}}));
    MainWin &w = t.open();
    // A number is spun and shown first, so the stage and the board have lettering to measure
    // before the highest is raised.
    w.StartBtnpush();
    finishSpin(t);
    const double boardBefore = w.boardTextSize;
    const double numberBefore = w.No->font().pointSizeF();
    DrawTab &p = *openSettings(w).draw;
    typeInto(p.cmax, QStringLiteral("1000"));
    QCOMPARE(w.max, 1000);
    // Four digits: smaller lettering on the stage and the board, at once.
    QVERIFY(w.boardTextSize < boardBefore);
    QVERIFY(w.No->font().pointSizeF() < numberBefore);
}

void TestDrawTab::typedValuesOutOfRange_data()
{
    // Each row gives the field, the text typed into it and the range the main window should hold
    // right after typing.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("mini"); // the stage's range, live
    QTest::addColumn<int>("max");

    // The range before: 5 to 75.
    QTest::newRow("highest above 9999") << "cmax"
                                        << "12000" << 5 << 9999;
    // A highest of 0, of empty text or below the lowest is clamped up to the lowest, 5, so the
    // range never crosses.
    QTest::newRow("highest 0 stays at the lowest") << "cmax"
                                                   << "0" << 5 << 5;
    QTest::newRow("highest deleted stays at the lowest") << "cmax"
                                                         << "" << 5 << 5;
    QTest::newRow("highest below the lowest") << "cmax"
                                              << "3" << 5 << 5;
    // Fractions are cut, not rounded: 60.9 gives 60 and 12.5 gives 12.
    QTest::newRow("highest with a fraction") << "cmax"
                                             << "60.9" << 5 << 60;
    // A lowest above the highest clamps to the highest, 75, even when it is also above 9999, as
    // 123456 is.
    QTest::newRow("lowest above the highest") << "cmini"
                                              << "80" << 75 << 75;
    QTest::newRow("lowest with a fraction") << "cmini"
                                            << "12.5" << 12 << 75;
    QTest::newRow("lowest above 9999") << "cmini"
                                       << "123456" << 75 << 75;
}

void TestDrawTab::typedValuesOutOfRange()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, mini);
    QFETCH(int, max);
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(5, 75, QStringLiteral("T"), QString(), 6));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    QLineEdit *edit = field == QStringLiteral("cmax") ? d.draw->cmax : d.draw->cmini;
    typeInto(edit, typed);
    // While typing the field keeps the text; the stage has taken the nearest range it can hold.
    QCOMPARE(edit->text(), typed);
    QCOMPARE(w.mini, mini);
    QCOMPARE(w.max, max);
    // Left, the field shows the value in force.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(d.draw->cmini->text(), QString::number(mini));
    QCOMPARE(d.draw->cmax->text(), QString::number(max));
    // Return does not close the settings window: w.defWin still points at it, so the same window
    // is applied below.
    QVERIFY(w.defWin);
    // An apply saves what is in force.
    typeInto(edit, typed);
    d.set(1);
    // The first two saved entries are the lowest and the highest, and they hold the clamped
    // values. For example, typing 3 as the highest saves 5 and 5.
    QCOMPARE(savedLines(t).at(0), QString::number(mini));
    QCOMPARE(savedLines(t).at(1), QString::number(max));
}

void TestDrawTab::drawOrderCount()
{
    TestStage t;
    t.writeText(QStringLiteral("select.csv"), QStringLiteral("5,12,33"));
    MainWin &w = t.open();
    DrawTab &p = *openSettings(w).draw;
    QCOMPARE(p.nn->text(), QString());
    // Picking the file order reads select.csv at once: w.CyusenList gets its text and the label
    // shows its count of three.
    p.chow->setCurrentIndex(1);
    QCOMPARE(p.nn->text(), QStringLiteral("設定数3"));
    QCOMPARE(w.CyusenList, QStringLiteral("5,12,33"));
    QCOMPARE(w.sousa[21], 0); // written by an apply only
    p.chow->setCurrentIndex(0);
    QCOMPARE(p.nn->text(), QString());
}

void TestDrawTab::missingOrEmptyDrawOrder_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing: the message") << false;
    QTest::newRow("empty: silently") << true;
}

void TestDrawTab::missingOrEmptyDrawOrder()
{
    QFETCH(bool, exists);
    TestStage t;
    if (exists)
        t.writeBytes(QStringLiteral("select.csv"), QByteArray());
    MainWin &w = t.open();
    DrawTab &p = *openSettings(w).draw;
    // Without a usable select.csv the choice is refused and the combo returns to index 0. A
    // missing file also raises one message, while an empty file raises none.
    p.chow->setCurrentIndex(1);
    QCOMPARE(p.chow->currentIndex(), 0);
    QCOMPARE(p.nn->text(), QString());
    QCOMPARE(t.dialogs.messages,
             exists ? QStringList() : QStringList{QStringLiteral("「select.csv」がありません。")});
}

void TestDrawTab::openingWithMissingDrawOrder()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QString(), 6, {{21, 1}}));
    MainWin &w = t.open();
    // Messages from opening the main window are cleared, so only the one raised by opening the
    // settings window is compared.
    t.dialogs.messages.clear();
    DefWin &d = openSettings(w);
    QCOMPARE(t.dialogs.messages, QStringList{QStringLiteral("「select.csv」がありません。")});
    QCOMPARE(d.draw->chow->currentIndex(), 0);
    // The stage keeps the external order until an apply.
    QCOMPARE(w.sousa[21], 1);
    // The apply writes the combo's reverted index 0, so the external order ends there.
    d.set(1);
    QCOMPARE(w.sousa[21], 0);
}

void TestDrawTab::appliedControlsWaitForApply()
{
    TestStage t;
    t.writeText(QStringLiteral("select.csv"), QStringLiteral("7,8"));
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QString(), 6, {{2, 10}, {12, 1}}));
    const QByteArray before = fileBytes(t.path(QStringLiteral("def.txt")));
    MainWin &w = t.open();
    // Changes one control per stored value: Noselect for sousa[1], kan[1] for sousa[2], kan[0] for
    // sousa[12], yokolist for the board width and chow for sousa[21].
    auto change = [](DrawTab &p) {
        p.Noselect->setCurrentIndex(1);
        p.kan[1]->setValue(40);
        p.kan[0]->setValue(3);
        p.yokolist->setCurrentIndex(p.yokolist->findText(QStringLiteral("9")));
        p.chow->setCurrentIndex(1);
    };

    DefWin &first = openSettings(w);
    change(*first.draw);
    // Before any apply none of these changes reach the main window, which still holds the values
    // from def.txt.
    QCOMPARE(w.sousa[1], 0);
    QCOMPARE(w.sousa[2], 10);
    QCOMPARE(w.sousa[12], 1);
    QCOMPARE(w.yoko, 6);
    QCOMPARE(w.sousa[21], 0);
    // Closing without an apply leaves the main window unchanged and def.txt byte for byte as it
    // was.
    closeAndDelete(first);
    QCOMPARE(w.yoko, 6);
    QCOMPARE(fileBytes(t.path(QStringLiteral("def.txt"))), before);
    // openSettings reopens the window here; it shows 6 again and stays in w.defWin for the second
    // round.
    QCOMPARE(openSettings(w).draw->yokolist->currentText(), QStringLiteral("6"));

    DefWin &second = *w.defWin;
    change(*second.draw);
    t.writeText(QStringLiteral("select.csv"), QStringLiteral("1,2,3,4")); // edited while the program runs
    // The apply reads select.csv again, so w.CyusenList holds the file's current 1,2,3,4 and not
    // the 7,8 read when the combo changed.
    second.set(1);
    QCOMPARE(w.sousa[1], 1);
    QCOMPARE(w.sousa[2], 40);
    QCOMPARE(w.sousa[12], 3);
    QCOMPARE(w.yoko, 9);
    QCOMPARE(w.sousa[21], 1);
    QCOMPARE(w.CyusenList, QStringLiteral("1,2,3,4"));
    const QStringList saved = savedLines(t);
    // In the saved file, entry 6 is the board width and entry 7 + i holds w.sousa[i].
    QCOMPARE(saved.at(6), QStringLiteral("9"));
    QCOMPARE(saved.at(7 + 1), QStringLiteral("1"));
    QCOMPARE(saved.at(7 + 2), QStringLiteral("40"));
    QCOMPARE(saved.at(7 + 12), QStringLiteral("3"));
    QCOMPARE(saved.at(7 + 21), QStringLiteral("1"));
}

void TestDrawTab::reverseOrderThenClose()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QString(), 6));
    const QByteArray before = fileBytes(t.path(QStringLiteral("def.txt")));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    // Unlike the controls above, the order radio buttons act at once: w.sousa[23] is 1 on the
    // click and stays 1 after closing without an apply, while def.txt stays untouched.
    QTest::mouseClick(d.draw->jun[1], Qt::LeftButton);
    QCOMPARE(w.sousa[23], 1);
    closeAndDelete(d);
    QCOMPARE(w.sousa[23], 1);
    QCOMPARE(fileBytes(t.path(QStringLiteral("def.txt"))), before);
}

void TestDrawTab::volumeOnThePlayingMusic()
{
    TestStage t;
    // A file under the music folder named in def.txt gives the fake sound player a track, which is
    // already looping once the stage opens.
    t.writeBytes(QStringLiteral("theme/音楽/music.wav"), "RIFF");
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QStringLiteral("音楽"), 6, {{3, 1}, {20, 50}}));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    const std::shared_ptr<FakeSound> music = t.sound.find(QStringLiteral("music.wav"));
    QVERIFY(music && music->looping());
    // The volume slider also acts at once: the looping track takes 30 without restarting,
    // w.sousa[20] follows, and closing without an apply keeps both.
    d.draw->bgmvol->setValue(30);
    QCOMPARE(music->volume(), 30);
    QVERIFY(music->looping());
    QCOMPARE(w.sousa[20], 30);
    closeAndDelete(d);
    QCOMPARE(music->volume(), 30);
    QCOMPARE(w.sousa[20], 30);
}

void TestDrawTab::valuesTheWindowCannotShow()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QString(), 12,
                                                   {{1, 3}, {2, 99}, {12, 0}, {20, 150}, {21, 7}, {23, 5}}));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    DrawTab &p = *d.draw;
    // The nearest row or value shows; the stage keeps its own.
    QCOMPARE(p.yokolist->currentText(), QStringLiteral("10"));
    QCOMPARE(p.Noselect->currentIndex(), 1);
    QCOMPARE(p.kan[1]->value(), 50);
    QCOMPARE(p.kan[0]->value(), 1);
    QCOMPARE(p.bgmvol->value(), 100);
    QCOMPARE(p.chow->currentIndex(), 1);
    QVERIFY(p.jun[1]->isChecked());
    QVERIFY(t.dialogs.messages.isEmpty()); // no select.csv is read for an order it does not name
    QCOMPARE(w.yoko, 12);
    QCOMPARE(w.sousa[20], 150);
    QCOMPARE(w.sousa[23], 5);

    // Untouched, an apply keeps them; the one control changed writes its value.
    p.kan[0]->setValue(2);
    // Only kan[0] was changed, so its 2 replaces the stored 0. Every other saved entry keeps its
    // raw stored value, for example 99 rather than the 50 shown.
    d.set(1);
    const QStringList saved = savedLines(t);
    QCOMPARE(saved.at(6), QStringLiteral("12"));
    QCOMPARE(saved.at(7 + 1), QStringLiteral("3"));
    QCOMPARE(saved.at(7 + 2), QStringLiteral("99"));
    QCOMPARE(saved.at(7 + 12), QStringLiteral("2"));
    QCOMPARE(saved.at(7 + 20), QStringLiteral("150"));
    QCOMPARE(saved.at(7 + 21), QStringLiteral("7"));
    QCOMPARE(saved.at(7 + 23), QStringLiteral("5"));
}

QTEST_MAIN(TestDrawTab)
#include "tst_drawtab_win.moc"
