#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace platform {
class AlertView;
}

// One purchase in the store's payment queue.
struct PaymentTransaction
{
    enum class State { Purchasing, Purchased, Failed, Restored, Deferred };
    State state = State::Purchasing;
    QString productIdentifier;
    // For a restore: the product of the purchase it restores.
    QString originalProductIdentifier;
};

// In-app purchase of one product the caller names. There is no store on this machine: the device
// cannot make payments, so a purchase ends with the store's failure message. The rest of the flow
// (product answer, transactions, messages) is kept for a store that answers.
class StoreKitManager final : public QObject
{
    Q_OBJECT
public:
    using SuccessBlock =
        std::function<void(const PaymentTransaction &transaction, const QString &identifier)>;

    static StoreKitManager &sharedStoreKitManager();
    static bool canMakePayments() { return false; }

    void initStoreKit();
    bool isObservingPaymentQueue() const { return m_observing; }
    void purchaseItem(const QString &identifier);

    // The store's answers.
    void productsRequestDidReceiveResponse(const QStringList &products);
    void paymentQueueUpdatedTransactions(const QList<PaymentTransaction> &transactions);

    void completeTransaction(const PaymentTransaction &transaction);
    void restoreTransaction(const PaymentTransaction &transaction);
    void failedTransaction(const PaymentTransaction &transaction);
    void recordTransaction(const PaymentTransaction &transaction, const QString &identifier);

    void showLoadingHUDByMsg(const QString &msg);
    void hideLoadingHUD();
    void hideLoadingHUDByMsg(const QString &msg, double afterDelay);

    SuccessBlock storeKitSuccessBlock() const { return m_storeKitSuccessBlock; }
    void setStoreKitSuccessBlock(SuccessBlock block) { m_storeKitSuccessBlock = std::move(block); }
    platform::AlertView *loadingAlertView() const { return m_loadingAlertView.get(); }
    // What was added to and finished on the payment queue, by product.
    QStringList queuedPayments() const { return m_queued; }
    QStringList finishedTransactions() const { return m_finished; }

private:
    StoreKitManager() = default;
    SuccessBlock m_storeKitSuccessBlock;
    std::shared_ptr<platform::AlertView> m_loadingAlertView;
    bool m_observing = false;
    QStringList m_queued;
    QStringList m_finished;
};
