// The prize and message tabs of the settings window.
#include "platform/textcodec.h"
#include "settings/defwin.h"
#include "settings/messagetab_win.h"
#include "settings/prizetab_win.h"
#include "support/filesizelimit.h"
#include "support/plantedfile.h"
#include "support/teststage.h"

#include <QBuffer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Encodes the image in memory in the named format at quality 95, ready to be written as a photo
// file.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// A photo whose top-left 280 × 200 is red and the rest blue.
QImage cornerPhoto(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The red area is clipped to the image, so a photo no larger than 280 × 200 comes out red all
    // over.
    for (int y = 0; y < std::min(200, size.height()); ++y) {
        for (int x = 0; x < std::min(280, size.width()); ++x)
            image.setPixelColor(x, y, Qt::red);
    }
    return image;
}

// Allows up to 39 per channel, since JPEG encoding shifts pure red and blue a little.
bool nearly(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

// Collects one column's text from every top-level row, in list order.
QStringList rowsOf(const QTreeWidget *list, int column)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(column);
    return rows;
}

} // namespace

class TestPrizeTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void prizeMethodShowsAndHidesButtons();
    void prizeSettingsWaitForApply();
    void prizeListShowsTheCatalogue();
    void previewShowsTheTopLeftCorner();
    void droppedPhotos_data();
    void droppedPhotos();
    void dropEventReachesTheList();
    void messagesRoundTrip_data();
    void messagesRoundTrip();
    void noMessageFile();
    void unwritableMessageFile();
    void messageFileThatIsNoFile_data();
    void messageFileThatIsNoFile();
    void onlyTheMessageIsEdited();
    void valuesTheWindowCannotShow();
};

void TestPrizeTab::prizeMethodShowsAndHidesButtons()
{
    TestStage t;
    // The pair {8, 1} seeds sousa[8] with 1, the stored prize method that the checks below compare
    // against.
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QString(), 6, {{8, 1}}));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    QVERIFY(!w.sentakuBtn->isHidden() && !w.shokaiBtn->isHidden());
    // Index 0 hides both prize buttons as soon as it is chosen, before any apply.
    d.prize->cyusen->setCurrentIndex(0);
    QVERIFY(w.sentakuBtn->isHidden());
    QVERIFY(w.shokaiBtn->isHidden());
    QCOMPARE(w.sousa[8], 1); // the method itself waits for an apply
    d.prize->cyusen->setCurrentIndex(2);
    QVERIFY(!w.sentakuBtn->isHidden());
    QVERIFY(!w.shokaiBtn->isHidden());

    // Closed with the prizes off: the buttons stay hidden, the method stays.
    d.prize->cyusen->setCurrentIndex(0);
    closeAndDelete(d);
    QVERIFY(w.sentakuBtn->isHidden());
    QCOMPARE(w.sousa[8], 1);
    // The next opening shows the stored method, and the buttons follow it.
    openSettings(w);
    QVERIFY(!w.sentakuBtn->isHidden());
}

void TestPrizeTab::prizeSettingsWaitForApply()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QString(), 6, {{8, 1}}));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    // Each combo opens at its stored value: cyusen from sousa[8], csousa from sousa[22] and keihin
    // from sousa[0], as the apply below shows.
    QCOMPARE(d.prize->cyusen->currentIndex(), 1);
    QCOMPARE(d.prize->csousa->currentIndex(), 0);
    QCOMPARE(d.prize->keihin->currentIndex(), 0);
    d.prize->cyusen->setCurrentIndex(2);
    d.prize->csousa->setCurrentIndex(1);
    d.prize->keihin->setCurrentIndex(1);
    // Changing the combos alone writes nothing to sousa.
    QCOMPARE(w.sousa[8], 1);
    QCOMPARE(w.sousa[22], 0);
    QCOMPARE(w.sousa[0], 0);
    // set(1) applies, and each combo's index becomes the stored value: 2, 1 and 1.
    d.set(1);
    QCOMPARE(w.sousa[8], 2);
    QCOMPARE(w.sousa[22], 1);
    QCOMPARE(w.sousa[0], 1);
}

