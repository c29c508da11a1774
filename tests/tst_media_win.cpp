// The Qt Multimedia backends on real files: what they refuse, and that real ones play.
#include "platform/media_win.h"
#include "platform/mediafiles.h"
#include "support/plantedfile.h"
#include "support/wavebytes.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QtEndian>
#include <cmath>

using namespace zelvo;
using namespace zelvo::test;

class TestRealMedia : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refusesWhatIsNoSound();
    void soundsNeverStallWithoutDevice();
    void playsRealWave();
    void recognisesMovieFiles_data();
    void recognisesMovieFiles();
    void fifoIsNoMovieNorSound();
    void playsRealMovieToItsEnd();
    void brokenMovieGivesUp();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

QString TestRealMedia::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(bytes);
    return path;
}

void TestRealMedia::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestRealMedia::refusesWhatIsNoSound()
{
    QtSoundBackend backend;
    const QString text = write(QStringLiteral("text.wav"), "not a sound\n");
    // Float samples: a WAV the effects' decoder cannot play is no sound, never a silent one.
    const QString floats = write(QStringLiteral("float.wav"),
                                 riff(chunk("fmt ", fmtBody(3, 1, 48000, 32)) + chunk("data", tone(20))));
    for (SoundKind kind : {SoundKind::Effect, SoundKind::Music}) {
        QVERIFY(!backend.open(text, kind));
        QVERIFY(!backend.open(floats, kind));
        QVERIFY(!backend.open(m_dir.filePath(QStringLiteral("absent.wav")), kind));
        QVERIFY(!backend.open(m_dir.path(), kind));
    }
}

void TestRealMedia::soundsNeverStallWithoutDevice()
{
    // Whatever the machine has (often no audio device at all here), every call returns and
    // nothing crashes, also when the sounds are dropped while they play.
    QtSoundBackend backend;
    const QString path = write(QStringLiteral("short.wav"), wave(50));
    for (SoundKind kind : {SoundKind::Effect, SoundKind::Music}) {
        std::shared_ptr<Sound> s = backend.open(path, kind);
        QVERIFY(s);
        s->setVolume(50);
        s->loop();
        s->loop();
        s->play();
        QTest::qWait(50);
        s->stop();
        s->stop();
        s->loop();
        s.reset();
    }
}

void TestRealMedia::playsRealWave()
{
    // Without a device the players report playing and never get anywhere: nothing to see.
    if (QMediaDevices::audioOutputs().isEmpty())
        QSKIP("no audio output device on this machine");
    QtSoundBackend backend;
    const QString path = write(QStringLiteral("tone.wav"), wave(300));
    std::shared_ptr<Sound> effect = backend.open(path, SoundKind::Effect);
    QVERIFY(effect);
    effect->play();
    QTRY_VERIFY_WITH_TIMEOUT(effect->isPlaying(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!effect->isPlaying(), 5000);

    std::shared_ptr<Sound> music = backend.open(path, SoundKind::Music);
    QVERIFY(music);
    music->play();
    QTRY_VERIFY_WITH_TIMEOUT(!music->isPlaying(), 5000);
    music->loop();
    QVERIFY(music->isPlaying());
    // Past the end of the file it still plays: it loops.
    QTest::qWait(1000);
    QVERIFY(music->isPlaying());
    music->stop();
    QVERIFY(!music->isPlaying());
}

void TestRealMedia::recognisesMovieFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("movie");
    QTest::newRow("ftyp first") << QByteArray("\0\0\0\x14"
                                              "ftypqt  ",
                                              12)
                                << true;
    QTest::newRow("wide then mdat") << QByteArray("\0\0\0\x08"
                                                  "wide\0\0\0\x10"
                                                  "mdat",
                                                  16)
                                    << true;
    QTest::newRow("moov first") << QByteArray("\0\0\0\x10"
                                              "moov",
                                              8)
                                << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("jpeg named mov") << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF", 10) << false;
    QTest::newRow("text named mov") << QByteArray("movie_y\n") << false;
}

void TestRealMedia::recognisesMovieFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, movie);
    const QString path = write(QStringLiteral("probe.mov"), bytes);
    QCOMPARE(isQuickTimeFile(path), movie);
    QWidget parent;
    QtMovieBackend backend;
    std::unique_ptr<MoviePlayer> player = backend.createPlayer(&parent);
    QCOMPARE(player->open(path), movie);
    QCOMPARE(player->hasMovie(), movie);
}

void TestRealMedia::fifoIsNoMovieNorSound()
{
    // Opening a FIFO waits for a writer: the stage would freeze at the movie key.
    const QString movie = m_dir.filePath(QStringLiteral("movie_y.mov"));
    const QString sound = m_dir.filePath(QStringLiteral("music.wav"));
    const PlantedFile fifo(PlantedFile::Fifo, movie);
    QVERIFY(fifo.made());
    QVERIFY(QFile::link(movie, sound));
    QWidget parent;
    QtMovieBackend movies;
    std::unique_ptr<MoviePlayer> player = movies.createPlayer(&parent);
    QVERIFY(!player->open(movie));
    QVERIFY(!player->hasMovie());
    QtSoundBackend sounds;
    QVERIFY(!sounds.open(sound, SoundKind::Music));
    QVERIFY(!fifo.released());
    QVERIFY(fifo.intact());
}

void TestRealMedia::playsRealMovieToItsEnd()
{
    // The demo theme's movie: four seconds of MJPEG with a sound track, which must not hold
    // the picture back on a machine without audio.
    const QString path = QStringLiteral(ZELVO_DEMO_FOLDER "/theme/パーティー/movie_y.mov");
    QVERIFY2(QFile::exists(path), qPrintable(path));

    QWidget parent;
    parent.resize(160, 120);
    QtMovieBackend backend;
    std::unique_ptr<MoviePlayer> player = backend.createPlayer(&parent);
    int stops = 0;
    player->onStopped = [&] { ++stops; };
    QVERIFY(player->open(path));
    player->widget()->setGeometry(parent.rect());
    parent.show();
    player->play();
    // It stops by itself at its end, once, and does not loop on its own.
    QTRY_COMPARE_WITH_TIMEOUT(stops, 1, 10000);
    QVERIFY(player->hasMovie());
    QTest::qWait(800);
    QCOMPARE(stops, 1);
    // Played again from its end, it runs and ends again.
    player->play();
    QTRY_COMPARE_WITH_TIMEOUT(stops, 2, 10000);
}

void TestRealMedia::brokenMovieGivesUp()
{
    // Begins as a movie, is none: the player finds out only when it tries, or gives up waiting.
    QByteArray bytes("\0\0\0\x14"
                     "ftypqt  \0\0\0\0qt  ",
                     20);
    bytes.append(QByteArray(4000, 'x'));
    const QString path = write(QStringLiteral("broken.mov"), bytes);
    QWidget parent;
    QtMovieBackend backend;
    std::unique_ptr<MoviePlayer> player = backend.createPlayer(&parent);
    int stops = 0;
    player->onStopped = [&] { ++stops; };
    QVERIFY(player->open(path));
    parent.show();
    player->widget()->show();
    player->play();
    QTRY_VERIFY_WITH_TIMEOUT(stops > 0, 10000);
    QVERIFY(!player->hasMovie());
}

QTEST_MAIN(TestRealMedia)
#include "tst_media_win.moc"
