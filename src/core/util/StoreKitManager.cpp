/*
 * Runs an in-app purchase as a chain of steps, each logged with its number: purchaseItem checks
 * whether payments are possible, productsRequestDidReceiveResponse queues the first product, and
 * paymentQueueUpdatedTransactions sends each transaction to complete, restore or failure handling.
 * A loading alert is held throughout. Every result replaces it with a message that a timer removes
 * after two seconds, unless a newer message replaced it first. A success calls the block the
 * caller set, with the product identifier that applies.
 */
#include "StoreKitManager.h"

#include "platform/AlertView.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
constexpr double kMessageSeconds = 2.0;
} // namespace

StoreKitManager &StoreKitManager::sharedStoreKitManager()
{
    static StoreKitManager *manager = new StoreKitManager;
    return *manager;
}

void StoreKitManager::initStoreKit()
{
    // Only sets the flag that isObservingPaymentQueue reports.
    m_observing = true;
}

void StoreKitManager::purchaseItem(const QString &identifier)
{
    qCInfo(lcQelux).noquote() << "1. 访问商店:" << identifier;
    showLoadingHUDByMsg(QStringLiteral("访问商店..."));
    // canMakePayments always returns false, so every call ends here, replacing the loading alert
    // with the failure message for two seconds.
    if (!canMakePayments()) {
        qCInfo(lcQelux) << "2. 设备不能付款";
        hideLoadingHUDByMsg(QStringLiteral("商店访问失败，请重试..."), kMessageSeconds);
        return;
    }
    qCInfo(lcQelux).noquote() << "2. 请求商品:" << identifier;
}

void StoreKitManager::productsRequestDidReceiveResponse(const QStringList &products)
{
    // An empty answer shows the failure message; otherwise only the first product is queued and
    // any others are ignored.
    if (products.isEmpty()) {
        qCInfo(lcQelux) << "3. 没有商品";
        hideLoadingHUDByMsg(QStringLiteral("购买失败，请重试..."), kMessageSeconds);
        return;
    }
    qCInfo(lcQelux).noquote() << "3. 加入付款队列:" << products.first();
    hideLoadingHUD();
    m_queued << products.first();
}

void StoreKitManager::paymentQueueUpdatedTransactions(const QList<PaymentTransaction> &transactions)
{
    for (const PaymentTransaction &transaction : transactions) {
        switch (transaction.state) {
        case PaymentTransaction::State::Purchased:
            completeTransaction(transaction);
            break;
        case PaymentTransaction::State::Failed:
            failedTransaction(transaction);
            break;
        case PaymentTransaction::State::Restored:
            restoreTransaction(transaction);
            break;
        // Purchasing and Deferred transactions are left as they are.
        default:
            break;
        }
    }
}

void StoreKitManager::completeTransaction(const PaymentTransaction &transaction)
{
    qCInfo(lcQelux).noquote() << "4. 购买完成:" << transaction.productIdentifier;
    recordTransaction(transaction, transaction.productIdentifier);
    m_finished << transaction.productIdentifier;
}

void StoreKitManager::restoreTransaction(const PaymentTransaction &transaction)
{
    qCInfo(lcQelux).noquote() << "4. 恢复购买:" << transaction.originalProductIdentifier;
    // The success block receives the original purchase's product, while the finished list records
    // the restoring transaction's own product.
    recordTransaction(transaction, transaction.originalProductIdentifier);
    m_finished << transaction.productIdentifier;
}

void StoreKitManager::failedTransaction(const PaymentTransaction &transaction)
{
    qCInfo(lcQelux).noquote() << "4. 购买失败:" << transaction.productIdentifier;
    hideLoadingHUDByMsg(QStringLiteral("购买失败，请重试..."), kMessageSeconds);
    m_finished << transaction.productIdentifier;
}

void StoreKitManager::recordTransaction(const PaymentTransaction &transaction, const QString &identifier)
{
    // The message is shown before the block runs; with no block set, only the message appears.
    hideLoadingHUDByMsg(QStringLiteral("恭喜，您已成功购买"), kMessageSeconds);
    if (m_storeKitSuccessBlock)
        m_storeKitSuccessBlock(transaction, identifier);
}

void StoreKitManager::showLoadingHUDByMsg(const QString &msg)
{
    // The held alert is replaced by a new one showing msg.
    m_loadingAlertView = platform::AlertView::create(QString(), msg, {}, QString());
    m_loadingAlertView->show();
}

void StoreKitManager::hideLoadingHUD()
{
    if (m_loadingAlertView) {
        m_loadingAlertView->dismiss();
        m_loadingAlertView.reset();
    }
}

void StoreKitManager::hideLoadingHUDByMsg(const QString &msg, double afterDelay)
{
    hideLoadingHUD();
    showLoadingHUDByMsg(msg);
    // A weak pointer lets the timer tell whether this alert is still the held one without keeping
    // it alive. Example: a message at t=0 and another at t=1; at t=2 the first timer finds a
    // different alert and leaves it, and the second timer hides it at t=3.
    std::weak_ptr<platform::AlertView> shown = m_loadingAlertView;
    platform::callAfter(qint64(afterDelay * 1000), this, [this, shown] {
        // Only the message shown then goes; a newer one stays its own time.
        if (auto alert = shown.lock(); alert && alert == m_loadingAlertView)
            hideLoadingHUD();
    });
}