void TestPrizeTab::prizeListShowsTheCatalogue()
{
    TestStage t;
    t.copyIn(QStringLiteral(ZELVO_DEMO_FOLDER "/item"), QStringLiteral("item"));
    t.writeText(QStringLiteral("def.txt"), defText(1, 75, QStringLiteral("T"), QString(), 6, {{8, 2}}));
    MainWin &w = t.open();
    // Three prizes drawn.
    w.opent->setMode(TimerMode::Off);
    // Each pass draws one prize: btnset(true) enables the prize button as a drawn number would,
    // and the clock then runs in 50 ms steps, for at most 20 s, until the roulette timer stops.
    for (int i = 0; i < 3; ++i) {
        w.btnset(true);
        w.KeihinSelect();
        for (int k = 0; k < 400 && w.FindTimer->mode() != TimerMode::Off; ++k)
            t.advance(50);
    }
    DefWin &d = openSettings(w);
    PrizeList *list = d.prize->itemlist;
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("品名"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("数"));
    QCOMPARE(list->headerItem()->text(2), QStringLiteral("ファイル名"));
    // Column 1 holds the piece count at a fixed 30 pixels; column 2, the file name, is kept but
    // hidden.
    QCOMPARE(list->header()->sectionSize(1), 30);
    QVERIFY(list->isColumnHidden(2));
    // The list mirrors kList row for row, using the catalogue's own count text.
    QCOMPARE(list->topLevelItemCount(), int(w.kList.size()));
    int total = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QCOMPARE(list->topLevelItem(i)->text(0), w.kList.at(i).label);
        QCOMPARE(list->topLevelItem(i)->text(1), w.kList.at(i).countText);
        QCOMPARE(list->topLevelItem(i)->text(2), w.kList.at(i).fileName);
        QCOMPARE(list->topLevelItem(i)->textAlignment(1), int(Qt::AlignCenter));
        total += list->topLevelItem(i)->text(1).toInt();
    }
    // The demo's 19 pieces, less the three drawn.
    QCOMPARE(total, 1 + 2 + 3 + 5 + 8 - 3);
    QVERIFY(list->selectedItems().isEmpty());
}

void TestPrizeTab::previewShowsTheTopLeftCorner()
{
    TestStage t;
    // The three photos appear as rows 0, 1 and 2 in this order: large, broken, small.
    t.writeBytes(QStringLiteral("item/1-大きな写真_1.jpg"), encoded(cornerPhoto(QSize(800, 600)), "JPG"));
    t.writeBytes(QStringLiteral("item/2-壊れた写真_1.jpg"), QByteArray("\xFF\xD8\xFF not really"));
    t.writeBytes(QStringLiteral("item/3-小さな写真_1.png"), encoded(cornerPhoto(QSize(140, 100)), "PNG"));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    PrizeList *list = d.prize->itemlist;
    PhotoPreview *preview = d.prize->itemimg;
    QVERIFY(preview->picture().isNull());

    list->setCurrentItem(list->topLevelItem(0));
    QImage shown = preview->picture();
    // An 800 × 600 photo shows as 116 × 80, and points near all four corners and the centre sample
    // red, so what is shown is taken from the red corner and not from the whole photo.
    QCOMPARE(shown.size(), QSize(116, 80));
    // QVERIFY2 names the sampled colour on failure.
    for (QPoint p : {QPoint(2, 2), QPoint(113, 2), QPoint(2, 77), QPoint(113, 77), QPoint(58, 40)})
        QVERIFY2(nearly(shown.pixelColor(p), Qt::red), qPrintable(shown.pixelColor(p).name()));

    // A photo that cannot be opened leaves the preview empty.
    list->setCurrentItem(list->topLevelItem(1));
    QVERIFY(preview->picture().isNull());

    // A photo smaller than 280 × 200 keeps its scale: it fills the top-left corner only.
    list->setCurrentItem(list->topLevelItem(2));
    shown = preview->picture();
    // The small red photo covers (20, 20) but not (100, 70), which stays transparent: it is not
    // stretched to fill the preview.
    QVERIFY(nearly(shown.pixelColor(20, 20), Qt::red));
    QCOMPARE(shown.pixelColor(100, 70).alpha(), 0);
}

