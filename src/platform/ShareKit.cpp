/*
 * Keeps the share credentials and content given at start-up and records each post to a configured
 * platform in an outbox instead of sending it. The result goes to a completion queued on the
 * clock. The WeChat and QQ app ids do double duty: a post is accepted only when its platform's id
 * is set, and handleOpenURL() matches returned URLs against schemes built from the same ids.
 * Setters log secrets only as present or missing, and only when the log is on.
 */
#include "ShareKit.h"

#include "Clock.h"
#include "Log.h"

namespace platform {

namespace {
const QString kWechatSession = QStringLiteral("wxsession");
const QString kWechatTimeline = QStringLiteral("wxtimeline");
const QString kQQ = QStringLiteral("qq");
} // namespace

ShareKit &ShareKit::shared()
{
    static ShareKit kit;
    return kit;
}

void ShareKit::setAppKey(const QString &appKey)
{
    m_appKey = appKey;
    if (m_log)
        qCInfo(lcQelux) << "share kit: application key" << (appKey.isEmpty() ? "missing" : "(set)");
}

void ShareKit::setWXAppId(const QString &appId, const QString &appSecret, const QString &url)
{
    m_wechatAppId = appId;
    m_wechatAppSecret = appSecret;
    m_wechatUrl = url;
    if (m_log)
        qCInfo(lcQelux) << "share kit: WeChat app id" << appId << "secret"
                        << (appSecret.isEmpty() ? "missing" : "(set)");
}

void ShareKit::setQQWithAppId(const QString &appId, const QString &appKey, const QString &url)
{
    m_qqAppId = appId;
    m_qqAppKey = appKey;
    m_qqDefaultUrl = url;
    if (m_log)
        qCInfo(lcQelux) << "share kit: QQ app id" << appId << "key"
                        << (appKey.isEmpty() ? "missing" : "(set)") << "page" << url;
}

void ShareKit::postShare(const QString &platform, const QString &text, const QImage &image,
                         std::function<void(const ShareResponse &)> completion)
{
    SharePost post;
    post.platform = platform;
    post.text = text;
    post.image = image;
    bool configured = false;
    // The title and link come from the per-platform fields when set, else from the general title
    // or the link given with the credentials; an unknown platform leaves configured false.
    if (platform == kWechatSession || platform == kWechatTimeline) {
        configured = !m_wechatAppId.isEmpty();
        post.title = m_title;
        const QString link = platform == kWechatSession ? m_wechatSessionUrl : m_wechatTimelineUrl;
        post.url = link.isEmpty() ? m_wechatUrl : link;
    } else if (platform == kQQ) {
        configured = !m_qqAppId.isEmpty();
        post.title = m_qqTitle.isEmpty() ? m_title : m_qqTitle;
        post.url = m_qqUrl.isEmpty() ? m_qqDefaultUrl : m_qqUrl;
    }

    ShareResponse response;
    if (configured) {
        // A post is recorded only here; a refused one never reaches the outbox.
        m_outbox << post;
        response.responseCode = kResponseSuccess;
        if (m_log)
            qCInfo(lcQelux).noquote() << "share kit: posted to" << platform << "title" << post.title << "link"
                                      << post.url << "image" << post.image.size();
    } else {
        response.responseCode = kResponseNotConfigured;
        qCWarning(lcQelux) << "share kit: cannot post to" << platform;
    }
    if (completion)
        callAfter(0, nullptr, [completion, response] { completion(response); });
}

bool ShareKit::handleOpenURL(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    bool ours = false;
    if (!scheme.isEmpty()) {
        // The scheme was lowered above, so the app id matches in any case.
        if (!m_wechatAppId.isEmpty() && scheme == m_wechatAppId.toLower())
            ours = true;
        if (!m_qqAppId.isEmpty()) {
            bool isNumber = false;
            const qulonglong qqNumber = m_qqAppId.toULongLong(&isNumber);
            // A numeric QQ id also matches as "qq" followed by the id in lowercase hex, padded to
            // eight digits: id 255 gives "qq000000ff".
            if (scheme == QStringLiteral("tencent") + m_qqAppId.toLower())
                ours = true;
            else if (isNumber && scheme == QStringLiteral("qq%1").arg(qqNumber, 8, 16, QLatin1Char('0')))
                ours = true;
        }
    }
    if (ours) {
        m_handled << url;
        // The URL itself may carry the apps' tokens; its scheme tells enough.
        if (m_log)
            qCInfo(lcQelux) << "share kit: back from" << scheme;
    }
    return ours;
}

void ShareKit::clearOutbox()
{
    m_outbox.clear();
    m_handled.clear();
}

} // namespace platform
