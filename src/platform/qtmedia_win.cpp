// The media module, zelvo-media.so: real playback through Qt Multimedia. The program loads it
// on the first sound or movie (platform/media_win.cpp), so that Qt Multimedia and what it pulls
// in (PulseAudio, GStreamer) cost nothing before the stage is on screen. The program has checked
// every file's kind before it asks for it here.
#include "platform/media_win.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>
#include <algorithm>

namespace zelvo {

namespace {

// Slider volume (as the ear hears it) to the linear gain the outputs take.
float gain(int volume)
{
    const qreal v = std::clamp(volume, 0, 100) / 100.0;
    return float(QAudio::convertVolume(v, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale));
}

// With no output device (a projector PC with sound off) the players run without one.
bool haveAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

class EffectSound : public Sound
{
public:
    explicit EffectSound(const QUrl &url)
    {
        // Decoded now, so that play() needs no file access.
        m_effect.setSource(url);
    }
    ~EffectSound() override { m_effect.stop(); }

    void play() override
    {
        m_effect.setLoopCount(1);
        m_effect.play();
    }
    void loop() override
    {
        // Looping again is harmless: the running loop goes on.
        if (m_effect.isPlaying() && m_effect.loopCount() == QSoundEffect::Infinite)
            return;
        m_effect.setLoopCount(QSoundEffect::Infinite);
        m_effect.play();
    }
    void stop() override { m_effect.stop(); }
    void setVolume(int volume) override { m_effect.setVolume(gain(volume)); }
    bool isPlaying() const override { return m_effect.isPlaying(); }

private:
    QSoundEffect m_effect;
};

class MusicSound : public Sound
{
public:
    explicit MusicSound(const QUrl &url)
    {
        if (haveAudioOutput()) {
            m_output = new QAudioOutput(&m_player);
            m_player.setAudioOutput(m_output);
        }
        m_player.setSource(url);
    }
    ~MusicSound() override { m_player.stop(); }

    void play() override
    {
        m_player.setLoops(1);
        m_player.play();
    }
    void loop() override
    {
        m_player.setLoops(QMediaPlayer::Infinite);
        if (m_player.playbackState() != QMediaPlayer::PlayingState)
            m_player.play();
    }
    void stop() override { m_player.stop(); }
    void setVolume(int volume) override
    {
        if (m_output)
            m_output->setVolume(gain(volume));
    }
    bool isPlaying() const override { return m_player.playbackState() == QMediaPlayer::PlayingState; }

private:
    QMediaPlayer m_player;
    QAudioOutput *m_output = nullptr;
};

class QtMoviePlayer : public MoviePlayer
{
public:
    explicit QtMoviePlayer(QWidget *parent) : m_widget(new QVideoWidget(parent))
    {
        // Keys belong to the stage. A QVideoWidget has no controls and no frame of its own.
        m_widget->setFocusPolicy(Qt::NoFocus);
        m_player.setVideoOutput(m_widget);
        if (haveAudioOutput()) {
            m_output = new QAudioOutput(&m_player);
            m_player.setAudioOutput(m_output);
        }
        m_player.setLoops(1);
        // Queued: the stop handler may play again, which QMediaPlayer should not get from
        // inside its own state change.
        QObject::connect(
            &m_player, &QMediaPlayer::playbackStateChanged, &m_context,
            [this](QMediaPlayer::PlaybackState state) {
                if (state == QMediaPlayer::StoppedState && onStopped)
                    onStopped();
            },
            Qt::QueuedConnection);
        QObject::connect(
            &m_player, &QMediaPlayer::errorOccurred, &m_context,
            [this](QMediaPlayer::Error error) {
                if (error != QMediaPlayer::NoError)
                    giveUp();
            },
            Qt::QueuedConnection);
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_context,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (isLoaded(status))
                                 m_loadWatch.stop();
                         });
        // Some files that begin like a movie keep the decoder waiting without an error;
        // a real movie is ready to show long before this.
        m_loadWatch.setSingleShot(true);
        m_loadWatch.setInterval(kLoadTimeoutMs);
        QObject::connect(&m_loadWatch, &QTimer::timeout, &m_context, [this] {
            if (m_hasMovie && !isLoaded(m_player.mediaStatus()))
                giveUp();
        });
    }

    ~QtMoviePlayer() override
    {
        QObject::disconnect(&m_player, nullptr, &m_context, nullptr);
        m_player.stop();
        m_player.setVideoOutput(static_cast<QObject *>(nullptr));
    }

    QWidget *widget() override { return m_widget; }

    bool open(const QString &path) override
    {
        m_loadWatch.stop();
        m_player.stop();
        m_hasMovie = true;
        m_player.setSource(QUrl::fromLocalFile(path));
        return m_hasMovie;
    }
    void clear() override
    {
        m_loadWatch.stop();
        m_player.stop();
        m_player.setSource(QUrl());
        m_hasMovie = false;
    }
    bool hasMovie() const override { return m_hasMovie; }
    void play() override
    {
        if (!m_hasMovie)
            return;
        if (!isLoaded(m_player.mediaStatus()))
            m_loadWatch.start();
        m_player.play();
    }
    void stop() override { m_player.stop(); }

private:
    static bool isLoaded(QMediaPlayer::MediaStatus status)
    {
        return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia ||
               status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::EndOfMedia;
    }

    // A file that looked like a movie but does not play: the player holds none.
    void giveUp()
    {
        m_loadWatch.stop();
        m_hasMovie = false;
        m_player.stop();
        if (onStopped)
            onStopped();
    }

    static constexpr int kLoadTimeoutMs = 5000;

    QObject m_context;
    QTimer m_loadWatch;
    QVideoWidget *m_widget;
    QMediaPlayer m_player;
    QAudioOutput *m_output = nullptr;
    bool m_hasMovie = false;
};

class MultimediaSounds : public SoundBackend
{
public:
    std::shared_ptr<Sound> open(const QString &path, SoundKind kind) override
    {
        const QUrl url = QUrl::fromLocalFile(path);
        if (kind == SoundKind::Effect)
            return std::make_shared<EffectSound>(url);
        return std::make_shared<MusicSound>(url);
    }
};

class MultimediaMovies : public MovieBackend
{
public:
    std::unique_ptr<MoviePlayer> createPlayer(QWidget *parent) override
    {
        return std::make_unique<QtMoviePlayer>(parent);
    }
};

} // namespace

} // namespace zelvo

// The module is never unloaded: the sounds and players it made live as long as the program.
extern "C" Q_DECL_EXPORT zelvo::MediaModule *zelvo_media_module()
{
    static zelvo::MultimediaSounds sounds;
    static zelvo::MultimediaMovies movies;
    static zelvo::MediaModule module{zelvo::kMediaModuleVersion, &sounds, &movies};
    return &module;
}