void TestPrizeTab::droppedPhotos_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QString>("told"); // the start of what the operator is told

    const QByteArray jpeg = encoded(cornerPhoto(QSize(300, 220)), "JPG");
    // A name that follows the n-name_count.jpg rule and is missing from the demo folder is copied;
    // the message begins with the file name and goes on to the folder.
    QTest::newRow("prize photo: copied") << "6-旅行券_1.jpg" << jpeg << true << "「6-旅行券_1.jpg」を「";
    // The demo already holds this name, so the existing file is kept and the operator is told.
    QTest::newRow("name already there: kept")
        << "1-液晶テレビ_1.jpg" << jpeg << false
        << "「1-液晶テレビ_1.jpg」と同じ名前のファイルが景品フォルダーに";
    QTest::newRow("name off the rule") << "旅行券.jpg" << jpeg << false
                                       << "「旅行券.jpg」は景品画像の名前（n-景品名_個数.jpg）になっていない";
    // The name is right, but the bytes are PNG, so the content check refuses the file.
    QTest::newRow("no JPEG inside") << "7-旅行券_1.jpg" << encoded(cornerPhoto(QSize(20, 20)), "PNG") << false
                                    << "「7-旅行券_1.jpg」はJPEG画像ではない";
}

void TestPrizeTab::droppedPhotos()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, copied);
    QFETCH(QString, told);
    TestStage t;
    t.copyIn(QStringLiteral(ZELVO_DEMO_FOLDER "/item"), QStringLiteral("item"));
    // The source lives outside the stage, as a photo dragged in from elsewhere would.
    QTemporaryDir elsewhere;
    const QString source = QDir(elsewhere.path()).absoluteFilePath(name);
    {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QString target = t.path(QStringLiteral("item/") + name);
    // Read before the window opens, so that the refused cases can show the target was left
    // untouched.
    const QByteArray targetBefore = fileBytes(target);
    MainWin &w = t.open();
    const qsizetype prizes = w.kList.size();
    DefWin &d = openSettings(w);

    // Each drop reports once through a dialog, whether the photo was copied or refused.
    d.prize->dropPhotos({QUrl::fromLocalFile(source)});
    QCOMPARE(t.dialogs.messages.size(), 1);
    QVERIFY2(t.dialogs.messages.first().startsWith(told), qPrintable(t.dialogs.messages.first()));
    if (copied) {
        QCOMPARE(fileBytes(target), bytes);
        // A copy's message names the item folder and the label of the reset the operator needs to
        // load it.
        QVERIFY(t.dialogs.messages.first().contains(t.path(QStringLiteral("item"))));
        QVERIFY(t.dialogs.messages.first().contains(QStringLiteral("「設定(初期化)」")));
    } else {
        QCOMPARE(fileBytes(target), targetBefore);
    }
    // The catalogue and the list wait for the next fresh start.
    QCOMPARE(w.kList.size(), prizes);
    QCOMPARE(d.prize->itemlist->topLevelItemCount(), int(prizes));
    // set(0) reloads the catalogue from the folder, and only then does a copied photo add a row.
    d.set(0);
    QCOMPARE(w.kList.size(), prizes + (copied ? 1 : 0));
}

void TestPrizeTab::dropEventReachesTheList()
{
    TestStage t;
    QTemporaryDir elsewhere;
    const QString source = QDir(elsewhere.path()).absoluteFilePath(QStringLiteral("1-花束_2.jpg"));
    {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(encoded(cornerPhoto(QSize(50, 50)), "JPG"));
    }
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    d.tabs->setCurrentIndex(2);
    QWidget *target = d.prize->itemlist->viewport();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(source)});
    const QPointF at(20, 20);
    // The enter event must be accepted: in a real drag, Qt delivers no drop to a widget that
    // refused the enter.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // The photo lands in the stage's item folder under its own name, with one message, just as
    // dropPhotos does.
    QVERIFY(QFile::exists(t.path(QStringLiteral("item/1-花束_2.jpg"))));
    QCOMPARE(t.dialogs.messages.size(), 1);
}

