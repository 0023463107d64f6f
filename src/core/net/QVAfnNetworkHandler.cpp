/*
 * Builds signed and unsigned requests and keeps the one list of items in flight, with a count of
 * those that asked for the indicator. Each builder creates an item through a QVAfnNetworkItem
 * maker, which registers itself here through addItem and later leaves through removeItem; the
 * builder returns only the item's hash. Signatures are memoised per thread and per signing key.
 * Show and hide notifications go out when the count steps between 0 and 1. Cancelling an owner
 * only drops its items from the list.
 */
#include "QVAfnNetworkHandler.h"

#include "QVAfnNetworkItem.h"

#include "core/util/StringHelpers.h"
#include "platform/NotificationCenter.h"
#include "platform/Settings.h"

#include <QHash>

#include <utility>

QVAfnNetworkHandler &QVAfnNetworkHandler::sharedInstance()
{
    // Allocated on first use and never deleted, so the handler is never destroyed, not even at
    // exit.
    static QVAfnNetworkHandler *handler = new QVAfnNetworkHandler;
    return *handler;
}

QString QVAfnNetworkHandler::sign(const QString &appName, const QString &className)
{
    static const QString keyName = QString::fromLatin1(platform::Settings::kSigningKey);
    const QString key = platform::Settings::instance().value(keyName);
    // A screen signs the same few actions again and again: each signature is made once per key.
    constexpr qsizetype kMemoBound = 256;
    // The memo is per thread and is emptied when the signing key in the settings changes, so an
    // old signature is never reused under a new key. Once it holds 256 pairs, new pairs are still
    // signed on every call but are no longer stored.
    thread_local QString memoKey;
    thread_local QHash<std::pair<QString, QString>, QString> memo;
    if (key != memoKey) {
        memo.clear();
        memoKey = key;
    }
    const auto known = memo.constFind(std::pair(appName, className));
    if (known != memo.constEnd())
        return *known;
    // Example: module "Trend", action "GetVersion" and key K give the MD5 of "TrendGetVersion"
    // followed by K; the parameters take no part.
    const QString sign = util::md5(appName + className + key);
    if (memo.size() < kMemoBound)
        memo.insert(std::pair(appName, className), sign);
    return sign;
}

QVariantMap QVAfnNetworkHandler::signedForm(const QString &appName, const QString &className,
                                            const QVariantMap &params)
{
    // The three inserts below come after the copy, so they replace any caller value under "app",
    // "class" or "sign".
    QVariantMap form = params;
    form.insert(QStringLiteral("app"), appName);
    form.insert(QStringLiteral("class"), className);
    form.insert(QStringLiteral("sign"), sign(appName, className));
    return form;
}

uint QVAfnNetworkHandler::hashOf(const QObject *delegate)
{
    return delegate ? uint(qHash(static_cast<const void *>(delegate))) : 0;
}

uint QVAfnNetworkHandler::PHPConURL(const QString &url, const QString &appName, const QString &className,
                                    int networkType, const QVariantMap &params, QObject *delegate,
                                    bool showHUD, SuccessBlock successBlock, FailureBlock failureBlock)
{
    // Hash 0 is passed whatever the owner, so cancelForDelegate with a non-null owner never
    // matches a signed request.
    const auto item =
        QVAfnNetworkItem::initSigned(networkType, url, params, appName, className, sign(appName, className),
                                     delegate, 0, showHUD, std::move(successBlock), std::move(failureBlock));
    return item->hashValue();
}

uint QVAfnNetworkHandler::PHPImageURL(const QString &url, const QString &appName, const QString &className,
                                      const QString &userID, int networkType,
                                      const QMap<QString, QImage> &params, QObject *delegate, bool showHUD,
                                      SuccessBlock successBlock, FailureBlock failureBlock)
{
    // The upload's only text field is the user id; the signature still covers module and action
    // alone.
    const QVariantMap form = signedForm(appName, className, {{QStringLiteral("userid"), userID}});
    const auto item =
        QVAfnNetworkItem::initUploadWithtype(networkType, url, form, params, delegate, 0, showHUD, {},
                                             std::move(successBlock), std::move(failureBlock));
    return item->hashValue();
}

uint QVAfnNetworkHandler::conURL(const QString &url, int networkType, const QVariantMap &params,
                                 QObject *delegate, bool showHUD, SuccessBlock successBlock,
                                 FailureBlock failureBlock)
{
    // Unsigned requests carry their owner's hash, so cancelForDelegate can find them.
    const auto item =
        QVAfnNetworkItem::initWithtype(networkType, url, params, delegate, hashOf(delegate), showHUD,
                                       std::move(successBlock), std::move(failureBlock));
    return item->hashValue();
}

uint QVAfnNetworkHandler::conURL(const QString &url, int networkType, const QVariantMap &params,
                                 const QMap<QString, QImage> &images, QObject *delegate, bool showHUD,
                                 ProgressBlock progressBlock, SuccessBlock successBlock,
                                 FailureBlock failureBlock)
{
    const auto item = QVAfnNetworkItem::initUploadWithtype(
        networkType, url, params, images, delegate, hashOf(delegate), showHUD, std::move(progressBlock),
        std::move(successBlock), std::move(failureBlock));
    return item->hashValue();
}

uint QVAfnNetworkHandler::downloadURL(const QString &url, QObject *delegate, std::function<void()> startBlock,
                                      SuccessBlock successBlock, FailureBlock failureBlock)
{
    // Always type kPost. The maker neither registers nor sends this item, so it is released once
    // this returns and only its hash is left.
    const auto item = QVAfnNetworkItem::initDownloadWithtype(
        QVAfnNetworkItem::kPost, url, delegate, hashOf(delegate), std::move(startBlock),
        std::move(successBlock), std::move(failureBlock));
    return item->hashValue();
}

bool QVAfnNetworkHandler::cancelForDelegate(QObject *delegate)
{
    const uint hash = hashOf(delegate);
    bool found = false;
    // Iterates over a copy: removeItem edits m_networkItems and may post a notification whose
    // observers change it too.
    const ItemList items = m_networkItems;
    for (const auto &item : items) {
        if (item->hashValue() == hash) {
            // The transfer keeps running. When it ends, the item's unregister finds the item gone
            // and removeItem returns early, while its blocks still run.
            removeItem(item);
            found = true;
        }
    }
    return found;
}

void QVAfnNetworkHandler::addItem(const std::shared_ptr<QVAfnNetworkItem> &item)
{
    // Only items that asked for the indicator are counted. The show notification goes out on the
    // step from 0 to 1, before the item joins the list.
    if (item->showHUD() && ++m_showHUDReqCount == 1)
        platform::NotificationCenter::defaultCenter().post(QString::fromLatin1(kShowHUDNotification));
    m_networkItems.append(item);
}

void QVAfnNetworkHandler::removeItem(const std::shared_ptr<QVAfnNetworkItem> &item)
{
    const qsizetype index = m_networkItems.indexOf(item);
    // An item already removed, for example by cancelForDelegate, returns here, so the count is
    // never decremented twice for it.
    if (index < 0)
        return;
    // The > 0 test keeps the unsigned count from wrapping below 0.
    if (item->showHUD() && m_showHUDReqCount > 0 && --m_showHUDReqCount == 0) {
        platform::NotificationCenter::defaultCenter().post(QString::fromLatin1(kHideHUDNotification));
        // An observer may have changed the list meanwhile: the item is looked for again.
        m_networkItems.removeOne(item);
        return;
    }
    m_networkItems.removeAt(index);
}
