// Theme movies on the movie keys: start, loop, end, and what the stage pauses meanwhile.
#include "support/teststage.h"

#include <QDir>
#include <QTest>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// The fake player plays any existing file.
void writeTheme(TestStage &t, const QString &theme, const QStringList &names)
{
    // Each named file is written under theme/<theme> with the bytes "movie", music.wav included,
    // since the fake player needs only an existing file.
    QDir().mkpath(t.path(QStringLiteral("theme/") + theme));
    for (const QString &n : names)
        t.writeBytes(QStringLiteral("theme/") + theme + u'/' + n, "movie");
}

// Every test uses the title T and the given theme; soundOn picks 1 or 0 for the entry keyed 3.
QString def(const QString &theme, bool soundOn)
{
    return defText(1, 75, QStringLiteral("T"), theme, 6, {{3, soundOn ? 1 : 0}, {20, 35}});
}

// Returns the entries from index from onward, so a check sees only what one step added; from equal
// to the log size gives an empty list.
QStringList since(const QStringList &log, qsizetype from)
{
    return log.mid(from);
}

} // namespace

class TestMovie : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysStartAndEndMovies_data();
    void keysStartAndEndMovies();
    void movieStartsOverAtItsEnd();
    void otherKeysDoNothing_data();
    void otherKeysDoNothing();
    void missingThemeShowsLastMovie();
    void unplayableMovieGivesStageBack();
    void playerCoversWindow();
    void playerBuiltAtFirstMovieKey();
};

// Whatever mode the opening timer is in, the movie turns it Off and keeps the old mode in
// OpenTmode, and ending the movie puts that mode back.
void TestMovie::keysStartAndEndMovies_data()
{
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<int>("openingMode");
    QTest::newRow("sound on, opening running") << true << int(TimerMode::Multiple);
    QTest::newRow("sound off, opening running") << false << int(TimerMode::Multiple);
    QTest::newRow("sound on, before the first opening tick") << true << int(TimerMode::Single);
    QTest::newRow("sound on, opening off during a draw") << true << int(TimerMode::Off);
}

void TestMovie::keysStartAndEndMovies()
{
    QFETCH(bool, soundOn);
    QFETCH(int, openingMode);

    TestStage t;
    writeTheme(t, QStringLiteral("A"), {"movie_u.mov", "music.wav"});
    t.writeText(QStringLiteral("def.txt"), def(QStringLiteral("A"), soundOn));
    MainWin &w = t.open();
    FakeMoviePlayer *player = t.moviePlayer();
    // The Single row skips the 500 ms advance, so the opening has not yet ticked when its mode is
    // set.
    if (openingMode != int(TimerMode::Single))
        t.advance(500);
    w.opent->setMode(TimerMode(openingMode));
    auto music = t.sound.find(QStringLiteral("music.wav"));
    // With sound on, the theme music is already looping once the stage is open.
    QCOMPARE(music->looping(), soundOn);

    // "y" has no movie in this theme: nothing happens.
    w.MovieKey(QStringLiteral("y"));
    QVERIFY(!w.mvflag);
    QVERIFY(player->widget()->isHidden());
    QVERIFY(!player->playing());
    QCOMPARE(music->looping(), soundOn);
    QCOMPARE(int(w.opent->mode()), openingMode);

    // "u" shows movie_u; the opening pauses and the music stops, whether sound is on or not.
    qsizetype mark = t.sound.log.size();
    w.MovieKey(QStringLiteral("u"));
    QVERIFY(w.mvflag);
    QVERIFY(!player->widget()->isHidden());
    QVERIFY(player->playing());
    QVERIFY(player->movie().endsWith(QStringLiteral("theme/A/movie_u.mov")));
    QCOMPARE(w.OpenTmode, openingMode);
    QCOMPARE(w.opent->mode(), TimerMode::Off);
    QCOMPARE(since(t.sound.log, mark), QStringList{"stop theme/A/music.wav"});
    // Noop's text is unchanged after 5000 ms, so the stage is paused while the movie plays.
    const QString noop = w.Noop->stageText();
    t.advance(5000);
    QCOMPARE(w.Noop->stageText(), noop);

    // "y" ends the movie on show rather than looking for its own.
    mark = t.sound.log.size();
    const qsizetype movieMark = player->log.size();
    w.MovieKey(QStringLiteral("y"));
    QVERIFY(!w.mvflag);
    QVERIFY(player->widget()->isHidden());
    QVERIFY(!player->playing());
    // Hidden before it was stopped, so the stop did not start it over.
    QCOMPARE(since(player->log, movieMark), QStringList{"stop"});
    QCOMPARE(int(w.opent->mode()), openingMode);
    // With sound on, the music resumes with volume 35 and then loop; with sound off, nothing is
    // logged.
    const QStringList resumed =
        soundOn ? QStringList{"volume theme/A/music.wav 35", "loop theme/A/music.wav"} : QStringList{};
    QCOMPARE(since(t.sound.log, mark), resumed);
}

// reachEnd stands for the movie reaching its end; after each end the stage plays the same file
// again, so two ends log end and play twice.
void TestMovie::movieStartsOverAtItsEnd()
{
    TestStage t;
    writeTheme(t, QStringLiteral("A"), {"movie_y.mov"});
    t.writeText(QStringLiteral("def.txt"), def(QStringLiteral("A"), true));
    MainWin &w = t.open();
    FakeMoviePlayer *player = t.moviePlayer();
    w.MovieKey(QStringLiteral("y"));
    const qsizetype mark = player->log.size();
    player->reachEnd();
    player->reachEnd();
    QCOMPARE(since(player->log, mark), (QStringList{"end", "play movie_y.mov", "end", "play movie_y.mov"}));
    QVERIFY(player->playing());
    QVERIFY(w.mvflag);

    // Ended by a key, and at its end no longer: it stays stopped.
    w.MovieKey(QStringLiteral("p"));
    player->reachEnd();
    QVERIFY(!player->playing());
}

