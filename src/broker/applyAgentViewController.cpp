/*
 * Drives the broker application screen from server calls. The page record is loaded when the view
 * loads, and fetched again on each reappearance for its card flag. The review state is asked once
 * the picture is placed. A second review-state request is fired by the "刷新文字" notification. The
 * first review answer creates the join button and titles it, while refreshes only retitle it and
 * switch whether it takes taps. A tap routes by the stored card flag and review text to the card
 * binding, the agreement or the certification screen.
 */
#include "applyAgentViewController.h"

#include "AgentCertificationViewController.h"
#include "BrokerStyle.h"
#include "agentAgreementViewController.h"

#include "core/model/UserModel.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/Fonts.h"
#include "core/util/ImageViewLoading.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "funds/BangDingBankViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/ServerPages.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {

// The observer matches notifications by this exact name.
const QString kRefreshNotification = QStringLiteral("刷新文字");
// The review state of an application whose card the server holds.
const QJsonValue kUnderReview = QStringLiteral("2");

// What the button says for a review state, on the first load and on a refresh; empty: no change.
QString joinTitle(qint64 state, bool refresh)
{
    // Example: state 3 gives "审核失败,请重新上传名片" on the first load but "请重新上传名片" on a refresh. Every
    // value outside 0 to 4, negatives included, takes the passed title, the same set isPassed
    // accepts. State 0 yields empty text, but both callers return before using it.
    switch (state) {
    case 0:
        return {};
    case 1:
        return QStringLiteral("加入经纪人");
    case 2:
        return QStringLiteral("已申请,请等待审核");
    case 3:
        return refresh ? QStringLiteral("请重新上传名片") : QStringLiteral("审核失败,请重新上传名片");
    case 4:
        return QStringLiteral("审核未通过");
    default:
        return QStringLiteral("审核通过,进入经纪人界面");
    }
}

bool isPassed(qint64 state)
{
    // Example: 5 and -1 both count as passed, while 0 to 4 do not. The passed title and the broker
    // record therefore always go together.
    return state < 0 || state > 4;
}

// The review has passed: from now on the tab "经纪人" opens the broker home.
void recordBroker()
{
    CMManager::sharedCMManager().getDict(QStringLiteral("is_ecoman"), QStringLiteral("1"));
    UserModel::sharedModel().setUse_is_ecoman(QStringLiteral("1"));
}

} // namespace

applyAgentViewController::applyAgentViewController()
{
    // What did not load says so where it belongs, and a tap there asks again: the page in its place, the
    // review state in the button's.
    m_agreement.setNotLoadedHandler([this] { showReloadNote(true); });
    m_reviewState.setFailureHandler([this] { showReloadNote(false); });
    // A refusal first shows the server's message as a tip, then puts up the same note that a
    // failure puts up.
    m_reviewState.setRefusalHandler([this](const QJsonObject &answer) {
        kit::showTip(envelope::message(answer));
        showReloadNote(false);
    });
    // "刷新文字" comes only after the server took a card, which puts the application under review: when the
    // state itself does not come, the button says that much rather than inviting a second application, whose
    // upload would take the place of the card under review.
    m_reviewRefresh.setFailureHandler([this] { showRefreshedState(kUnderReview); });
    // Example of the fallback: state "2" sets statusStr to "2", titles an existing button
    // "已申请,请等待审核" and makes it take taps again.
    m_reviewRefresh.setRefusalHandler([this](const QJsonObject &answer) {
        kit::showTip(envelope::message(answer));
        showRefreshedState(kUnderReview);
    });
}

void applyAgentViewController::showReloadNote(bool pageMissing)
{
    // Before the view exists there is nowhere to put the note, so a failure that early shows
    // nothing.
    if (!isViewLoaded())
        return;
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    // The note is built once and reused. Its frame is set again on every call, because the same
    // note serves both cases.
    if (!m_reloadNote)
        m_reloadNote = kit::addReloadNote(view(), QRectF(), [this] { reload(); });
    // When the page is missing, the note covers everything below the 64-point bar, where the
    // picture would go. Otherwise it takes the join button's own rectangle, so the retry appears
    // where the button would be.
    platform::setFrame(m_reloadNote,
                       pageMissing ? QRectF(0, 64, w, h - 64) : QRectF(35, h - 100, w - 70, 40));
    platform::setHidden(m_reloadNote, false);
    // Raised because the picture and the button may have been added to the view after the note.
    m_reloadNote->raise();
}

