/*
 * Thin entry points that hand requests to the shared QVAfnNetworkHandler, each reading its server
 * address from platform::Settings at call time so that a changed setting applies to the next
 * request. Two calls post to the configured endpoint by app and class name, one posts to a fixed
 * advert path, and one uploads images with a progress callback; every call moves its callbacks
 * into the handler.
 */
#include "QVAfnNetworkAPI.h"

#include "QVAfnNetworkHandler.h"
#include "QVAfnNetworkItem.h"

#include "platform/Settings.h"

QString QVAfnNetworkAPI::endpoint()
{
    // The key text is built once, but the value is read again on every call.
    static const QString key = QString::fromLatin1(platform::Settings::kEndpoint);
    return platform::Settings::instance().value(key);
}

void QVAfnNetworkAPI::baseHomePageAdByAppName(const QString &appName, const QString &className,
                                              const QVariantMap &params, SuccessBlock successBlock,
                                              FailureBlock failureBlock, bool showHUD)
{
    // A POST of params to the endpoint, with appName and className passed along beside them.
    QVAfnNetworkHandler::sharedInstance().PHPConURL(endpoint(), appName, className, QVAfnNetworkItem::kPost,
                                                    params, nullptr, showHUD, std::move(successBlock),
                                                    std::move(failureBlock));
}

void QVAfnNetworkAPI::baseImagePageAdByAppName(const QString &appName, const QString &className,
                                               const QString &userID, const QMap<QString, QImage> &params,
                                               SuccessBlock successBlock, FailureBlock failureBlock,
                                               bool showHUD)
{
    QVAfnNetworkHandler::sharedInstance().PHPImageURL(endpoint(), appName, className, userID,
                                                      QVAfnNetworkItem::kPost, params, nullptr, showHUD,
                                                      std::move(successBlock), std::move(failureBlock));
}

void QVAfnNetworkAPI::findHomePageAdByAppName(const QString &appName, SuccessBlock successBlock,
                                              FailureBlock failureBlock, bool showHUD)
{
    // The app name plays no part, because the path is fixed.
    Q_UNUSED(appName);
    QString server =
        platform::Settings::instance().value(QString::fromLatin1(platform::Settings::kAdvertServer));
    // Trailing slashes are dropped so that joining the path gives a single slash: a setting ending
    // in two slashes loses both.
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    QVAfnNetworkHandler::sharedInstance().conURL(server + QStringLiteral("/kvrd/app/common/findHomePageAd"),
                                                 QVAfnNetworkItem::kPost, {}, nullptr, showHUD,
                                                 std::move(successBlock), std::move(failureBlock));
}

void QVAfnNetworkAPI::getModiyUserInfoByDictionary(const QVariantMap &dictionary,
                                                   const QMap<QString, QImage> &fileDictionary,
                                                   ProgressBlock progressBlock, SuccessBlock successBlock,
                                                   FailureBlock failureBlock, bool showHUD)
{
    const QString url =
        platform::Settings::instance().value(QString::fromLatin1(platform::Settings::kPrivateUploadUrl));
    // Unlike the advert server's address, this one is used exactly as stored, with no slashes
    // trimmed.
    QVAfnNetworkHandler::sharedInstance().conURL(url, QVAfnNetworkItem::kPost, dictionary, fileDictionary,
                                                 nullptr, showHUD, std::move(progressBlock),
                                                 std::move(successBlock), std::move(failureBlock));
}
