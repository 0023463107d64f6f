#pragma once

#include "QVAfnNetworkAPI.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QVAfnNetworkItem;

// Builds the signed forms and keeps the list of requests in flight. Main thread only.
//
// The signed form: the caller's parameters, then "app" (the module), "class" (the action) and "sign", the
// lower-case hex MD5 of module + action + signing key, written last so that they replace any caller value
// under those keys. The signature covers module and action only, never the parameters.
class QVAfnNetworkHandler final
{
public:
    using SuccessBlock = QVAfnNetworkAPI::SuccessBlock;
    using FailureBlock = QVAfnNetworkAPI::FailureBlock;
    using ProgressBlock = QVAfnNetworkAPI::ProgressBlock;
    using ItemList = QList<std::shared_ptr<QVAfnNetworkItem>>;

    static QVAfnNetworkHandler &sharedInstance();

    // Signs an action and sends it; returns the item's hashValue (0 without an owner).
    uint PHPConURL(const QString &url, const QString &appName, const QString &className, int networkType,
                   const QVariantMap &params, QObject *delegate, bool showHUD, SuccessBlock successBlock,
                   FailureBlock failureBlock);
    // Signs an upload ("app", "class", "userid", "sign") and sends it with the images.
    uint PHPImageURL(const QString &url, const QString &appName, const QString &className,
                     const QString &userID, int networkType, const QMap<QString, QImage> &params,
                     QObject *delegate, bool showHUD, SuccessBlock successBlock, FailureBlock failureBlock);

    // The unsigned twins of the two builders.
    uint conURL(const QString &url, int networkType, const QVariantMap &params, QObject *delegate,
                bool showHUD, SuccessBlock successBlock, FailureBlock failureBlock);
    uint conURL(const QString &url, int networkType, const QVariantMap &params,
                const QMap<QString, QImage> &images, QObject *delegate, bool showHUD,
                ProgressBlock progressBlock, SuccessBlock successBlock, FailureBlock failureBlock);
    // Creates an item that is neither registered nor sent.
    uint downloadURL(const QString &url, QObject *delegate, std::function<void()> startBlock,
                     SuccessBlock successBlock, FailureBlock failureBlock);
    // Unregisters every item of this owner; true when there was one. The transfers themselves go on.
    bool cancelForDelegate(QObject *delegate);

    void addItem(const std::shared_ptr<QVAfnNetworkItem> &item);
    void removeItem(const std::shared_ptr<QVAfnNetworkItem> &item);

    ItemList networkItems() const { return m_networkItems; }
    void setNetworkItems(const ItemList &items) { m_networkItems = items; }
    uint showHUDReqCount() const { return m_showHUDReqCount; }

    // The lower-case hex MD5 of module + action + the signing key in the settings.
    static QString sign(const QString &appName, const QString &className);
    // The caller's parameters with "app", "class" and "sign" set over them.
    static QVariantMap signedForm(const QString &appName, const QString &className,
                                  const QVariantMap &params);
    // The owner's hash, 0 without an owner.
    static uint hashOf(const QObject *delegate);

    // Posted when the count of items that asked for the indicator leaves 0, and when it returns to 0.
    static constexpr const char *kShowHUDNotification = "qv_afn_show_hud";
    static constexpr const char *kHideHUDNotification = "qv_afn_hide_hud";

private:
    QVAfnNetworkHandler() = default;
    ItemList m_networkItems;
    uint m_showHUDReqCount = 0;
};
