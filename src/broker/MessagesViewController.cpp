/*
 * The SMS promotion screen. On load it asks m_promotion for the PromotionSms page. When the page
 * arrives, promotionLoaded stores it and createUI builds the number field, the HTML preview and
 * the send button, once. A tap on the button checks that the field is not blank, then presents the
 * platform SMS composer. The composer gets the field's text as the only recipient and the
 * promotion's plain text as its body. The composer reports back through the delegate method, which
 * closes it and shows a tip for the result.
 */
#include "MessagesViewController.h"

#include "BrokerStyle.h"

#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/ServerPages.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/WebView.h"

#include <QLineEdit>
#include <QTextDocument>

namespace {

// A document that loads nothing the HTML points at: the text is all the message needs.
class TextOnlyDocument final : public QTextDocument
{
protected:
    // Every resource request gets an empty value, so setHtml fetches no images or style sheets,
    // and only the text comes through.
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

} // namespace

MessagesViewController::MessagesViewController()
{
    // Pops without moving the tab bar: the opener's share panel is still open and keeps it away.
    setBackStyle(Back::LeaveTabBar);
}

void MessagesViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("短信推广"), view(), true);
    loadData();
}

void MessagesViewController::loadData()
{
    m_promotion.load(serverpages::PromotionSms);
}

void MessagesViewController::promotionLoaded(const QJsonObject &page)
{
    m_contentDict = page;
    createUI();
}

void MessagesViewController::createUI()
{
    // A later promotion answer builds nothing new. It only replaces m_contentDict, which
    // showMessageView reads at send time, so the message can differ from the preview that is
    // shown.
    if (m_showTextField)
        return;
    const double w = platform::Screen::main().width();

    m_showTextField = new QLineEdit;
    m_showTextField->setObjectName(QStringLiteral("showTextField"));
    m_showTextField->setPlaceholderText(QStringLiteral(" 请输入好友手机号"));
    m_showTextField->setFont(util::systemFont(13));
    m_showTextField->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid #c8c8c8; border-radius: 5px; padding: 0 4px; }"));
    util::setKeyboardType(m_showTextField, util::KeyboardTypeNumberPad);
    // The controls stack down the screen: field at y 104 to 134, preview at 139 (134 + 5) to 239,
    // button at 259 (239 + 20).
    platform::setFrame(m_showTextField, QRectF(10, 104, w - 20, 30));
    platform::addSubview(view(), m_showTextField);

    m_showWebView = ServerPage::showHtml(view(), QRectF(10, 134 + 5, w - 20, 100),
                                         json::text(m_contentDict, QStringLiteral("note_generalize")));
    m_showWebView->setObjectName(QStringLiteral("showWebView"));

    m_showButton = new CustomButton;
    m_showButton->setObjectName(QStringLiteral("showButton"));
    m_showButton->setBackgroundImage(imageNamed(QStringLiteral("joinAgentBtn")));
    m_showButton->setText(QStringLiteral("免费发送短信"));
    m_showButton->setTitleColor(Qt::white);
    m_showButton->setTitleFont(util::systemFont(15));
    platform::setFrame(m_showButton, QRectF((w - 200) / 2, 239 + 20, 200, 30));
    connect(m_showButton, &QAbstractButton::clicked, this, &MessagesViewController::showButtonClick);
    platform::addSubview(view(), m_showButton);
    platform::setReturnButton(view(), m_showButton);
}

QString MessagesViewController::plainText(const QString &html)
{
    TextOnlyDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

void MessagesViewController::showButtonClick()
{
    // A blank field stops here with a tip. Any other text, digits or not, goes to the composer as
    // the recipient unchanged.
    if (CMManager::sharedCMManager().isBlankString(m_showTextField->text())) {
        kit::showTip(QStringLiteral("请输入分享的好友手机号"));
        return;
    }
    showMessageView();
}

void MessagesViewController::showMessageView()
{
    // The SMS body is the plain text of the same "note_generalize" HTML that the preview renders.
    const QString body = plainText(json::text(m_contentDict, QStringLiteral("note_generalize")));
    if (!platform::MessageComposeViewController::canSendText()) {
        kit::showTip(QStringLiteral("设备没有短信功能"));
        return;
    }
    // The composer is handed a weak reference to this screen as its delegate, so it does not keep
    // the screen alive.
    auto composer = std::make_shared<platform::MessageComposeViewController>();
    composer->setRecipients({m_showTextField->text()});
    composer->setBody(body);
    composer->setMessageComposeDelegate(weakThis<MessagesViewController>());
    composer->setComposerTitle(QStringLiteral("Qelux"));
    presentViewController(composer, true);
}

void MessagesViewController::messageComposeViewControllerDidFinishWithResult(
    platform::MessageComposeViewController *controller, Result result)
{
    // The composer is closed without animation for every result, and only then does the tip
    // appear.
    controller->dismissViewController(false);
    // There is no default case, so a result other than these three closes the composer without a
    // tip.
    switch (result) {
    case Result::Sent:
        kit::showTip(QStringLiteral("发送成功"));
        break;
    case Result::Cancelled:
        kit::showTip(QStringLiteral("发送取消"));
        break;
    case Result::Failed:
        kit::showTip(QStringLiteral("发送失败"));
        break;
    }
}
