// Opens every kind of web page the client shows, on an X server of its own (Xvfb), and saves each as the X
// server shows the window into the gallery folder ($QELUX_GALLERY_DIR, else screens/ beside the program):
// the advert from a URL, the safety and description pages, the about-us text, the agreement and the
// contract from the addresses the server names, the broker's rules, agreement and SMS promotion, the about
// page whose texts are measured by script, and the bank's card-password form with its own script. Against a
// scripted server. Run by scripts/gallery; without Xvfb it says so and draws nothing.
#include "support/Demo.h"
#include "support/Expect.h"
#include "support/UiDriver.h"
#include "support/X11PageRun.h"

#include "account/info/AboutUsViewController.h"
#include "account/info/AboutViewController.h"
#include "account/info/AgentWebViewController.h"
#include "account/info/DelegateViewController.h"
#include "broker/MessagesViewController.h"
#include "broker/RuleViewController.h"
#include "broker/agentAgreementViewController.h"
#include "funds/ZhaoShangBankViewController.h"
#include "products/ProductDescriptionViewController.h"
#include "products/SafetyViewController.h"
#include "ui/common/WebUrlViewController.h"

#include <QDir>
#include <QJsonArray>
#include <QTest>

using testsupport::kCas;
using testsupport::kSystem;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

namespace {

QString paragraphs(const QString &word, int count)
{
    QString html;
    for (int i = 1; i <= count; ++i)
        html += QStringLiteral("<p>%1 第%2段：本金与收益按约定日期返还至绑定的银行卡。</p>").arg(word).arg(i);
    return html;
}

QString page(const QString &title)
{
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><h3>%1</h3>%2</body></html>")
        .arg(title, paragraphs(title, 4));
}

// A bank's form as the bank sends it: its own script fills the card line and checks the password's length.
const char *const kBankForm =
    "<html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\"></head>"
    "<body style=\"font-family:sans-serif;padding:12px\"><h3>一网通支付</h3><p id=\"card\"></p>"
    "<form><p>取款密码 <input type=\"password\" id=\"pwd\" size=\"8\"></p>"
    "<p><input type=\"button\" value=\"确认支付\" onclick=\"check()\"></p></form><p id=\"tip\"></p>"
    "<script>document.getElementById('card').textContent = '招商银行 尾号 8888 支付 1,000.00 元';"
    "function check(){document.getElementById('tip').textContent = '请输入6位密码';}</script>"
    "</body></html>";

} // namespace

class gallery_WebPagesOnX11 : public testsupport::X11PageRun
{
    Q_OBJECT

    QString m_advertUrl;

