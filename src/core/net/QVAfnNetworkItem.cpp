/*
 * Creates request items, sends their forms over the platform HTTP client and turns each answer
 * into one call of the success or failure block. Every sending maker fills an item through make,
 * registers it with the handler (showing the indicator when it is the only item), then posts. The
 * client's callbacks hold a shared_ptr to the item, which keeps it alive until finish or fail
 * runs. Both end in unregister, which removes the item and hides the indicator once no item is in
 * flight. Signed items keep "app", "class" and "sign" beside their parameters and merge them only
 * when params() is asked.
 */
#include "QVAfnNetworkItem.h"

#include "LogMask.h"
#include "QVAfnNetworkHandler.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/ProgressHud.h"
#include "platform/Settings.h"

#include <QBuffer>
#include <QUrl>

namespace {

QString shownUrl(const QString &url)
{
    // Drops any user name and password in the URL before the text reaches the log.
    return QUrl(url).toDisplayString(QUrl::RemoveUserInfo);
}

// Every action goes to the one endpoint: its text is parsed once, not on each post.
QUrl parsedUrl(const QString &url)
{
    thread_local QString lastText;
    thread_local QUrl lastUrl;
    // Only the last text is kept, and a different URL replaces it. A null text is parsed anew on
    // every call rather than matched against the cached one.
    if (url.isNull() || url != lastText) {
        lastText = url;
        lastUrl = QUrl(url);
    }
    return lastUrl;
}

QByteArray pngOf(const QImage &image)
{
    // Encodes in memory; the PNG bytes become the body of one multipart part.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

platform::HttpClient QVAfnNetworkItem::getHTTPManager()
{
    // A new client on each call, so nothing is shared between two requests.
    return platform::HttpClient();
}

void QVAfnNetworkItem::registerAndShowHUD(bool blocksTouches)
{
    QVAfnNetworkHandler &handler = QVAfnNetworkHandler::sharedInstance();
    // shared_from_this needs the item to be owned by a shared_ptr already, which make_shared in
    // the makers ensures. The handler's list now holds a second reference.
    handler.addItem(shared_from_this());
    // A request that joins others in flight shows nothing: the indicator, if any, is already up.
    if (m_showHUD && handler.networkItems().size() == 1)
        platform::ProgressHud::show(blocksTouches);
}

std::shared_ptr<QVAfnNetworkItem> QVAfnNetworkItem::make(int networkType, const QString &url,
                                                         const QVariantMap &params, QObject *delegate,
                                                         uint hashValue, bool showHUD,
                                                         SuccessBlock successBlock, FailureBlock failureBlock)
{
    // make_shared cannot reach a private constructor, so the public one takes a Passkey that only
    // members can build.
    auto item = std::make_shared<QVAfnNetworkItem>(Passkey());
    item->m_networkType = networkType;
    item->m_url = url;
    item->m_params = params;
    item->m_delegate = delegate;
    item->m_hashValue = hashValue;
    item->m_showHUD = showHUD;
    item->m_successBlock = std::move(successBlock);
    item->m_failureBlock = std::move(failureBlock);
    return item;
}

std::shared_ptr<QVAfnNetworkItem> QVAfnNetworkItem::initWithtype(int networkType, const QString &url,
                                                                 const QVariantMap &params, QObject *delegate,
                                                                 uint hashValue, bool showHUD,
                                                                 SuccessBlock successBlock,
                                                                 FailureBlock failureBlock)
{
    auto item = make(networkType, url, params, delegate, hashValue, showHUD, std::move(successBlock),
                     std::move(failureBlock));
    // Registered before posting, so the item is listed and the indicator is up before any callback
    // can remove it. Form posts pass true, so the indicator blocks touches.
    item->registerAndShowHUD(true);
    // Any other type is registered but never posted, so neither finish nor fail runs for it and it
    // stays listed.
    if (networkType == kPost)
        item->postForm(platform::HttpClient::encodeForm(params));
    return item;
}

std::shared_ptr<QVAfnNetworkItem>
QVAfnNetworkItem::initSigned(int networkType, const QString &url, const QVariantMap &params,
                             const QString &appName, const QString &className, const QString &sign,
                             QObject *delegate, uint hashValue, bool showHUD, SuccessBlock successBlock,
                             FailureBlock failureBlock)
{
    auto item = make(networkType, url, params, delegate, hashValue, showHUD, std::move(successBlock),
                     std::move(failureBlock));
    item->m_signed = true;
    item->m_app = appName;
    item->m_class = className;
    item->m_sign = sign;
    item->registerAndShowHUD(true);
    if (networkType == kPost) {
        // The three signed fields are handed to encodeForm beside the parameters instead of being
        // merged into a copy of them.
        item->postForm(platform::HttpClient::encodeForm(params, {{QStringLiteral("app"), appName},
                                                                 {QStringLiteral("class"), className},
                                                                 {QStringLiteral("sign"), sign}}));
    }
    return item;
}

void QVAfnNetworkItem::postForm(const QByteArray &body)
{
    // Each callback captures this shared_ptr, so the item lives until the client answers, even
    // after the handler has dropped it.
    auto item = shared_from_this();
    getHTTPManager().postEncoded(
        parsedUrl(m_url), body,
        [item](const QJsonDocument &json, const platform::HttpClient::Result &result) {
            // false marks a form post, which finish and fail log differently from an upload.
            item->finish(json, result, false);
        },
        [item](const platform::HttpClient::Result &result) { item->fail(result, false); });
}

QVariantMap QVAfnNetworkItem::params() const
{
    if (!m_signed)
        return m_params;
    // Inserted last, the signed fields win over caller values under the same keys, as in the form
    // that was sent.
    QVariantMap form = m_params;
    form.insert(QStringLiteral("app"), m_app);
    form.insert(QStringLiteral("class"), m_class);
    form.insert(QStringLiteral("sign"), m_sign);
    return form;
}

std::shared_ptr<QVAfnNetworkItem>
QVAfnNetworkItem::initUploadWithtype(int networkType, const QString &url, const QVariantMap &params,
                                     const QMap<QString, QImage> &images, QObject *delegate, uint hashValue,
                                     bool showHUD, ProgressBlock progressBlock, SuccessBlock successBlock,
                                     FailureBlock failureBlock)
{
    auto item = make(networkType, url, params, delegate, hashValue, showHUD, std::move(successBlock),
                     std::move(failureBlock));
    // Stored for the accessor only; it is not handed to the client.
    item->m_progressBlock = std::move(progressBlock);
    item->registerAndShowHUD(false);
    if (networkType == kPost) {
        QList<platform::HttpClient::FilePart> parts;
        // A QMap iterates in key order, so the parts follow the sorted field names.
        for (auto it = images.begin(); it != images.end(); ++it) {
            qCInfo(lcQelux).noquote() << QStringLiteral("图片上传nameKey: %1").arg(it.key());
            // The file name is the current time to the second, so parts built in the same second
            // share one name; the field name tells them apart.
            const QString fileName =
                platform::Clock::instance().currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
            parts.append({it.key(), fileName, QByteArrayLiteral("image/png"), pngOf(it.value())});
        }
        // Uploads parse the URL directly instead of going through the parsedUrl cache.
        getHTTPManager().postMultipart(
            QUrl(url), params, parts,
            [item](const QJsonDocument &json, const platform::HttpClient::Result &result) {
                item->finish(json, result, true);
            },
            [item](const platform::HttpClient::Result &result) { item->fail(result, true); });
    }
    return item;
}

std::shared_ptr<QVAfnNetworkItem> QVAfnNetworkItem::initDownloadWithtype(int networkType, const QString &url,
                                                                         QObject *delegate, uint hashValue,
                                                                         StartBlock startBlock,
                                                                         SuccessBlock successBlock,
                                                                         FailureBlock failureBlock)
{
    // Downloads were never built: the item keeps what identifies it and drops the blocks.
    Q_UNUSED(startBlock);
    Q_UNUSED(successBlock);
    Q_UNUSED(failureBlock);
    // Not built with make and not registered: the caller's shared_ptr is the only owner, so the
    // item is released when that pointer is dropped.
    auto item = std::make_shared<QVAfnNetworkItem>(Passkey());
    item->m_networkType = networkType;
    item->m_url = url;
    item->m_delegate = delegate;
    item->m_hashValue = hashValue;
    return item;
}

void QVAfnNetworkItem::finish(const QJsonDocument &json, const platform::HttpClient::Result &result,
                              bool upload)
{
    // The road hands screens an object; any other JSON is an answer the client cannot use.
    if (!json.isObject()) {
        // The result is copied so the client's other details stay and only the error text changes.
        platform::HttpClient::Result notObject = result;
        notObject.error = QStringLiteral("the answer is JSON but not an object");
        fail(notObject, upload);
        return;
    }
    const QJsonObject answer = json.object();
    // Uploads log the described answer twice, once as returned data and once as a finished upload.
    if (upload) {
        const QString shown = netlog::describe(answer);
        qCInfo(lcQelux).noquote() << QStringLiteral("返回数据:\n") + shown;
        qCInfo(lcQelux).noquote() << QStringLiteral("图片上传成功: ") + shown;
    } else if (lcQelux().isInfoEnabled()) {
        // Unsigned callers may have put "app" and "class" into their own parameters; those name
        // the request in the log, or the names stay empty.
        const QString app = m_signed ? m_app : m_params.value(QStringLiteral("app")).toString();
        const QString action = m_signed ? m_class : m_params.value(QStringLiteral("class")).toString();
        platform::logInfo(netlog::describeAnswer(app, action, answer, u"QVAfnNetWorkPOST 数据解析:\n"));
    }
    // The block runs while the item is still listed. A request the block starts joins a non-empty
    // list, so no second indicator is shown, and this item's unregister then leaves the indicator
    // up for the new request.
    if (m_successBlock)
        m_successBlock(answer);
    unregister();
}

void QVAfnNetworkItem::fail(const platform::HttpClient::Result &result, bool upload)
{
    const QString error = result.description();
    if (upload) {
        qCWarning(lcQelux).noquote() << QStringLiteral("返回数据内容:\nPOST ") + shownUrl(m_url);
        qCWarning(lcQelux).noquote() << QStringLiteral("图片上传失败: ") + error;
    } else {
        qCWarning(lcQelux).noquote()
            << QStringLiteral("网络请求接口url:\n%1\n访问错误 error:\n%2").arg(shownUrl(m_url), error);
    }
    if (m_failureBlock)
        m_failureBlock({error, result.mayHaveArrived});
    unregister();
}

void QVAfnNetworkItem::unregister()
{
    QVAfnNetworkHandler &handler = QVAfnNetworkHandler::sharedInstance();
    // removeItem returns early for an item already gone, yet the indicator check below still runs.
    handler.removeItem(shared_from_this());
    // The indicator is hidden when the list empties, whether or not this item asked for it.
    if (handler.networkItems().isEmpty())
        platform::ProgressHud::hide();
}

void QVAfnNetworkItem::reach()
{
    const QString host =
        platform::Settings::instance().value(QString::fromLatin1(platform::Settings::kReachabilityHost));
    // The status block ignores every change; monitoring is only started.
    platform::HttpClient::startMonitoring(host, [](bool) {});
}
