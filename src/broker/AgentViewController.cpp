/*
 * Shows the broker home: a blue header with settled and unsettled commission over a table with the
 * withdraw-and-share row, my commission, client trades and my clients. viewDidLoad sends the
 * agent-info request and builds the table plus a reload note in the header's place.
 * agentInfoLoaded builds the header once and hides the note, while a failure or refusal shows the
 * note, whose tap sends the request again. Row taps hide the tab bar and push a detail screen. The
 * first row's cell calls back agent and agentShare.
 */
#include "AgentViewController.h"

#include "BrokerStyle.h"
#include "MessagesViewController.h"
#include "MyClientsViewController.h"
#include "RuleViewController.h"
#include "agentTwoCell.h"
#include "clientsDealingViewController.h"
#include "commissionViewController.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "funds/DepositViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/Shell.h"
#include "ui/common/SplitFigure.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {

// Each cell class gets its own reuse identifier, so a dequeued cell can be cast to the matching
// type.
const QString kAgentOneCell = QStringLiteral("AgentOneCell");
const QString kTwoCell = QStringLiteral("cellindentifier");

// The figure with the part before its first "." larger: 25 points, the rest at 20; "0.00" for none.
void setCommission(QLabel *label, const QJsonObject &figures, const QString &key)
{
    // A value that isBlankString reports as blank, including a missing key, shows as "0.00".
    const QJsonValue value = figures.value(key);
    kit::showSplitFigure(
        label, CMManager::sharedCMManager().isBlankString(value) ? QStringLiteral("0.00") : json::text(value),
        25, 20);
}

} // namespace

AgentViewController::AgentViewController()
{
    // A refused load is not told in words; a failed one is told by the kit. Either way the header's place
    // says that the figures did not load, and a tap there asks again.
    const auto notLoaded = [this] {
        // The note only appears while no header exists, so a failed reload after a success leaves
        // the figures on screen.
        if (m_reloadNote && !m_topView)
            platform::setHidden(m_reloadNote, false);
    };
    m_agentInfo.failureHandler(notLoaded).refusalHandler([notLoaded](const QJsonObject &) { notLoaded(); });
}

AgentViewController::~AgentViewController() = default;

void AgentViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("经纪人"), QStringLiteral("规则"), view(), false);
    // The answer handlers check m_reloadNote, which createUI makes only after this request is
    // sent.
    requestData();
    createUI();
}

void AgentViewController::requestData()
{
    getAgentInfo();
}