// Only a single letter naming a movie counts, in either case: "a" and "s" show nothing although
// movie_a.mov and movie_s.mov exist, and an empty key does not pick movie_.mov.
void TestMovie::otherKeysDoNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("shows");
    QTest::newRow("lower case y") << QStringLiteral("y") << true;
    QTest::newRow("upper case Y") << QStringLiteral("Y") << true;
    QTest::newRow("letter without a movie key") << QStringLiteral("a") << false;
    QTest::newRow("s is no movie key") << QStringLiteral("s") << false;
    QTest::newRow("two letters") << QStringLiteral("yy") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("climbing name") << QStringLiteral("../y") << false;
}

void TestMovie::otherKeysDoNothing()
{
    QFETCH(QString, key);
    QFETCH(bool, shows);
    TestStage t;
    // The extra files exist so that a refusal comes from the key, not from a missing file.
    writeTheme(t, QStringLiteral("A"), {"movie_y.mov", "movie_.mov", "movie_a.mov", "movie_s.mov"});
    t.writeText(QStringLiteral("def.txt"), def(QStringLiteral("A"), true));
    MainWin &w = t.open();
    w.MovieKey(key);
    QCOMPARE(w.mvflag, shows);
    QCOMPARE(t.moviePlayer()->playing(), shows);
    if (shows)
        QVERIFY(t.moviePlayer()->movie().endsWith(QStringLiteral("movie_y.mov")));
}

void TestMovie::missingThemeShowsLastMovie()
{
    TestStage t;
    writeTheme(t, QStringLiteral("A"), {"movie_y.mov"});
    t.writeText(QStringLiteral("def.txt"), def(QStringLiteral("A"), true));
    MainWin &w = t.open();
    // The second "y" ends the movie that the first one started.
    w.MovieKey(QStringLiteral("y"));
    w.MovieKey(QStringLiteral("y"));
    QVERIFY(!w.mvflag);

    // With a theme that has no folder, "u" shows the movie last loaded, movie_y, rather than
    // nothing.
    w.theme = QStringLiteral("消えたテーマ");
    w.MovieKey(QStringLiteral("u"));
    QVERIFY(w.mvflag);
    QVERIFY(t.moviePlayer()->movie().endsWith(QStringLiteral("movie_y.mov")));

    // A theme that is there but has no movie for the key leaves the player empty.
    w.MovieKey(QStringLiteral("u"));
    writeTheme(t, QStringLiteral("B"), {});
    w.theme = QStringLiteral("B");
    w.MovieKey(QStringLiteral("y"));
    QVERIFY(!w.mvflag);
    QVERIFY(!t.moviePlayer()->hasMovie());
}

void TestMovie::unplayableMovieGivesStageBack()
{
    TestStage t;
    writeTheme(t, QStringLiteral("A"), {"movie_y.mov", "music.wav"});
    t.writeText(QStringLiteral("def.txt"), def(QStringLiteral("A"), true));
    MainWin &w = t.open();
    // The opening runs (Multiple) before the movie, so the test can check that mode is restored
    // once the movie fails.
    t.advance(500);
    w.MovieKey(QStringLiteral("y"));
    QVERIFY(w.mvflag);

    // The player finds out only while playing that the file is no movie, and stops empty.
    t.moviePlayer()->clear();
    t.moviePlayer()->onStopped();
    QVERIFY(!w.mvflag);
    QVERIFY(t.moviePlayer()->widget()->isHidden());
    QCOMPARE(w.opent->mode(), TimerMode::Multiple);
    QVERIFY(t.sound.find(QStringLiteral("music.wav"))->looping());
}

void TestMovie::playerCoversWindow()
{
    TestStage t;
    t.writeText(QStringLiteral("def.txt"), def(QString(), true));
    MainWin &w = t.open();
    QWidget *player = t.moviePlayer()->widget();
    // The player reaches 1 px above and left of the view and is 30 px wider and 20 px taller; an
    // 800 × 600 view gives QRect(-1, -1, 830, 620).
    auto covering = [&] { return QRect(-1, -1, w.view->width() + 30, w.view->height() + 20); };
    QCOMPARE(player->geometry(), covering());
    w.resize(1111, 777);
    // processEvents delivers the resize, after which the player must cover the new size too.
    QApplication::processEvents();
    QCOMPARE(player->geometry(), covering());
}

void TestMovie::playerBuiltAtFirstMovieKey()
{
    // Only the movie keys need a player: the stage comes up without one.
    TestStage t;
    writeTheme(t, QStringLiteral("A"), {"movie_u.mov"});
    t.writeText(QStringLiteral("def.txt"), def(QStringLiteral("A"), true));
    MainWin &w = t.open();
    // t.movies.last stays null through keys 1 and s; only the movie key y builds the player.
    QVERIFY(!t.movies.last);
    w.KeyDown(QStringLiteral("1"));
    w.KeyDown(QStringLiteral("s"));
    QVERIFY(!t.movies.last);
    w.KeyDown(QStringLiteral("y"));
    QVERIFY(t.movies.last);
    QVERIFY(t.movies.last->widget()->isHidden());
    // Over everything on the stage, covering the window.
    QCOMPARE(w.view->children().last(), t.movies.last->widget());
    QCOMPARE(t.movies.last->widget()->geometry(), QRect(-1, -1, w.view->width() + 30, w.view->height() + 20));
    w.KeyDown(QStringLiteral("u"));
    QVERIFY(w.mvflag);
    QVERIFY(t.movies.last->playing());
}

QTEST_MAIN(TestMovie)
#include "tst_movie_win.moc"
