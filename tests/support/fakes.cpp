/*
 * Fake platform pieces that answer at once and record what they were asked. Every fake sound
 * writes into its backend's single log, so the order of calls across all sounds is kept in one
 * list. The movie player holds at most one movie path and calls onStopped when playback ends or is
 * stopped while playing. The dialogs take scripted answers front first and keep the text of each
 * request.
 */
#include "support/fakes.h"

#include <QFileInfo>

namespace zelvo::test {

void FakeSound::play()
{
    m_playing = true;
    m_looping = false;
    // The sound logs through its backend pointer, so the backend has to be alive whenever the
    // sound is used.
    m_backend->log.append(QStringLiteral("play ") + m_name);
}

void FakeSound::loop()
{
    m_playing = true;
    m_looping = true;
    m_backend->log.append(QStringLiteral("loop ") + m_name);
}

void FakeSound::stop()
{
    m_playing = false;
    m_looping = false;
    m_backend->log.append(QStringLiteral("stop ") + m_name);
}

void FakeSound::setVolume(int volume)
{
    m_volume = volume;
    m_backend->log.append(QStringLiteral("volume %1 %2").arg(m_name).arg(volume));
}

QString FakeSoundBackend::relative(const QString &path) const
{
    QString p = path;
    // Example: root "/tmp/x" and path "/tmp/x/theme/a.wav" give "/theme/a.wav", then the loop
    // drops the slash, leaving "theme/a.wav".
    if (!root.isEmpty() && p.startsWith(root))
        p = p.mid(root.size());
    while (p.startsWith(u'/'))
        p.remove(0, 1);
    return p;
}

std::shared_ptr<Sound> FakeSoundBackend::open(const QString &path, SoundKind)
{
    const QFileInfo info(path);
    // Folders fail isFile() too, so they open as nothing, like missing files and names listed in
    // undecodable.
    if (!info.isFile() || undecodable.contains(info.fileName()))
        return nullptr;
    auto sound = std::make_shared<FakeSound>(this, relative(path));
    opened.append(sound);
    return sound;
}

std::shared_ptr<FakeSound> FakeSoundBackend::find(const QString &pathEnd) const
{
    // Searched from the back, so a path opened twice yields the newer sound.
    for (auto it = opened.crbegin(); it != opened.crend(); ++it) {
        if ((*it)->name().endsWith(pathEnd))
            return *it;
    }
    return nullptr;
}

FakeMoviePlayer::FakeMoviePlayer(QWidget *parent) : m_widget(new QWidget(parent)) {}

bool FakeMoviePlayer::open(const QString &path)
{
    log.append(QStringLiteral("open ") + QFileInfo(path).fileName());
    // A missing file also clears any earlier movie, so hasMovie() turns false and play() does
    // nothing.
    m_movie = QFileInfo(path).isFile() ? path : QString();
    m_playing = false;
    return !m_movie.isEmpty();
}

void FakeMoviePlayer::play()
{
    if (m_movie.isEmpty())
        return;
    m_playing = true;
    log.append(QStringLiteral("play ") + QFileInfo(m_movie).fileName());
}

void FakeMoviePlayer::stop()
{
    log.append(QStringLiteral("stop"));
    // onStopped runs only if something was playing, so stopping twice notifies once.
    const bool was = m_playing;
    m_playing = false;
    if (was && onStopped)
        onStopped();
}

void FakeMoviePlayer::reachEnd()
{
    // Ending an idle player does nothing, so a stop followed by an end notifies only once.
    if (!m_playing)
        return;
    m_playing = false;
    log.append(QStringLiteral("end"));
    if (onStopped)
        onStopped();
}

std::unique_ptr<MoviePlayer> FakeMovieBackend::createPlayer(QWidget *parent)
{
    auto player = std::make_unique<FakeMoviePlayer>(parent);
    // last is only a view; the caller owns the player it points at.
    last = player.get();
    return player;
}

bool RecordingDialogs::question(QWidget *, const QString &text)
{
    questions.append(text);
    return answers.isEmpty() ? false : answers.takeFirst();
}

std::optional<QString> RecordingDialogs::chooseFolder(QWidget *, const QString &initial,
                                                      const QString &prompt)
{
    // Logged as the prompt, a space, then the starting folder.
    folderRequests.append(prompt + u' ' + initial);
    if (folders.isEmpty())
        return std::nullopt;
    return folders.takeFirst();
}

std::optional<QColor> RecordingDialogs::chooseColour(QWidget *, const QColor &initial, const QString &prompt)
{
    pickers.append(prompt + u' ' + initial.name());
    const QColor chosen = colours.isEmpty() ? QColor() : colours.takeFirst();
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

} // namespace zelvo::test
