// Draws the form screens and the purchase road at every phone size into the gallery folder
// ($QELUX_GALLERY_DIR, else screens/ beside the program): the account's forms, the top-up and the
// withdrawal, the order confirmation, the payments and the screens around them, against a scripted server;
// first, the home screen the launch shows.
// Run by scripts/gallery.
#include "support/DemoRecords.h"
#include "support/DeviceRows.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/ContactViewController.h"
#include "account/ForgetPassWordViewController.h"
#include "account/ModifyLoginPassword.h"
#include "account/ModifyReferenceVC.h"
#include "account/ModifyTradingPassword.h"
#include "account/NewTradingPasswordViewController.h"
#include "account/RegisterTWOViewController.h"
#include "account/RegisterViewController.h"
#include "account/SetTableViewController.h"
#include "account/ShezhiJiaoyiViewController.h"
#include "funds/DepositViewController.h"
#include "funds/PayViewController.h"
#include "funds/RechargeViewController.h"
#include "funds/VerifyViewController.h"
#include "products/EnsureViewController.h"
#include "products/NotarizeViewController.h"
#include "products/PayResultViewController.h"
#include "products/VoucherViewController.h"

#include "platform/NavigationController.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using testsupport::kCas;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

// A demo product with id "0", overridden with a name and goods_type "1"; the order confirmation is
// given it.
QJsonObject product()
{
    return demo::product(QStringLiteral("0"), {{QStringLiteral("goods_name"), QStringLiteral("稳盈宝 90天")},
                                               {QStringLiteral("goods_type"), QStringLiteral("1")}});
}

// The one bank card MyBankcard answers with, complete with logo link, phone and quota text.
QJsonObject card()
{
    return {{QStringLiteral("bank_name"), QStringLiteral("招商银行")},
            {QStringLiteral("bank_no"), QStringLiteral("1234")},
            {QStringLiteral("link"), QStringLiteral("/logo/cmb.png")},
            {QStringLiteral("phonebankcard"), QStringLiteral("13912345678")},
            {QStringLiteral("quota"), QStringLiteral("单笔5万，单日5万")}};
}

// A voucher row with the given id and amounts and a fixed validity range; the same rows feed both
// voucher calls.
QJsonObject voucher(const QString &id, double money, double useMoney)
{
    return {{QStringLiteral("voucher_id"), id},
            {QStringLiteral("voucher_money"), money},
            {QStringLiteral("use_money"), useMoney},
            {QStringLiteral("start_time"), QStringLiteral("2015-07-01")},
            {QStringLiteral("end_time"), QStringLiteral("2015-12-31")},
            {QStringLiteral("valid_data"), QStringLiteral("2015-07-01至2015-12-31")}};
}

} // namespace

class gallery_FormScreens : public testsupport::ScreenTest
{
    Q_OBJECT

    void show(const QString &name, std::shared_ptr<platform::ViewController> screen)
    {
        // Pushed without animation, so the picture shows the finished screen.
        push(std::move(screen), false);
        QVERIFY(galleryShot(name));
        // An alert the screen raised would cover the next one.
        for (int i = 0; i < 3 && UiDriver::alert(); ++i) {
            UiDriver::tapAlertButton(0);
            settle();
        }
        // Back to the root after each screen, so every screen starts from the same stack.
        rootNavigation()->popToRootViewController(false);
        settle();
    }

private Q_SLOTS:
    void screens_data() { testsupport::addDeviceRows(testsupport::kPhones); }

    // Answers shared by several screens are scripted before launch: the card, the balance of
    // "1280.50", and the vouchers.
    void screens()
    {
        QFETCH(QString, device);
        QVERIFY(useDevice(device));
        server().answer(kCas, QStringLiteral("MyBankcard"), ScriptedAnswer::ok(QJsonArray{card()}));
        server().answer(
            kCas, QStringLiteral("GetUserMoneyDetail"),
            ScriptedAnswer::ok(QJsonObject{{QStringLiteral("asset"), QStringLiteral("1280.50")},
                                           {QStringLiteral("asset_sum"), QStringLiteral("1280.50")}}));
        // The judge call offers one voucher, while the user's list holds two.
        server().answer(kCas, QStringLiteral("GetJudgeVoucher"),
                        ScriptedAnswer::ok(QJsonArray{voucher(QStringLiteral("31"), 50, 5000)}));
        server().answer(kCas, QStringLiteral("GetUserVoucher"),
                        ScriptedAnswer::ok(QJsonArray{voucher(QStringLiteral("31"), 50, 5000),
                                                      voucher(QStringLiteral("32"), 100, 10000)}));
        // Logs in as the paying demo user, whose state the payment screens need.
        QVERIFY(launchAs(demo::payerLogin()));
        // The first screen, as the launch leaves it: its look is kept from one change of the start to the
        // next.
        QVERIFY(galleryShot(QStringLiteral("home")));

        // The account forms are pushed fresh with no setup, each through show.
        show(QStringLiteral("form-register"), std::make_shared<RegisterViewController>());
        show(QStringLiteral("form-register-two"), std::make_shared<RegisterTWOViewController>());
        show(QStringLiteral("form-forgotten-password"), std::make_shared<ForgetPassWordViewController>());
        show(QStringLiteral("form-login-password"), std::make_shared<ModifyLoginPassword>());
        show(QStringLiteral("form-trading-password-set"), std::make_shared<ShezhiJiaoyiViewController>());
        show(QStringLiteral("form-trading-password-change"),
             std::make_shared<NewTradingPasswordViewController>());
        show(QStringLiteral("form-trading-password-reset"), std::make_shared<ModifyTradingPassword>());
        show(QStringLiteral("form-contact"), std::make_shared<ContactViewController>());
        show(QStringLiteral("form-referrer"), std::make_shared<ModifyReferenceVC>());
        show(QStringLiteral("settings"), std::make_shared<SetTableViewController>());

        // Top-up and withdrawal are shown as they open, reading the scripted card and balance.
        show(QStringLiteral("money-top-up"), std::make_shared<RechargeViewController>());
        show(QStringLiteral("money-withdrawal"), std::make_shared<DepositViewController>());
        auto pay = std::make_shared<PayViewController>();
        // The card top-up screen is given its amount texts "500" and "50000" before the push.
        pay->setNumMoneyStr(QStringLiteral("500"));
        pay->setZhenshiChuanStr(QStringLiteral("50000"));
        show(QStringLiteral("money-top-up-card"), pay);

        auto ensure = std::make_shared<EnsureViewController>();
        // The order confirmation is given the product and judgeString "0".
        ensure->setDataDict(product());
        ensure->setJudgeString(QStringLiteral("0"));
        show(QStringLiteral("order-confirmation"), ensure);
        auto verify = std::make_shared<VerifyViewController>();
        // The payment screen is given the product name, the real amount "4950.00" and an order
        // number.
        verify->setDataDictionary(QJsonObject{{QStringLiteral("goods_name"), QStringLiteral("稳盈宝 90天")},
                                              {QStringLiteral("real_money"), QStringLiteral("4950.00")},
                                              {QStringLiteral("order_no"), QStringLiteral("D20261214001")}});
        show(QStringLiteral("order-payment"), verify);
        // These last screens are pushed with no setup.
        show(QStringLiteral("order-payment-confirmation"), std::make_shared<NotarizeViewController>());
        show(QStringLiteral("order-paid"), std::make_shared<PayResultViewController>());
        show(QStringLiteral("vouchers"), std::make_shared<VoucherViewController>());
    }
};

// Builds the test program around this class.
QELUX_TEST_MAIN(gallery_FormScreens)
#include "gallery_FormScreens.moc"
