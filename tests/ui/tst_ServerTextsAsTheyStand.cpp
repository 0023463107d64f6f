// A name, a title or a note that comes from the server is shown as it stands: markup in it ("<b>", an
// image) is text to read, never drawn as bold type or an image fetched from where the text says.
#include "support/Demo.h"
#include "support/Expect.h"
#include "support/ScreenTest.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "account/info/MessageViewController.h"
#include "broker/MyClientsViewController.h"
#include "funds/MQLXWBViewController.h"
#include "products/FinancialDetailViewController.h"
#include "products/FinancialViewController.h"
#include "products/HomeViewController.h"

#include "ui/common/Shell.h"

#include <QJsonArray>

#include <functional>

using namespace testsupport;

namespace {

// Short enough for the gauge on the home screen, which shows six characters of a name.
const QString kBold = QStringLiteral("<b>稳</b>");
const QString kImage = QStringLiteral("<img>稳");

// A product with the text in the field; what the screens need besides is left out.
QJsonObject product(const QString &field, const QString &text)
{
    QJsonObject record{{QStringLiteral("goods_id"), QStringLiteral("7")},
                       {QStringLiteral("goods_name"), QStringLiteral("稳盈宝")},
                       {QStringLiteral("goods_status"), QStringLiteral("1")}};
    record.insert(field, text);
    return record;
}

// The text among those drawn, whole or cut short by its screen ("..", "…") after its markup's opening.
bool shownAsItStands(const QStringList &drawn, const QString &text)
{
    for (const QString &shown : drawn) {
        if (shown == text)
            return true;
        for (const QString &ellipsis : {QStringLiteral(".."), QStringLiteral("…")}) {
            const QString kept = shown.endsWith(ellipsis) ? shown.chopped(ellipsis.size()) : QString();
            if (kept.size() > 3 && text.startsWith(kept))
                return true;
        }
    }
    return false;
}

} // namespace

class tst_ServerTextsAsTheyStand : public testsupport::ScreenTest
{
    Q_OBJECT

    using Open = std::function<QWidget *(tst_ServerTextsAsTheyStand *, const QString &)>;

    template<class T> QWidget *pushed(std::shared_ptr<T> screen)
    {
        shell::tabBarAnimateHide();
        T *shown = push(std::move(screen));
        settle();
        return shown ? shown->view() : nullptr;
    }

