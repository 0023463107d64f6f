#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace platform {

// What the social-share kit reports when a post has ended; 200 is success.
struct ShareResponse
{
    int responseCode = 0;
};

// A post as it would have gone to WeChat or QQ.
struct SharePost
{
    QString platform; // "wxsession", "wxtimeline", "qq"
    QString title;
    QString text;
    QString url;
    QImage image;
};

// Stand-in for the social-share kit that serves WeChat and QQ. Neither app exists here: a post goes to an
// outbox that tests (and the log) read, and is answered with response code 200. The kit is configured at
// start-up with its application key and the two apps' credentials; the secret ones are never logged. It
// recognises the URLs the two apps hand back after a share by their schemes (the WeChat app id; "tencent"
// followed by the QQ app id) and answers false for every other URL.
class ShareKit final
{
public:
    static ShareKit &shared();

    static constexpr int kResponseSuccess = 200;
    // An unknown platform, or one the kit was given no credentials for.
    static constexpr int kResponseNotConfigured = 510;
    // A picture goes with a post with its shorter side at most this long, in pixels: more than a chat shows.
    static constexpr int kImageMaxSide = 1080;

    void setAppKey(const QString &appKey);
    bool hasAppKey() const { return !m_appKey.isEmpty(); }
    void openLog(bool on) { m_log = on; }
    bool isLogOn() const { return m_log; }
    void setWXAppId(const QString &appId, const QString &appSecret, const QString &url);
    void setQQWithAppId(const QString &appId, const QString &appKey, const QString &url);
    QString wechatAppId() const { return m_wechatAppId; }
    QString qqAppId() const { return m_qqAppId; }
    // The kit's own share interface is not shown here; the list is kept as it was given.
    void hideNotInstallPlatforms(const QStringList &platforms) { m_hidden = platforms; }
    QStringList hiddenPlatforms() const { return m_hidden; }

    // The content of the next posts: the general title, the links of the WeChat chat and moments
    // messages, and the title and link of the QQ message.
    void setShareTitle(const QString &title) { m_title = title; }
    void setWechatSessionUrl(const QString &url) { m_wechatSessionUrl = url; }
    void setWechatTimelineUrl(const QString &url) { m_wechatTimelineUrl = url; }
    void setQQTitle(const QString &title) { m_qqTitle = title; }
    void setQQUrl(const QString &url) { m_qqUrl = url; }

    // Posts to "wxsession", "wxtimeline" or "qq"; the completion runs on the clock's next turn, never
    // inside the call.
    void postShare(const QString &platform, const QString &text, const QImage &image,
                   std::function<void(const ShareResponse &)> completion);

    // A URL handed back to the application: true only for the two apps' schemes.
    bool handleOpenURL(const QUrl &url);

    QList<SharePost> outbox() const { return m_outbox; }
    QList<QUrl> handledURLs() const { return m_handled; }
    void clearOutbox();

private:
    ShareKit() = default;

    QString m_appKey;
    bool m_log = false;
    QString m_wechatAppId;
    QString m_wechatAppSecret;
    QString m_wechatUrl;
    QString m_qqAppId;
    QString m_qqAppKey;
    QString m_qqDefaultUrl;
    QStringList m_hidden;
    QString m_title;
    QString m_wechatSessionUrl;
    QString m_wechatTimelineUrl;
    QString m_qqTitle;
    QString m_qqUrl;
    QList<SharePost> m_outbox;
    QList<QUrl> m_handled;
};

} // namespace platform