    // Waits for every page of the screen to have loaded and been drawn, then saves the window as the X
    // server shows it.
    void shotOnScreen(platform::ViewController *screen, const QString &name)
    {
        settle();
        if (!pagesShown(screen))
            qWarning("%s: a page did not show", qPrintable(name));
        // The engine hands its frames over a moment after the load ends.
        UiDriver::waitFor([] { return false; }, 1500);
        QVERIFY(onScreen().save(QStringLiteral("%1/x11-%2.png").arg(testsupport::galleryFolder(), name)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        X11PageRun::initTestCase();
        if (!hasClient())
            return;
        testsupport::ScriptedServer &server = this->server();
        m_advertUrl = servePage(QStringLiteral("/advert.html"), page(QStringLiteral("新手专享 年化 8.5%")));
        const QString agreementUrl =
            servePage(QStringLiteral("/agreement.html"), page(QStringLiteral("委托协议")));
        const QString contractUrl =
            servePage(QStringLiteral("/contract.html"), page(QStringLiteral("电子合同")));
        server.answer(kSystem, QStringLiteral("GetAgreement"),
                      ScriptedAnswer::ok(QJsonArray{QJsonObject{
                          {QStringLiteral("generalize_rule"), paragraphs(QStringLiteral("推广规则"), 5)},
                          {QStringLiteral("ecoman_agreement"), paragraphs(QStringLiteral("经纪人协议"), 8)},
                          {QStringLiteral("note_generalize"),
                           QStringLiteral("<p>好友注册即送 50 元红包，快来一起理财吧！</p>")},
                          {QStringLiteral("platform_introduce"), paragraphs(QStringLiteral("平台"), 3)},
                          {QStringLiteral("our_vision"), paragraphs(QStringLiteral("愿景"), 1)},
                          {QStringLiteral("management_idea"), paragraphs(QStringLiteral("经营"), 2)}}}));
        server.answer(kCas, QStringLiteral("Aggrement"),
                      ScriptedAnswer::ok(QJsonObject{{QStringLiteral("url"), agreementUrl}}));
        server.answer(kCas, QStringLiteral("ElectronicContract"),
                      ScriptedAnswer::ok(QJsonObject{{QStringLiteral("url"), contractUrl}}));
        server.answer(kCas, QStringLiteral("GetAgentInfo"), ScriptedAnswer::ok());
        QVERIFY(launchAs(demo::kUser.record()));
    }

    void advert()
    {
        auto screen = std::make_shared<WebUrlViewController>();
        screen->setTitleStr(QStringLiteral("新手专享"));
        screen->setWebViewStr(m_advertUrl);
        shotOnScreen(push(screen, false), QStringLiteral("advert"));
    }

    void safety()
    {
        auto screen = std::make_shared<SafetyViewController>();
        screen->setSafetyString(paragraphs(QStringLiteral("安全保障"), 6));
        shotOnScreen(push(screen, false), QStringLiteral("safety"));
    }

    void description()
    {
        auto screen = std::make_shared<ProductDescriptionViewController>();
        screen->setDescriptionString(paragraphs(QStringLiteral("产品说明"), 6));
        shotOnScreen(push(screen, false), QStringLiteral("description"));
    }

    void aboutUs()
    {
        auto screen = std::make_shared<AboutUsViewController>();
        screen->setTitleStr(QStringLiteral("关于我们"));
        screen->setUrlStr(paragraphs(QStringLiteral("公司简介"), 4));
        shotOnScreen(push(screen, false), QStringLiteral("about-us"));
    }

    void agreement()
    {
        auto screen = std::make_shared<DelegateViewController>();
        screen->setTitleString(QStringLiteral("委托协议"));
        shotOnScreen(push(screen, false), QStringLiteral("agreement"));
    }

    void contract()
    {
        auto screen = std::make_shared<AgentWebViewController>();
        screen->setOrderid(QStringLiteral("201601010001"));
        shotOnScreen(push(screen, false), QStringLiteral("contract"));
    }

    void brokerRules()
    {
        shotOnScreen(push(std::make_shared<RuleViewController>(), false), QStringLiteral("rules"));
    }

    void brokerAgreement()
    {
        shotOnScreen(push(std::make_shared<agentAgreementViewController>(), false),
                     QStringLiteral("broker-agreement"));
    }

    void smsPromotion()
    {
        shotOnScreen(push(std::make_shared<MessagesViewController>(), false),
                     QStringLiteral("sms-promotion"));
    }

    void aboutMeasured()
    {
        auto *screen = push(std::make_shared<AboutViewController>(), false);
        UiDriver::waitFor([screen] { return screen->showHeight() > 0 && screen->ideaHeight() > 0; }, 30000);
        shotOnScreen(screen, QStringLiteral("about-measured"));
    }

    void bankForm()
    {
        auto screen = std::make_shared<ZhaoShangBankViewController>();
        screen->setTitleStr(QStringLiteral("招商银行"));
        screen->setWebViewStr(QString::fromUtf8(kBankForm));
        shotOnScreen(push(screen, false), QStringLiteral("bank-form"));
    }
};

QELUX_X11_TEST_MAIN(gallery_WebPagesOnX11)

#include "gallery_WebPagesOnX11.moc"
