#pragma once

#include "ScreenRequest.h"
#include "shareView.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <functional>

class QImage;
class QWidget;

namespace platform {
class ViewController;
}

namespace kit {

// The invitation a user shares from a screen: the texts come from the server ("Cas" "GetShare"), the share
// panel opens over a dimming picture, a choice posts through the share kit with the picture fetched at that
// moment, and a post that went closes the panel. The screen keeps one as a member, is the panel's delegate
// and hands its choices on; "手机短信" is the screen's own step.
class InvitationShare final
{
public:
    // How the panel comes and goes: in its place at once with the tab bar, or sliding, the bar with it.
    enum class Motion { AtOnce, Slide };

    // The picture is read for at most this long and this many bytes, from a 200 answer only; the post then
    // goes without it.
    static constexpr qint64 kPictureTimeoutMs = 15000;
    static constexpr qint64 kPictureMaxBytes = 5 * 1024 * 1024;

    InvitationShare(platform::ViewController *screen, shareDelegate *delegate, Motion motion,
                    std::function<void()> openSms);
    ~InvitationShare();

    InvitationShare(const InvitationShare &) = delete;
    InvitationShare &operator=(const InvitationShare &) = delete;

    // Asks for the invitation; its answer opens the panel.
    void request();
    // The panel's choice, "0" to "3".
    void choose(const QString &index);
    // Takes the panel down and the dimming away; the tab bar comes back.
    void close();

    bool isOpen() const { return m_dimming != nullptr; }
    // True while a post waits for its picture.
    bool isPosting() const { return m_pictureTransfer != 0; }

    QString title() const { return m_title; }
    QString content() const { return m_content; }
    QString pictureAddress() const { return m_pictureAddress; }
    QString link() const { return m_link; }
    shareView *panel() const { return m_panel; }
    QWidget *dimming() const { return m_dimming; }

private:
    void loaded(const QJsonObject &answer);
    void open();
    void post(const QString &platformName);
    void postWithPicture(const QString &platformName, const QImage &picture);
    void posted(const QString &platformName, int responseCode);
    // The panel is open on the screen the user sees: only then does a post's answer act on it.
    bool isInFront() const;
    std::weak_ptr<const void> lifetime() const;

    platform::ViewController *m_screen;
    shareDelegate *m_delegate;
    Motion m_motion;
    std::function<void()> m_openSms;

    QString m_title;
    QString m_content;
    QString m_pictureAddress;
    QString m_link;
    QPointer<shareView> m_panel;
    QPointer<QWidget> m_dimming;
    quint64 m_pictureTransfer = 0;

    ScreenRequest m_request;
};

} // namespace kit
