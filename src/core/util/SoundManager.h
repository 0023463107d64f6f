#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// Background music and sound effects. This build plays no audio: the players are silent stand-ins that
// keep what they were asked to play, so that the rules (music off, sounds off, a first piece then a loop)
// hold and can be seen. Files are "NAME.mp3" among the application's sounds (":/sounds").
class SoundManager final : public QObject
{
    Q_OBJECT
public:
    // One player: what it holds and how it plays.
    struct Player
    {
        QString name;
        int loops = 0; // -1: without end
        double volume = 1.0;
        bool playing = false;
    };

    static SoundManager &sharedSoundManager();

    QString musicName() const { return m_musicName; }
    void setMusicName(const QString &name);
    bool musicOff() const { return m_musicOff; }
    void setMusicOff(bool off);
    bool soundOff() const { return m_soundOff; }
    void setSoundOff(bool off) { m_soundOff = off; }

    void musicPlay();
    void musicPlayByName(const QString &name);
    void musicPlayFirst(const QString &first, const QString &thenLoop);
    void musicStop();
    void soundPlay(const QString &name);
    void soundLoopsPlay(const QString &name);
    void soundStop();
    void hackDelay();

    // The music player's end of a piece (a silent player never ends on its own).
    void audioPlayerDidFinishPlaying(bool successfully);

    std::optional<Player> musicPlayer() const { return m_musicPlayer; }
    std::optional<Player> soundPlayer() const { return m_soundPlayer; }
    QString musicNextLoopName() const { return m_musicNextLoopName; }
    // Every start, in order: "music NAME" or "sound NAME".
    QStringList played() const { return m_played; }

    static bool hasSoundFile(const QString &name);

private:
    SoundManager() = default;
    void startMusic(const QString &name, int loops);
    void startSound(const QString &name, int loops, double volume);

    QString m_musicName;
    bool m_musicOff = false;
    bool m_soundOff = false;
    std::optional<Player> m_musicPlayer;
    std::optional<Player> m_soundPlayer;
    QString m_musicNextLoopName;
    QStringList m_played;
};