void TestPrizeTab::messagesRoundTrip_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QByteArray>("ending");
    // LF and CR LF files both read as one row per line; the twelve-line case shows that rows are
    // not capped at the nine keys.
    QTest::newRow("nine lines, LF") << 9 << QByteArray("\n");
    QTest::newRow("twelve lines, CR LF") << 12 << QByteArray("\r\n");
}

void TestPrizeTab::messagesRoundTrip()
{
    QFETCH(int, lines);
    QFETCH(QByteArray, ending);
    TestStage t;
    QStringList messages;
    for (int i = 1; i <= lines; ++i)
        messages << QStringLiteral("拍手①メッセージ%1").arg(i);
    QByteArray file;
    for (const QString &m : messages)
        file += text::encode(m).bytes + ending;
    t.writeBytes(QStringLiteral("message.txt"), file);
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    QTreeWidget *list = d.message->messList;
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("キー"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("メッセージ"));
    // The key column is a fixed 50 pixels, and its keys run from 1 to the line count.
    QCOMPARE(list->header()->sectionSize(0), 50);
    QCOMPARE(list->topLevelItemCount(), lines);
    QCOMPARE(rowsOf(list, 0).first(), QStringLiteral("1"));
    QCOMPARE(rowsOf(list, 0).last(), QString::number(lines));
    QCOMPARE(rowsOf(list, 1), messages);

    list->topLevelItem(1)->setText(1, QStringLiteral("前へどうぞ！"));
    messages[1] = QStringLiteral("前へどうぞ！");
    // The edit button writes every row back with LF endings, whatever the file used, and sets
    // w.mess to the same lines joined by LF with one trailing LF.
    d.message->editBtn->click();

    QByteArray expected;
    for (const QString &m : messages)
        expected += text::encode(m).bytes + '\n';
    QCOMPARE(fileBytes(t.path(QStringLiteral("message.txt"))), expected);
    QCOMPARE(w.mess, messages.join(u'\n') + u'\n');
    // The key shows the new message at once.
    w.Dispmessage(QStringLiteral("2"));
    QCOMPARE(w.titleboxt[1]->stageText(), QStringLiteral("前へどうぞ！"));
    QVERIFY(t.dialogs.messages.isEmpty());
}

void TestPrizeTab::noMessageFile()
{
    TestStage t;
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    // A missing file reads as no rows, and saving then creates an empty file.
    QCOMPARE(d.message->messList->topLevelItemCount(), 0);
    d.message->editBtn->click();
    QVERIFY(QFile::exists(t.path(QStringLiteral("message.txt"))));
    QCOMPARE(fileBytes(t.path(QStringLiteral("message.txt"))), QByteArray());

    // An empty file reads as one empty message.
    TestStage e;
    e.writeBytes(QStringLiteral("message.txt"), QByteArray());
    MainWin &we = e.open();
    DefWin &de = openSettings(we);
    QCOMPARE(de.message->messList->topLevelItemCount(), 1);
    de.message->editBtn->click();
    // The single empty row is written as one LF.
    QCOMPARE(fileBytes(e.path(QStringLiteral("message.txt"))), QByteArray("\n"));
}

void TestPrizeTab::unwritableMessageFile()
{
    TestStage t;
    t.writeText(QStringLiteral("message.txt"), QStringLiteral("古いメッセージ\n"));
    const QByteArray before = fileBytes(t.path(QStringLiteral("message.txt")));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    d.message->messList->topLevelItem(0)->setText(1, QStringLiteral("とても長い新しいメッセージです"));
    {
        // The save below exceeds the limit; the limit is lifted at the block's end, before the
        // file is read back.
        FileSizeLimit full(8);
        if (!full.ok())
            QSKIP("the file size limit cannot be set here");
        d.message->editBtn->click();
    }
    QCOMPARE(t.dialogs.messages.size(), 1);
    QVERIFY(
        t.dialogs.messages.first().startsWith(QStringLiteral("メッセージを保存できませんでした。\n理由：")));
    // The failed save leaves the old bytes in place rather than a truncated file.
    QCOMPARE(fileBytes(t.path(QStringLiteral("message.txt"))), before);
    // The keys use the new message this run.
    QCOMPARE(w.mess, QStringLiteral("とても長い新しいメッセージです\n"));
}

