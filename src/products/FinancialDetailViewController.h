#pragma once

#include "core/util/ListSnapshot.h"
#include "ui/common/BaseViewController.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/MoneyGate.h"
#include "ui/common/ScreenRequest.h"

#include "platform/AlertView.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class FinancialViewController;
namespace platform {
struct Notification;
}

// One product: a header with the yield, the term, the sold share, its dates and redemption rule; three
// rows that open the description, safety and buyer pages; and for a product on sale a bar at the bottom
// to buy it ("立即投资") or, for a reservation product, to reserve an amount ("预约"). A logged-in user's
// account is checked first (card and trading password); the screen is built once that check passed.
//
// Buying and reserving run the buying rules: a logged-in user first; then, asking the purchase gate, a bound
// card and a set trading password; then for a new-user product that the user has never bought (asked
// again), for any other the broker-referral rule. What is missing is offered as a question whose "同意"
// opens the screen that removes the obstacle.
class FinancialDetailViewController final : public BaseViewController, public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    FinancialDetailViewController();
    ~FinancialDetailViewController() override;

    // The product kind "goods_pattern": "1" new-user, "3" reservation, anything else ordinary.
    QString judgeString() const { return m_judgeString; }
    void setJudgeString(const QString &value) { m_judgeString = value; }
    QString goodsID() const { return m_goodsID; }
    void setGoodsID(const QString &value) { m_goodsID = value; }
    // The bottom bar exists only for "1" (on sale).
    QString goodsStatus() const { return m_goodsStatus; }
    void setGoodsStatus(const QString &value) { m_goodsStatus = value; }
    QString goodsname() const { return m_goodsname; }
    void setGoodsname(const QString &value) { m_goodsname = value; }
    QString low_payStr() const { return m_low_payStr; }
    void setLow_payStr(const QString &value) { m_low_payStr = value; }
    QString increasing_pay() const { return m_increasing_pay; }
    void setIncreasing_pay(const QString &value) { m_increasing_pay = value; }
    // The product list that opened the detail, if any.
    std::weak_ptr<FinancialViewController> targat() const { return m_targat; }
    void setTargat(std::weak_ptr<FinancialViewController> list) { m_targat = std::move(list); }

    // The product record of the last detail answer; empty before it.
    QJsonObject dataDict() const { return m_dataDict; }
    QJsonObject conditionDict() const { return m_conditionDict; }
    void setConditionDict(const QJsonObject &value) { m_conditionDict = value; }

    platform::TableView *productDetailTable() const { return m_productDetailTable; }
    QWidget *tableHeader() const;
    QWidget *bottomView() const { return m_bottomView; }
    QLineEdit *investField() const { return m_investField; }
    QWidget *investButton() const { return m_investButton; }

    void initUI();
    void initData();
    QWidget *creatTableviewHeader();
    void creatBottomView();

    // The action of both bar buttons (tag 10 reserve, 11 invest): the buying rules run here.
    void showMessage(QObject *sender);
    // Asks the purchase gate for a tap, quietly; its answer runs the checks of the tapped road.
    void getConditons();
    // The investment checks on the last gate answer.
    void judgeConditions();
    // Opens the order confirmation.
    void invest();
    // The questions: no title, the message, "取消" and "同意"; the tag says what "同意" opens.
    void showAlertWithTag(int tag, const QString &message);
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;

    // The question tags.
    static constexpr int kLoginQuestion = 100;
    static constexpr int kCardQuestion = kit::kNoCardTag;
    static constexpr int kPayPasswordQuestion = kit::kNoTradingPasswordTag;
    static constexpr int kBrokerQuestion = 103;

    // The broker-referral rule on a gate answer: a broker, a broker's referral, or a referrer of another
    // kind.
    static bool mayBuyByReferral(const QJsonObject &condition);

    void mykeyBoardWillShow(const platform::Notification &notification);
    void keyBoardWillHide(const platform::Notification &notification);

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView,
                                 const platform::IndexPath &indexPath) override;

    // The reservation variant and the new-user variant lay the header out their own ways.
    static constexpr double kReservationHeaderHeight = 197;
    static constexpr double kNewUserHeaderHeight = 223;
    static constexpr double kHeaderHeight = 263;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    enum class Road { Invest, Reserve };

    void gateAnswered(const QJsonObject &answer);
    void tapGateAnswered(const QJsonObject &answer);
    void tapGateEnded();
    void reserve();
    void reserved(const QJsonObject &answer);
    // The reservation's answer was lost: the current investments tell whether it was booked.
    kit::LostAnswer::Verdict reservationVerdict(const QJsonObject &truth) const;
    void newUserRechecked(const QJsonObject &answer);
    void loggedIn();
    void loginGateAnswered(const QJsonObject &answer);
    void pushOnRoot(std::shared_ptr<platform::ViewController> screen);
    void detailLoaded(const QJsonObject &answer);
    // A detail answer with the product has come.
    bool productLoaded() const;
    void applyEconMan();
    void fillContent();
    void moveBottomBar(double y);

    QString m_judgeString;
    QString m_goodsID;
    QString m_goodsStatus;
    QString m_goodsname;
    QString m_low_payStr;
    QString m_increasing_pay;
    std::weak_ptr<FinancialViewController> m_targat;

    QJsonObject m_dataDict;
    QJsonObject m_conditionDict;
    QStringList m_titleArray;
    QStringList m_contentArray;
    QStringList m_imageArray;
    QStringList m_tableTitleArray;
    QStringList m_detailTitleArray;

    QPointer<platform::TableView> m_productDetailTable;
    QPointer<QWidget> m_bottomView;
    QPointer<QLineEdit> m_investField;
    QPointer<QWidget> m_investButton;

    // The road of the tap whose gate answer is awaited, the button that stays disabled until then, and
    // the reserved amount as it passed the checks.
    Road m_road = Road::Invest;
    QPointer<QWidget> m_tappedButton;
    QString m_reserveMoney;
    // The booking's fields, and the current investments before it.
    QVariantMap m_booking;
    ListSnapshot m_investmentsBefore{QStringLiteral("order_no")};
    // A bar button was tapped before the product came: the tap goes on when it comes.
    bool m_tapWaitsForProduct = false;
    QPointer<QWidget> m_waitingButton;

    ScreenRequest m_gate{this, QStringLiteral("Goods"), QStringLiteral("ConfirmInvestment"),
                         &FinancialDetailViewController::gateAnswered};
    ScreenRequest m_detail{this, QStringLiteral("Goods"), QStringLiteral("GetGoodsDetail"),
                           &FinancialDetailViewController::detailLoaded};
    ScreenRequest m_tapGate{this, QStringLiteral("Goods"), QStringLiteral("ConfirmInvestment"),
                            &FinancialDetailViewController::tapGateAnswered};
    ScreenRequest m_newUserRecheck{this, QStringLiteral("Goods"), QStringLiteral("ConfirmInvestment"),
                                   &FinancialDetailViewController::newUserRechecked};
    ScreenRequest m_loginGate{this, QStringLiteral("Goods"), QStringLiteral("ConfirmInvestment"),
                              &FinancialDetailViewController::loginGateAnswered};
    ScreenRequest m_reserve{this, QStringLiteral("Order"), QStringLiteral("MakeOrder"),
                            &FinancialDetailViewController::reserved};
    kit::LostAnswer m_outcome{this};
};
