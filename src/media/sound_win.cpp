// Sound effects and background music.
#include "app/eventfiles.h"
#include "media/themefolder.h"
#include "stage/mainwin.h"

namespace zelvo {

namespace {

// msound(0) to msound(3), in their fixed roles: number spin, number hit, prize spin, prize hit.
const std::array<QString, 4> kEffectFiles{QStringLiteral("sound_s1.wav"), QStringLiteral("sound_s2.wav"),
                                          QStringLiteral("sound_k1.wav"), QStringLiteral("sound_k2.wav")};
const QString kMusicFile = QStringLiteral("music.wav");

} // namespace

void MainWin::SoundSet()
{
    const ThemeFolder folder = ThemeFolder::find(pf.folder, theme);
    if (folder.state() == ThemeFolder::State::Missing)
        return;

    for (size_t i = 0; i < kEffectFiles.size(); ++i) {
        std::shared_ptr<Sound> s;
        const QString own = folder.file(kEffectFiles[i]);
        if (!own.isEmpty())
            s = pf.sound->open(pf.folder.child(own), SoundKind::Effect);
        // A theme file that is no sound counts as missing: the default still sounds.
        if (!s && pf.folder.exists(eventfile::kDefaultSounds + u'/' + kEffectFiles[i]))
            s = pf.sound->open(pf.folder.child(eventfile::kDefaultSounds + u'/' + kEffectFiles[i]),
                               SoundKind::Effect);
        msound[i] = std::move(s);
    }

    if (msound[kMusic])
        msound[kMusic]->stop();
    // A theme without music has none: the last theme's music must not come back on the sound button.
    msound[kMusic].reset();
    const QString music = folder.file(kMusicFile);
    if (!music.isEmpty())
        msound[kMusic] = pf.sound->open(pf.folder.child(music), SoundKind::Music);
    if (sFlag)
        MusicStart();
}

void MainWin::MusicStart()
{
    // The music may have been loaded while sound was off: it gets its volume on every start.
    if (!msound[kMusic])
        return;
    msound[kMusic]->setVolume(sousa[20]);
    msound[kMusic]->loop();
}

void MainWin::SoundPlay(int index)
{
    if (index < 0 || index >= int(msound.size()) || !msound[index] || !sFlag)
        return;
    if (index == 0 || index == 2)
        msound[index]->loop();
    else if (index == 1 || index == 3)
        msound[index]->play();
}

void MainWin::SoundStop(int index)
{
    if (index >= 0 && index < int(msound.size()) && msound[index])
        msound[index]->stop();
}

void MainWin::soundBtn_Action()
{
    sFlag = !sFlag;
    soundBtn->setIcon(QIcon(
        QPixmap::fromImage(pictures.get(sFlag ? QStringLiteral("s_on.gif") : QStringLiteral("s_off.gif")))));
    if (sFlag)
        MusicStart();
    else if (msound[kMusic])
        msound[kMusic]->stop(); // effects run on: a spin sound ends when its draw stops it
}

} // namespace zelvo