void TestPrizeTab::messageFileThatIsNoFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("link to a file outside") << int(PlantedFile::LinkToFile);
    QTest::newRow("dangling link") << int(PlantedFile::DanglingLink);
    QTest::newRow("FIFO") << int(PlantedFile::Fifo);
}

void TestPrizeTab::messageFileThatIsNoFile()
{
    QFETCH(int, kind);
    TestStage t;
    // Each kind plants something other than a regular file at message.txt before the window opens.
    const PlantedFile planted(PlantedFile::Kind(kind), t.path(QStringLiteral("message.txt")));
    QVERIFY(planted.made());
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    // Read through the link, the operator's file gives a first message; nothing else gives one.
    if (QTreeWidgetItem *first = d.message->messList->topLevelItem(0))
        first->setText(1, QStringLiteral("新しいメッセージ"));
    d.message->editBtn->click();
    // Saving must refuse all three kinds, leave each planted object as it was, and give one
    // reason.
    QVERIFY(planted.intact());
    QVERIFY(!planted.released());
    QCOMPARE(t.dialogs.messages.size(), 1);
    QVERIFY(t.dialogs.messages.first().startsWith(
        QStringLiteral("メッセージを保存できませんでした。\n理由：保存先がリンクか特殊なファイルなので")));
    // Only the link case had a row to edit, and its new text still reaches w.mess for this run.
    if (kind == PlantedFile::LinkToFile)
        QCOMPARE(w.mess, QStringLiteral("新しいメッセージ\n"));
}

void TestPrizeTab::onlyTheMessageIsEdited()
{
    TestStage t;
    t.writeText(QStringLiteral("message.txt"), QStringLiteral("一\n二\n"));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    // With tab 3 current, the moji(24) label carries the key help text checked below.
    d.tabs->setCurrentIndex(3);
    QTreeWidget *list = d.message->messList;
    QCOMPARE(d.moji(24)->text(),
             QStringLiteral("１から９のキーを押すと対応したメッセージが１秒間表示されます。"
                            "キーボードを半角入力にしてください。\n"
                            "修正する場合は、変更後修正ボタンをクリックしてください。"));
    // A click on the key opens the message of its row, never the key.
    const QRect keyCell = list->visualItemRect(list->topLevelItem(1)).adjusted(0, 0, -300, 0);
    // visualItemRect spans the whole row; cutting 300 pixels off its right end moves the click's
    // centre left, toward the 50-pixel key column.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, keyCell.center());
    auto *editor = list->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("二"));
    // The editor opens in the message column, which starts at 50 pixels, and holds row 1's text.
    QVERIFY(editor->geometry().left() >= 50);
}

void TestPrizeTab::valuesTheWindowCannotShow()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"),
                defText(1, 75, QStringLiteral("T"), QString(), 6, {{0, 4}, {8, 9}, {22, -1}}));
    MainWin &w = t.open();
    DefWin &d = openSettings(w);
    // None of 4, 9 or -1 is a choice in these combos, so the window shows 1, 2 and 0 instead.
    QCOMPARE(d.prize->keihin->currentIndex(), 1);
    QCOMPARE(d.prize->cyusen->currentIndex(), 2);
    QCOMPARE(d.prize->csousa->currentIndex(), 0);
    // Applying without touching the combos keeps the stored values, so values the window cannot
    // show are not overwritten.
    d.set(1);
    QCOMPARE(w.sousa[0], 4);
    QCOMPARE(w.sousa[8], 9);
    QCOMPARE(w.sousa[22], -1);
}

QTEST_MAIN(TestPrizeTab)
#include "tst_prizetab_win.moc"
