/*
 * Sound and movies come from a separately built library that is loaded on first use. mediaModule()
 * loads it once and keeps the result, success or failure, for the rest of the run. QtSoundBackend
 * checks that a file is a WAVE file before it touches the module. QtMovieBackend wraps the
 * module's player so that it only ever opens QuickTime files. Without the module it hands out a
 * player that holds nothing.
 */
#include "platform/media_win.h"

#include "platform/mediafiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>
#include <cstdio>

namespace zelvo {

namespace {

const QString kModuleFile = QStringLiteral("zelvo-media.so");

// Beside the program in the build tree; where it was installed otherwise.
QStringList moduleCandidates()
{
    const QDir program(QCoreApplication::applicationDirPath());
    // An absolute install folder stands as it is, and a relative one is taken from the program's
    // folder; cleanPath folds any ".." that results.
    return {program.filePath(kModuleFile),
            QDir::cleanPath(program.filePath(QStringLiteral(ZELVO_MEDIA_MODULE_DIR) + u'/' + kModuleFile))};
}

const MediaModule *loadModule()
{
    const QStringList candidates = moduleCandidates();
    QStringList errors;
    for (const QString &path : candidates) {
        // A missing candidate adds no error, so an empty list after the loop means no candidate
        // existed at all.
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: its sounds and players live as long as the program.
        auto *library = new QLibrary(path);
        using Entry = MediaModule *(*)();
        const auto entry = reinterpret_cast<Entry>(library->resolve("zelvo_media_module"));
        if (!entry) {
            errors << library->errorString();
            delete library;
            continue;
        }
        const MediaModule *module = entry();
        // The module must report the expected version and both backends; otherwise the next
        // candidate is tried.
        if (module && module->version == kMediaModuleVersion && module->sounds && module->movies)
            return module;
        errors << QStringLiteral("%1: another version").arg(path);
    }
    // Each candidate was missing, so the message lists every path that was looked in.
    if (errors.isEmpty())
        errors
            << QStringLiteral("%1 not found in %2").arg(kModuleFile, candidates.join(QStringLiteral(", ")));
    // This is printed once per run, because mediaModule() keeps the null result and never tries
    // again.
    std::fputs(QStringLiteral("zelvo: 音と動画は出ません / sound and movies are off: %1\n")
                   .arg(errors.join(QStringLiteral("; ")))
                   .toLocal8Bit()
                   .constData(),
               stderr);
    return nullptr;
}

// Without the module: a movie key finds no movie, as when the file is missing.
class NoMoviePlayer : public MoviePlayer
{
public:
    // The empty widget is owned through its Qt parent, so the player never deletes it.
    explicit NoMoviePlayer(QWidget *parent) : m_widget(new QWidget(parent)) {}
    QWidget *widget() override { return m_widget; }
    bool open(const QString &) override { return false; }
    void clear() override {}
    bool hasMovie() const override { return false; }
    void play() override {}
    void stop() override {}

private:
    QWidget *m_widget;
};

// The module's player, given QuickTime files only.
class CheckedMoviePlayer : public MoviePlayer
{
public:
    explicit CheckedMoviePlayer(std::unique_ptr<MoviePlayer> inner) : m_inner(std::move(inner))
    {
        // This reads the wrapper's onStopped when the movie stops, so a handler set after
        // construction is still reached.
        m_inner->onStopped = [this] {
            if (onStopped)
                onStopped();
        };
    }
    QWidget *widget() override { return m_inner->widget(); }
    bool open(const QString &path) override
    {
        if (isQuickTimeFile(path))
            return m_inner->open(path);
        // Clearing keeps open()'s contract: after a refused file, no earlier movie is still held.
        m_inner->clear();
        return false;
    }
    void clear() override { m_inner->clear(); }
    bool hasMovie() const override { return m_inner->hasMovie(); }
    void play() override { m_inner->play(); }
    void stop() override { m_inner->stop(); }

private:
    std::unique_ptr<MoviePlayer> m_inner;
};

} // namespace

const MediaModule *mediaModule()
{
    // A function-local static runs loadModule once, even with concurrent first calls, and caches a
    // failure too.
    static const MediaModule *const module = loadModule();
    return module;
}

std::shared_ptr<Sound> QtSoundBackend::open(const QString &path, SoundKind kind)
{
    // Checked here, so that a file that is no sound never loads the module.
    if (!QFileInfo(path).isFile() || !isWaveFile(path))
        return nullptr;
    const MediaModule *module = mediaModule();
    return module ? module->sounds->open(path, kind) : nullptr;
}

std::unique_ptr<MoviePlayer> QtMovieBackend::createPlayer(QWidget *parent)
{
    if (const MediaModule *module = mediaModule())
        return std::make_unique<CheckedMoviePlayer>(module->movies->createPlayer(parent));
    return std::make_unique<NoMoviePlayer>(parent);
}

} // namespace zelvo
