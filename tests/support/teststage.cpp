/*
 * A harness that builds the main window over a temporary event folder, with every platform service
 * replaced by a fake or recorder the test can read. Tests write or copy files into the folder
 * first, then call open(), which wires the fakes into a Platform and constructs the window. Draws
 * are driven by advancing the manual clock rather than running an event loop. The free helpers
 * build settings text, spin draws to their end, drive the settings window and read back what was
 * saved.
 */
#include "support/teststage.h"

#include "app/menubar_win.h"
#include "platform/files.h"
#include "platform/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace zelvo::test {

TestStage::TestStage()
{
    // Rolls past the script answer the low end without a fault, so a test need script only the
    // rolls it checks.
    dice.setLenient(true);
    // Logged sound paths then read relative to the event folder.
    sound.root = m_dir.path();
}

TestStage::~TestStage()
{
    // The window is destroyed first, while the fakes it was given are still alive as members.
    m_win.reset();
}

QString TestStage::path(const QString &relative) const
{
    // An empty relative path means the folder itself.
    return relative.isEmpty() ? m_dir.path() : QDir(m_dir.path()).absoluteFilePath(relative);
}

void TestStage::writeText(const QString &relative, const QString &text)
{
    // Parent folders are created first so nested paths can be written.
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    const WriteResult r = writeTextFile(path(relative), text);
    // A failed write is reported as a test failure with its error text.
    QVERIFY2(r.ok, qPrintable(r.error));
}

void TestStage::writeBytes(const QString &relative, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    QFile f(path(relative));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

static void copyRecursively(const QString &from, const QString &to)
{
    const QFileInfo info(from);
    if (info.isDir()) {
        QDir().mkpath(to);
        const QStringList names =
            QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &n : names)
            copyRecursively(QDir(from).filePath(n), QDir(to).filePath(n));
    } else {
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy does not overwrite, so any earlier copy is removed first.
        QFile::remove(to);
        QFile::copy(from, to);
    }
}

void TestStage::copyIn(const QString &from, const QString &relative)
{
    // A relative source is read from the test data folder.
    const QString source = QFileInfo(from).isAbsolute() ? from : QStringLiteral(ZELVO_TEST_DATA "/") + from;
    copyRecursively(source, path(relative));
}

MainWin &TestStage::open(bool show)
{
    Platform p{&clock,
               &dice,
               &sound,
               &movies,
               &dialogs,
               &browser,
               EventFolder(m_dir.path()),
               path(QStringLiteral("help"))};
    p.screenSaver = &screenSaver;
    p.preferences = &preferences;
    p.pictures = startPictures;
    if (now)
        p.now = now;
    // Unless a test asks for the real lane, photos decode on the manual lane, on the test's
    // thread.
    if (!realPhotoLane)
        p.photoLane = &photoLane;
    m_win = std::make_unique<MainWin>(p, new MenuBar);
    if (show) {
        m_win->show();
        // The open event ran in show(); the rest of the opening waits for a first frame, which
        // needs an event loop that the tests do not run.
        m_win->finishOpening();
    }
    return *m_win;
}

FakeMoviePlayer *TestStage::moviePlayer()
{
    // Called for its effect only; movies.last is the player the fake backend made most recently.
    m_win->moviePlayer();
    return movies.last;
}

QString defText(int mini, int max, const QString &terop, const QString &theme, int yoko,
                std::initializer_list<std::pair<int, int>> sousa)
{
    // 41 values, zero unless named in sousa. Example: the pair {3, 1} puts 1 on the eleventh line,
    // after the seven leading lines.
    std::array<int, 41> values{};
    for (auto [index, value] : sousa)
        values[index] = value;
    QStringList lines{QString::number(mini), QString::number(max), terop, theme, QString(), QString(),
                      QString::number(yoko)};
    for (int v : values)
        lines << QString::number(v);
    // The last line ends with a newline too.
    return lines.join(u'\n') + u'\n';
}

void finishSpin(TestStage &t)
{
    // At most 400 steps of 50 ms, twenty seconds of clock time, so a spin that never stops ends
    // the loop rather than hanging it.
    for (int i = 0; i < 400 && t.win().Stimer->mode() != TimerMode::Off; ++i)
        t.advance(50);
}

void drawNumbers(TestStage &t, int n)
{
    for (int i = 0; i < n; ++i) {
        t.win().StartBtnpush();
        finishSpin(t);
    }
}

DefWin &openSettings(MainWin &w)
{
    w.DefWinShow();
    return *w.defWin;
}

void closeAndDelete(DefWin &win)
{
    win.closeBtn->click();
    // No event loop runs, so the deferred deletion is delivered here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList savedLines(const TestStage &t)
{
    const QByteArray bytes = fileBytes(t.path(QStringLiteral("def.txt")));
    // A file not ending in a newline gives no lines; otherwise mid() keeps one entry per newline,
    // dropping the empty piece after the last.
    if (!bytes.endsWith('\n'))
        return {};
    return text::decodeCp932(bytes).split(u'\n').mid(0, bytes.count('\n'));
}

bool iconShows(const QPushButton *button, const QImage &picture)
{
    // A null picture always counts as shown.
    if (picture.isNull())
        return true;
    // Both sides are converted to ARGB32, so a difference in format alone cannot make equal pixels
    // compare unequal.
    const QImage icon =
        button->icon().pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32);
    return icon == picture.convertToFormat(QImage::Format_ARGB32);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace zelvo::test