void AgentViewController::getAgentInfo()
{
    m_agentInfo.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void AgentViewController::createUI()
{
    platform::addSubview(view(), showTableView());
    // Same frame as the header, which is 120 scaled points high under the 50-point top, so the
    // note fills exactly the header's place.
    m_reloadNote = kit::addReloadNote(
        view(), QRectF(0, 50, platform::Screen::main().width(), 120 * util::heightFactor()),
        [this] { getAgentInfo(); });
}

platform::TableView *AgentViewController::showTableView()
{
    // Made once; it starts under the header's place.
    if (!m_showTableView) {
        const double w = platform::Screen::main().width();
        const double h = platform::Screen::main().height();
        m_showTableView = new platform::TableView(platform::TableViewStyle::Plain);
        m_showTableView->setObjectName(QStringLiteral("showTableView"));
        platform::setFrame(m_showTableView, QRectF(0, 50 + 120 * util::heightFactor(), w, h - 108));
        m_showTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        platform::setBackgroundColor(m_showTableView, style::backgroundGrey());
        m_showTableView->setDataSource(this);
        m_showTableView->setDelegate(this);
    }
    return m_showTableView;
}

void AgentViewController::agentInfoLoaded(const QJsonObject &answer)
{
    const QJsonValue data = envelope::data(answer);
    // Data that is not an object keeps the previous dictionary; with none, the figures show
    // "0.00".
    if (data.isObject())
        m_agentDataDict = data.toObject();
    // The header is built only on the first answer. Later answers update m_agentDataDict, but the
    // labels keep the figures from that first build.
    if (!m_topView)
        m_topView = buildTopView();
    platform::addSubview(view(), m_topView);
    if (m_reloadNote)
        platform::setHidden(m_reloadNote, true);
}

QWidget *AgentViewController::buildTopView()
{
    const double w = platform::Screen::main().width();
    const double f = util::heightFactor();
    // An 11-point icon on a 320-wide screen, scaled with the width.
    const double icon = w * 11 / 320;
    auto *top = new QWidget;
    top->setObjectName(QStringLiteral("topView"));
    top->setAutoFillBackground(true);
    platform::setBackgroundColor(top, style::brandBlue());
    platform::setFrame(top, QRectF(0, 50, w, 120 * f));

    const QColor captionColour = style::captionBlue();
    const struct
    {
        double iconLeft;
        const char *caption;
    } sides[] = {{w * 40 / 320, " 已结佣金(元)"}, {w / 2 + 40 * f, " 待结佣金(元)"}};
    for (const auto &side : sides) {
        auto *image = new QLabel(top);
        image->setPixmap(imageNamed(QStringLiteral("agentBh")));
        image->setScaledContents(true);
        platform::setFrame(image, QRectF(side.iconLeft, 30 * f, icon, icon));
        QLabel *caption = util::makeLabel(top, QString(), {.size = 13, .color = captionColour});
        caption->setText(QString::fromUtf8(side.caption));
        platform::setFrame(caption, QRectF(side.iconLeft + icon, 29 * f, w * 100 / 320, 13 * f));
    }

    m_priceKontLabel =
        util::makeLabel(top, QString(), {.size = 20, .color = Qt::white, .alignment = Qt::AlignCenter});
    m_priceKontLabel->setObjectName(QStringLiteral("priceKontLabel"));
    // Each figure takes half the width, either side of the 1-point line at w / 2 - 1.
    platform::setFrame(m_priceKontLabel, QRectF(0, 67 * f, w / 2 - 1, 30 * f));

    auto *line = new QLabel(top);
    line->setPixmap(imageNamed(QStringLiteral("agentLine")));
    line->setScaledContents(true);
    platform::setFrame(line, QRectF(w / 2 - 1, 40 * f, 1, 45 * f));

    m_priceNotKontLabel =
        util::makeLabel(top, QString(), {.size = 20, .color = Qt::white, .alignment = Qt::AlignCenter});
    m_priceNotKontLabel->setObjectName(QStringLiteral("priceNotKontLabel"));
    platform::setFrame(m_priceNotKontLabel, QRectF(w / 2 + 1, 67 * f, w / 2 - 1, 30 * f));

    setCommission(m_priceKontLabel, m_agentDataDict, QStringLiteral("brokerage_one"));
    setCommission(m_priceNotKontLabel, m_agentDataDict, QStringLiteral("brokerage_two"));
    return top;
}

// Section 0 is the withdraw-and-share row, section 1 my commission, and section 2 client trades
// and my clients.
int AgentViewController::numberOfSections(platform::TableView *)
{
    return 3;
}

int AgentViewController::numberOfRowsInSection(platform::TableView *, int section)
{
    return section == 2 ? 2 : 1;
}

platform::TableViewCell *AgentViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                    const platform::IndexPath &indexPath)
{
    if (indexPath.section == 0) {
        auto *cell = static_cast<AgentOneCell *>(tableView->dequeueReusableCellWithIdentifier(kAgentOneCell));
        if (!cell) {
            cell = new AgentOneCell(kAgentOneCell);
            cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        }
        // The delegate is set on every use, because a reused cell keeps whatever it had before.
        cell->setDelegate(this);
        return cell;
    }
    auto *cell = static_cast<agentTwoCell *>(tableView->dequeueReusableCellWithIdentifier(kTwoCell));
    if (!cell) {
        cell = new agentTwoCell(kTwoCell);
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    // The defaults serve section 1. Section 2 row 0 gets trades with the line, and row 1 gets
    // clients.
    QString text = QStringLiteral(" 我的佣金");
    QString icon = QStringLiteral("agentYj");
    bool line = false;
    if (indexPath.section == 2 && indexPath.row == 0) {
        text = QStringLiteral(" 客户交易");
        icon = QStringLiteral("agentJy");
        line = true;
    } else if (indexPath.section == 2) {
        text = QStringLiteral(" 我的客户");
        icon = QStringLiteral("agentKh");
    }
    cell->wordLabel()->setText(text);
    cell->leftImageView()->setPixmap(imageNamed(icon));
    // Separators are off, so only the trades row draws a line, between it and the clients row.
    cell->lineLabel()->setVisible(line);
    return cell;
}

qreal AgentViewController::heightForRowAtIndexPath(platform::TableView *,
                                                   const platform::IndexPath &indexPath)
{
    // The first row is 50 points high to fit its buttons; the others are 44.
    return indexPath.section == 0 ? 50 : 44;
}

qreal AgentViewController::heightForHeaderInSection(platform::TableView *, int section)
{
    // No gap above the first section; 10 points above the others, and a 1-point footer under each.
    return section == 0 ? 0 : 10;
}

qreal AgentViewController::heightForFooterInSection(platform::TableView *, int)
{
    return 1;
}

QWidget *AgentViewController::viewForHeaderInSection(platform::TableView *, int)
{
    // A new grey widget on every call; the footer reuses it for the same look.
    auto *gap = new QWidget;
    gap->setAutoFillBackground(true);
    platform::setBackgroundColor(gap, style::backgroundGrey());
    return gap;
}

QWidget *AgentViewController::viewForFooterInSection(platform::TableView *tableView, int section)
{
    return viewForHeaderInSection(tableView, section);
}

void AgentViewController::didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    // Section 0 has no screen of its own, so a tap there only reaches the cell's buttons.
    std::shared_ptr<BaseViewController> next;
    if (indexPath.section == 1)
        next = std::make_shared<commissionViewController>();
    else if (indexPath.section == 2 && indexPath.row == 0)
        next = std::make_shared<clientsDealingViewController>();
    else if (indexPath.section == 2)
        next = std::make_shared<MyClientsViewController>();
    if (!next)
        return;
    shell::tabBarAnimateHide();
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(next, true);
}

void AgentViewController::agent()
{
    shell::tabBarAnimateHide();
    // The withdrawal opens the deposit screen in agent mode with 经纪人界面 as its way back.
    auto deposit = std::make_shared<DepositViewController>();
    deposit->setIsAgent(true);
    deposit->setTypeBackStr(QStringLiteral("经纪人界面"));
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(deposit, true);
}

void AgentViewController::rightBtnClick(QObject *)
{
    // Pushes the rules screen first, then hides the bar.
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(std::make_shared<RuleViewController>(), true);
    shell::tabBarAnimateHidden();
}

void AgentViewController::agentShare()
{
    // Sharing is handled by m_share; both the image tap and its dismissal close it.
    m_share.request();
}

void AgentViewController::imageClick()
{
    m_share.close();
}

void AgentViewController::imageDismiss()
{
    m_share.close();
}

void AgentViewController::shareButton(const QString &index)
{
    m_share.choose(index);
}

void AgentViewController::openMessages()
{
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(std::make_shared<MessagesViewController>(), true);
}