void applyAgentViewController::reload()
{
    platform::setHidden(m_reloadNote, true);
    // An empty record means the page itself failed, so it is asked for again. Otherwise createUI
    // skips the existing picture and only re-sends the review-state request.
    if (m_contentDict.isEmpty())
        loadData();
    else
        createUI();
}

applyAgentViewController::~applyAgentViewController()
{
    // Drops the observer added in viewWillAppear. The closure also holds only a weak pointer.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void applyAgentViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("经纪人"), view(), m_whereComes == QLatin1String("1"));
    loadData();
}

void applyAgentViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Observed once, however often the screen appears: one upload asks for the review state once.
    if (!m_observesRefresh) {
        m_observesRefresh = true;
        // Through the weak pointer, a notification arriving after the screen is gone locks nothing
        // and does nothing.
        const std::weak_ptr<applyAgentViewController> weak = weakThis<applyAgentViewController>();
        platform::NotificationCenter::defaultCenter().addObserver(kRefreshNotification, this,
                                                                  [weak](const platform::Notification &) {
                                                                      if (const auto self = weak.lock())
                                                                          self->shuxinUI();
                                                                  });
    }
    // The tab bar is hidden on every appearance, not just the first, when the screen was opened
    // with whereComes "1".
    if (m_whereComes == QLatin1String("1"))
        shell::tabBarAnimateHide();
    // Back from the screens this one opened, a card may have been bound meanwhile: without asking again
    // the button would offer a second binding.
    if (!m_contentDict.isEmpty() && json::integer(m_contentDict, QStringLiteral("is_tiecard")) == 0)
        m_cardState.load(serverpages::BrokerApplication);
}

void applyAgentViewController::loadData()
{
    // This loads the same page as the card-state reload, but the answer goes to a different
    // handler. This one replaces the whole record and builds the screen; that one copies only
    // is_tiecard.
    m_agreement.load(serverpages::BrokerApplication);
}

void applyAgentViewController::agreementLoaded(const QJsonObject &page)
{
    // The record is replaced as a whole. Later card-state answers patch only is_tiecard into it.
    m_contentDict = page;
    createUI();
}

void applyAgentViewController::cardStateLoaded(const QJsonObject &page)
{
    // An answer without is_tiecard keeps the old value. If that value is 0, a tap still offers the
    // binding.
    if (page.contains(QStringLiteral("is_tiecard")))
        m_contentDict.insert(QStringLiteral("is_tiecard"), page.value(QStringLiteral("is_tiecard")));
}

