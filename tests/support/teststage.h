#pragma once

#include "app/menubar_win.h"
#include "settings/defwin.h"
#include "stage/mainwin.h"
#include "support/dice.h"
#include "support/fakes.h"
#include "support/manualclock.h"
#include "support/manualphotolane.h"

#include <QTemporaryDir>
#include <memory>

namespace zelvo::test {

// A stage on a manual clock, scripted dice, recording sound, movie, dialogs and browser,
// over a fresh event folder. Write the folder's files, then open() the window.
class TestStage
{
public:
    TestStage();
    ~TestStage();

    // A file in the event folder; text is written as CP932.
    void writeText(const QString &relative, const QString &text);
    void writeBytes(const QString &relative, const QByteArray &bytes);
    // Copies a file or folder from tests/data (or any absolute path) into the event folder.
    void copyIn(const QString &from, const QString &relative);
    QString path(const QString &relative = QString()) const;

    // Creates the window (the opening timer starts here) and, with show, opens it.
    MainWin &open(bool show = true);
    MainWin &win() { return *m_win; }
    // Closes the window as a normal quit does; the event folder stays.
    void close() { m_win.reset(); }
    // The stage's movie player, built now if no movie key has built it yet.
    FakeMoviePlayer *moviePlayer();

    // Advances the manual clock by ms, firing every due timer in order.
    void advance(qint64 ms) { clock.advance(ms); }

    ManualClock clock;
    ScriptedRandom dice;
    FakeSoundBackend sound;
    FakeMovieBackend movies;
    RecordingDialogs dialogs;
    RecordingBrowser browser;
    RecordingScreenSaver screenSaver;
    MemoryPreferences preferences;
    // Pictures the start began to decode, handed to the window as the program does; none: the
    // window begins them itself.
    PictureCache *startPictures = nullptr;
    // The wall clock the stage reads, when a test sets one.
    std::function<QDateTime()> now;
    // Decodes every photo at once unless held; realPhotoLane lets the stage use its thread.
    ManualPhotoLane photoLane;
    bool realPhotoLane = false;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<MainWin> m_win;
};

// Runs the clock until the spin on show completes (or a generous limit passes).
void finishSpin(TestStage &t);
// Presses start n times, each spin run to its end.
void drawNumbers(TestStage &t, int n);

// The settings window, opened as the stage's button opens it.
DefWin &openSettings(MainWin &w);
// Closes the settings window with "閉じる" and lets it go, as the event loop would.
void closeAndDelete(DefWin &win);
// The lines of def.txt as the program wrote it (Shift_JIS, LF after every line); none when the
// file does not end with a line break.
QStringList savedLines(const TestStage &t);

// Whether a button shows the picture as its icon; true when the artwork is not in this build.
bool iconShows(const QPushButton *button, const QImage &picture);

// The bytes of a file, empty when it cannot be read.
QByteArray fileBytes(const QString &path);

// A def.txt of 48 lines with the given head and option entries (others 0).
QString defText(int mini, int max, const QString &terop, const QString &theme, int yoko,
                std::initializer_list<std::pair<int, int>> sousa = {});

} // namespace zelvo::test
