/*
 * Keeps one music player and one sound player as plain records and logs each start. Music obeys
 * the music-off switch and can play a first piece once, then loop a second when
 * audioPlayerDidFinishPlaying reports success. Sounds obey the sound-off switch and need an
 * existing file. Each start stops the player of its kind first.
 */
#include "SoundManager.h"

#include "platform/Log.h"

#include <QFile>

namespace {
constexpr double kVolume = 0.8;
} // namespace

SoundManager &SoundManager::sharedSoundManager()
{
    // Made on first use and never destroyed, so the reference stays valid until the process ends.
    static SoundManager *manager = new SoundManager;
    return *manager;
}

bool SoundManager::hasSoundFile(const QString &name)
{
    // An empty name is never a file.
    return !name.isEmpty() && QFile::exists(QStringLiteral(":/sounds/%1.mp3").arg(name));
}

void SoundManager::setMusicName(const QString &name)
{
    m_musicName = name;
    // Only a null name stops the music; an empty but non-null name goes to musicPlay and gives a
    // player holding a name with no file.
    if (name.isNull())
        musicStop();
    else
        musicPlay();
}

void SoundManager::setMusicOff(bool off)
{
    m_musicOff = off;
    if (off)
        musicStop();
    else
        musicPlay();
}

void SoundManager::startMusic(const QString &name, int loops)
{
    // A missing file gives a player that plays nothing.
    m_musicPlayer = Player{name, loops, kVolume, hasSoundFile(name)};
    m_played << QStringLiteral("music ") + name;
}

void SoundManager::musicPlay()
{
    musicPlayByName(m_musicName);
}

void SoundManager::musicPlayByName(const QString &name)
{
    // The old player goes even when music is off, so turning music off leaves no player.
    musicStop();
    if (m_musicOff)
        return;
    startMusic(name, -1);
}

void SoundManager::musicPlayFirst(const QString &first, const QString &thenLoop)
{
    musicStop();
    if (m_musicOff)
        return;
    startMusic(first, 0);
    // Loops 0 plays the first piece once; audioPlayerDidFinishPlaying then starts thenLoop with
    // endless loops.
    m_musicNextLoopName = thenLoop;
}

void SoundManager::audioPlayerDidFinishPlaying(bool successfully)
{
    if (m_musicPlayer)
        m_musicPlayer->playing = false;
    // After a failed piece or with music off, the next name stays kept.
    if (!successfully || m_musicOff || m_musicNextLoopName.isEmpty())
        return;
    const QString next = m_musicNextLoopName;
    // Cleared before the new start so the loop piece does not queue itself again.
    m_musicNextLoopName.clear();
    musicPlayByName(next);
}

void SoundManager::musicStop()
{
    m_musicPlayer.reset();
}

void SoundManager::startSound(const QString &name, int loops, double volume)
{
    soundStop();
    if (m_soundOff)
        return;
    // A missing sound file only logs a warning and leaves no sound player.
    if (!hasSoundFile(name)) {
        qCWarning(lcQelux).noquote() << QStringLiteral("！！！有声音文件名写错了：%1").arg(name);
        return;
    }
    m_soundPlayer = Player{name, loops, volume, true};
    m_played << QStringLiteral("sound ") + name;
}

void SoundManager::soundPlay(const QString &name)
{
    // Plays once at full volume, while soundLoopsPlay loops without end at the lower kVolume.
    startSound(name, 0, 1.0);
}

void SoundManager::soundLoopsPlay(const QString &name)
{
    startSound(name, -1, kVolume);
}

void SoundManager::soundStop()
{
    m_soundPlayer.reset();
}

void SoundManager::hackDelay()
{
    soundStop();
    // Loaded but not started, so that a later start has no delay.
    m_soundPlayer = Player{QStringLiteral("bgmusic"), 0, 1.0, false};
}