void applyAgentViewController::createUI()
{
    // The picture is built only on the first call. A retry through reload arrives here with the
    // picture in place, so only the review state is asked for again.
    if (!m_bgImageView) {
        const double w = platform::Screen::main().width();
        const double h = platform::Screen::main().height();
        m_bgImageView = new QLabel;
        m_bgImageView->setObjectName(QStringLiteral("bgImageView"));
        m_bgImageView->setScaledContents(true);
        // The picture fills the screen below the 64-point bar: on a 375 × 667 screen that is 375 ×
        // 603 from y 64.
        platform::setFrame(m_bgImageView, QRectF(0, 64, w, h - 64));
        platform::addSubview(view(), m_bgImageView);
        util::setImageURLStr(m_bgImageView, json::text(m_contentDict, QStringLiteral("ecoman_image")),
                             QPixmap());
    }
    // Each call sends one more review-state request. Its answer goes to reviewStateLoaded, which
    // is the only place the button is created.
    m_reviewState.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void applyAgentViewController::shuxinUI()
{
    // This uses the same server action as the first load, but its answers go to
    // reviewStateRefreshed. Failures and refusals fall back to state 2.
    m_reviewRefresh.send({{QStringLiteral("userid"), util::storedUserId()}});
}

CustomButton *applyAgentViewController::makeJoinButton()
{
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    auto *button = new CustomButton;
    button->setObjectName(QStringLiteral("joinButton"));
    button->setBackgroundImage(imageNamed(QStringLiteral("joinAgentBtn")));
    // The button starts with a one-space title, which reviewStateLoaded replaces right after
    // adding it.
    button->setText(QStringLiteral(" "));
    button->setTitleColor(Qt::white);
    button->setTitleFont(util::systemFont(15));
    // This is the same rectangle the narrow reload note uses: 35 points in from each side, 100
    // above the bottom, 40 tall.
    platform::setFrame(button, QRectF(35, h - 100, w - 70, 40));
    connect(button, &QAbstractButton::clicked, this, &applyAgentViewController::joinButtonClick);
    return button;
}

void applyAgentViewController::reviewStateLoaded(const QJsonObject &answer)
{
    // statusStr keeps the state's text for the tap's routing, while the integer picks the title.
    const QJsonValue state = json::object(envelope::data(answer)).value(QStringLiteral("is_invitaiton"));
    m_statusStr = json::text(state);
    const qint64 value = json::integer(state);
    // With state 0 no button is made and none is titled, yet statusStr has already been recorded.
    if (value == 0)
        return;
    // The button is made once. A later retry through createUI retitles the existing one.
    if (!m_joinButton) {
        m_joinButton = makeJoinButton();
        platform::addSubview(view(), m_joinButton);
    }
    m_joinButton->setText(joinTitle(value, false));
    // Example: state 5 titles the button "审核通过,进入经纪人界面" and records the user as a broker.
    if (isPassed(value))
        recordBroker();
}

void applyAgentViewController::reviewStateRefreshed(const QJsonObject &answer)
{
    showRefreshedState(json::object(envelope::data(answer)).value(QStringLiteral("is_invitaiton")));
}

void applyAgentViewController::showRefreshedState(const QJsonValue &state)
{
    m_statusStr = json::text(state);
    const qint64 value = json::integer(state);
    // A passed state is recorded even when no button exists to show it.
    if (isPassed(value))
        recordBroker();
    // A refresh changes the button that the first load made; it never makes one.
    if (!m_joinButton || value == 0)
        return;
    m_joinButton->setText(joinTitle(value, true));
    // State 4 ("审核未通过") stops taps and state 2 turns them back on. Every other state leaves the
    // current setting as it is.
    if (value == 4)
        platform::setUserInteractionEnabled(m_joinButton, false);
    else if (value == 2)
        platform::setUserInteractionEnabled(m_joinButton, true);
}

void applyAgentViewController::joinButtonClick()
{
    // A card flag of 0 asks for a binding first, whatever the review state is.
    if (json::integer(m_contentDict, QStringLiteral("is_tiecard")) == 0) {
        m_showAlertView = platform::AlertView::create(
            QStringLiteral("温馨提示"), QStringLiteral("您还没有绑定银行卡, 是否去绑定"),
            weakThis<applyAgentViewController>(), QStringLiteral("不去"), {QStringLiteral("去绑定")});
        // Kept in m_showAlertView so the delegate can tell this alert apart from any other.
        m_showAlertView->show();
        return;
    }
    // Only the text "1", the state titled "加入经纪人", leads to the agreement, which is passed the
    // detail origin.
    if (m_statusStr == QLatin1String("1")) {
        auto agreement = std::make_shared<agentAgreementViewController>();
        agreement->setFromDetailVC(m_fromDetailVC);
        pushScreen(agreement);
        return;
    }
    auto certification = std::make_shared<AgentCertificationViewController>();
    certification->setTypeStr(QStringLiteral("显示"));
    // Mapping: "2" and "3" pass through, "4" passes "4", and any other text passes "2". That
    // includes passed states such as "5", and the state "0" for which no button was made.
    if (m_statusStr == QLatin1String("2") || m_statusStr == QLatin1String("3"))
        certification->setIsInvitationStr(m_statusStr);
    else
        certification->setIsInvitationStr(m_statusStr == QLatin1String("4") ? QStringLiteral("4")
                                                                            : QStringLiteral("2"));
    pushScreen(certification);
}

void applyAgentViewController::pushScreen(std::shared_ptr<platform::ViewController> screen)
{
    // The tab bar is hidden before every push, whichever way this screen was opened.
    shell::tabBarAnimateHide();
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(std::move(screen), true);
}

void applyAgentViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    // Alerts other than the stored one are ignored.
    if (alertView != m_showAlertView.get())
        return;
    // The alert is released before acting, so a second callback from the same alert finds nothing
    // to match.
    m_showAlertView.reset();
    // Only index 1, the "去绑定" button, goes on to the binding screen; "不去" just closes.
    if (buttonIndex != 1)
        return;
    auto binding = std::make_shared<BangDingBankViewController>();
    binding->setAgentBool(true);
    pushScreen(binding);
}