    // The screens, each opened with the text in the field its server answer gives it.
    static QHash<QString, Open> screens()
    {
        QHash<QString, Open> all;
        all.insert(QStringLiteral("首页, 产品名"), [](tst_ServerTextsAsTheyStand *test, const QString &text) {
            test->server().answer(kGoods, QStringLiteral("GetHotGoods"),
                                  ScriptedAnswer::ok(product(QStringLiteral("goods_name"), text)));
            if (!test->launchAs(demo::kUser.record()))
                return static_cast<QWidget *>(nullptr);
            auto *home = test->top<HomeViewController>();
            return home ? home->view() : nullptr;
        });
        all.insert(
            QStringLiteral("理财, 产品说明"), [](tst_ServerTextsAsTheyStand *test, const QString &text) {
                test->server().answer(
                    kGoods, QStringLiteral("GetGoodsList"),
                    ScriptedAnswer::ok(QJsonObject{
                        {QStringLiteral("info"), QJsonArray{product(QStringLiteral("comment"), text)}}}));
                if (!test->launchAs(demo::kUser.record()) || !test->openTab(1))
                    return static_cast<QWidget *>(nullptr);
                auto *list = test->top<FinancialViewController>();
                return list ? list->view() : nullptr;
            });
        all.insert(QStringLiteral("产品详情, 兑付方式"),
                   [](tst_ServerTextsAsTheyStand *test, const QString &text) {
                       test->server().answer(kGoods, QStringLiteral("GetGoodsDetail"),
                                             ScriptedAnswer::ok(product(QStringLiteral("deal_way"), text)));
                       if (!test->launchAs(demo::kUser.record()))
                           return static_cast<QWidget *>(nullptr);
                       auto detail = std::make_shared<FinancialDetailViewController>();
                       detail->setJudgeString(QStringLiteral("0"));
                       detail->setGoodsID(QStringLiteral("7"));
                       detail->setGoodsStatus(QStringLiteral("1"));
                       return test->pushed(detail);
                   });
        all.insert(QStringLiteral("消息, 标题"), [](tst_ServerTextsAsTheyStand *test, const QString &text) {
            test->server().answer(kCas, QStringLiteral("GetNewsList"),
                                  ScriptedAnswer::ok(QJsonArray{QJsonObject{
                                      {QStringLiteral("news_id"), QStringLiteral("1")},
                                      {QStringLiteral("news_title"), text},
                                      {QStringLiteral("ctime"), QStringLiteral("2026-12-01 10:00:00")}}}));
            if (!test->launchAs(demo::kUser.record()))
                return static_cast<QWidget *>(nullptr);
            return test->pushed(std::make_shared<MessageViewController>());
        });
        all.insert(
            QStringLiteral("我的银行卡, 银行名"), [](tst_ServerTextsAsTheyStand *test, const QString &text) {
                test->server().answer(kCas, QStringLiteral("MyBankcard"),
                                      ScriptedAnswer::ok(QJsonArray{
                                          QJsonObject{{QStringLiteral("bank_name"), text},
                                                      {QStringLiteral("bank_no"), QStringLiteral("3445")},
                                                      {QStringLiteral("quotaone"), QStringLiteral("2")},
                                                      {QStringLiteral("quotaday"), QStringLiteral("20")}}}));
                if (!test->launchAs(demo::kUser.record()))
                    return static_cast<QWidget *>(nullptr);
                return test->pushed(std::make_shared<MQLXWBViewController>());
            });
        all.insert(QStringLiteral("我的客户, 客户名"),
                   [](tst_ServerTextsAsTheyStand *test, const QString &text) {
                       const QJsonObject client{{QStringLiteral("userid"), QStringLiteral("3000")},
                                                {QStringLiteral("username"), text},
                                                {QStringLiteral("phone"), QStringLiteral("13900000000")},
                                                {QStringLiteral("ctime"), QStringLiteral("2015-06-01")},
                                                {QStringLiteral("is_tiecard"), QStringLiteral("1")}};
                       test->server().answer(
                           kCas, QStringLiteral("GetClientList"),
                           ScriptedAnswer::ok(QJsonObject{{QStringLiteral("currentpage"), 1},
                                                          {QStringLiteral("totalpage"), 1},
                                                          {QStringLiteral("content"), QJsonArray{client}}}));
                       if (!test->launchAs(demo::brokerLogin()))
                           return static_cast<QWidget *>(nullptr);
                       return test->pushed(std::make_shared<MyClientsViewController>());
                   });
        return all;
    }

private Q_SLOTS:
    void markupIsShownAsText_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("text");
        QStringList names = screens().keys();
        names.sort();
        for (const QString &name : names) {
            QTest::newRow(qPrintable(name + QStringLiteral(", bold"))) << name << kBold;
            QTest::newRow(qPrintable(name + QStringLiteral(", image"))) << name << kImage;
        }
    }

    void markupIsShownAsText()
    {
        QFETCH(QString, screen);
        QFETCH(QString, text);
        QWidget *view = screens().value(screen)(this, text);
        QVERIFY(view);
        settle();
        const QStringList drawn = UiDriver::drawnTexts(view);
        QVERIFY2(shownAsItStands(drawn, text), qPrintable(drawn.join(QLatin1Char('|'))));
    }
};

QELUX_TEST_MAIN(tst_ServerTextsAsTheyStand)
#include "tst_ServerTextsAsTheyStand.moc"
