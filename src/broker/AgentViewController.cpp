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
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "funds/DepositViewController.h"
#include "ui/common/Images.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tappable.h"
#include "ui/common/Tip.h"

#include "platform/Animation.h"
#include "platform/HttpClient.h"
#include "platform/ImageLoader.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "platform/ShareKit.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

const QString kAgentOneCell = QStringLiteral("AgentOneCell");
const QString kTwoCell = QStringLiteral("cellindentifier");

constexpr double kShareSlideSeconds = 0.3;

// The dimming picture under the open share panel: a tap on it closes the panel.
class DimmingImageView final : public kit::Tappable<QLabel>
{
public:
    DimmingImageView(QWidget *parent, std::function<void()> tapped)
        : kit::Tappable<QLabel>(parent, std::move(tapped))
    {
        setObjectName(QStringLiteral("backImageView"));
        setPixmap(imageNamed(QStringLiteral("sharemb")));
        setScaledContents(true);
    }
};

// The figure with the part before its first "." larger: 25 points, the rest at the label's 20.
void setCommission(QLabel *label, const QJsonObject &figures, const QString &key)
{
    const QJsonValue value = figures.value(key);
    QString text = QStringLiteral("0.00");
    if (!CMManager::sharedCMManager().isBlankString(value))
        text = json::text(value);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        label->setTextFormat(Qt::PlainText);
        label->setFont(util::systemFont(25));
        label->setText(text);
        return;
    }
    label->setFont(util::systemFont(20));
    label->setTextFormat(Qt::RichText);
    const QString head = text.left(dot).toHtmlEscaped();
    const QString tail = text.mid(dot).toHtmlEscaped();
    label->setText(
        head.isEmpty() ? tail : QStringLiteral("<span style=\"font-size:25px\">%1</span>%2").arg(head, tail));
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

AgentViewController::AgentViewController()
{
    // A refused or failed load leaves the header's place empty, without a word.
    m_agentInfo.silentRefusal();
}

AgentViewController::~AgentViewController()
{
    // The answer's block, which hides the indicator, is not called for an aborted transfer.
    if (m_imageTransfer) {
        platform::HttpClient::abort(m_imageTransfer);
        platform::ProgressHud::hide();
    }
}

void AgentViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("经纪人"), QStringLiteral("规则"), view(), false);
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
}

platform::TableView *AgentViewController::showTableView()
{
    if (!m_showTableView) {
        const double w = broker::screenWidth();
        const double h = broker::screenHeight();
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
    if (data.isObject())
        m_agentDataDict = data.toObject();
    if (!m_topView)
        m_topView = buildTopView();
    platform::addSubview(view(), m_topView);
}

QWidget *AgentViewController::buildTopView()
{
    const double w = broker::screenWidth();
    const double f = util::heightFactor();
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
        QLabel *caption = broker::makeLabel(top, 13, captionColour);
        caption->setText(QString::fromUtf8(side.caption));
        platform::setFrame(caption, QRectF(side.iconLeft + icon, 29 * f, w * 100 / 320, 13 * f));
    }

    m_priceKontLabel = broker::makeLabel(top, 20, Qt::white, Qt::AlignCenter);
    m_priceKontLabel->setObjectName(QStringLiteral("priceKontLabel"));
    platform::setFrame(m_priceKontLabel, QRectF(0, 67 * f, w / 2 - 1, 30 * f));

    auto *line = new QLabel(top);
    line->setPixmap(imageNamed(QStringLiteral("agentLine")));
    line->setScaledContents(true);
    platform::setFrame(line, QRectF(w / 2 - 1, 40 * f, 1, 45 * f));

    m_priceNotKontLabel = broker::makeLabel(top, 20, Qt::white, Qt::AlignCenter);
    m_priceNotKontLabel->setObjectName(QStringLiteral("priceNotKontLabel"));
    platform::setFrame(m_priceNotKontLabel, QRectF(w / 2 + 1, 67 * f, w / 2 - 1, 30 * f));

    setCommission(m_priceKontLabel, m_agentDataDict, QStringLiteral("brokerage_one"));
    setCommission(m_priceNotKontLabel, m_agentDataDict, QStringLiteral("brokerage_two"));
    return top;
}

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
        cell->setDelegate(this);
        return cell;
    }
    auto *cell = static_cast<agentTwoCell *>(tableView->dequeueReusableCellWithIdentifier(kTwoCell));
    if (!cell) {
        cell = new agentTwoCell(kTwoCell);
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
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
    cell->lineLabel()->setVisible(line);
    return cell;
}

qreal AgentViewController::heightForRowAtIndexPath(platform::TableView *,
                                                   const platform::IndexPath &indexPath)
{
    return indexPath.section == 0 ? 50 : 44;
}

qreal AgentViewController::heightForHeaderInSection(platform::TableView *, int section)
{
    return section == 0 ? 0 : 10;
}

qreal AgentViewController::heightForFooterInSection(platform::TableView *, int)
{
    return 1;
}

QWidget *AgentViewController::viewForHeaderInSection(platform::TableView *, int)
{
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
    auto deposit = std::make_shared<DepositViewController>();
    deposit->setIsAgent(true);
    deposit->setTypeBackStr(QStringLiteral("经纪人界面"));
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(deposit, true);
}

void AgentViewController::rightBtnClick(QObject *)
{
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(std::make_shared<RuleViewController>(), true);
    shell::tabBarAnimateHidden();
}

void AgentViewController::agentShare()
{
    m_share.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void AgentViewController::shareLoaded(const QJsonObject &answer)
{
    const QJsonObject data = json::object(envelope::data(answer));
    m_shareTitleStr = json::text(data, QStringLiteral("title"));
    m_shareContentStr = json::text(data, QStringLiteral("content"));
    m_shareImg_urlStr = json::text(data, QStringLiteral("img_url"));
    m_shareLinkStr = json::text(data, QStringLiteral("link"));
    openSharePanel();
}

void AgentViewController::openSharePanel()
{
    // A second answer while the panel is open leaves the one panel as it is.
    if (m_backImageView)
        return;
    const double w = broker::screenWidth();
    const double h = broker::screenHeight();
    const double panelHeight = 120 * util::heightFactor();
    shell::tabBarAnimateHidden();

    const std::weak_ptr<AgentViewController> weak = weakThis<AgentViewController>();
    m_backImageView = new DimmingImageView(view(), [weak] {
        if (const auto self = weak.lock())
            self->imageClick();
    });
    platform::setFrame(m_backImageView, QRectF(0, 0, w, h));
    m_backImageView->show();
    if (!m_shareview) {
        m_shareview = new shareView(QRectF(0, h, w, panelHeight), view());
        m_shareview->setObjectName(QStringLiteral("shareview"));
        m_shareview->setAutoFillBackground(true);
        platform::setBackgroundColor(m_shareview, Qt::white);
        m_shareview->setDelegate(this);
        m_shareview->setDismissAction([weak] {
            if (const auto self = weak.lock())
                self->imageClick();
        });
    }
    m_shareview->show();
    m_shareview->raise();
    platform::animateFrame(m_backImageView, QRectF(0, -120, w, h), kShareSlideSeconds);
    platform::animateFrame(m_shareview, QRectF(0, h - panelHeight, w, panelHeight), kShareSlideSeconds);
}

bool AgentViewController::isPosting() const
{
    return m_imageTransfer != 0;
}

bool AgentViewController::isShareInFront() const
{
    const platform::NavigationController *nav = navigationController();
    return isShareOpen() && nav && nav->topViewController() == this;
}

void AgentViewController::imageClick()
{
    imageDismiss();
}

void AgentViewController::imageDismiss()
{
    const double w = broker::screenWidth();
    const double h = broker::screenHeight();
    if (m_shareview)
        platform::animateFrame(m_shareview, QRectF(0, h, w, 120 * util::heightFactor()), kShareSlideSeconds);
    if (m_backImageView)
        m_backImageView->deleteLater();
    m_backImageView = nullptr;
    shell::tabBarAnimateShow();
}

void AgentViewController::shareButton(const QString &index)
{
    bool isNumber = false;
    const int i = index.toInt(&isNumber);
    if (!isNumber)
        return;
    switch (i) {
    case 0:
        post(QStringLiteral("wxsession"));
        break;
    case 1:
        post(QStringLiteral("qq"));
        break;
    case 2:
        post(QStringLiteral("wxtimeline"));
        break;
    case 3:
        if (platform::NavigationController *nav = navigationController())
            nav->pushViewController(std::make_shared<MessagesViewController>(), true);
        break;
    default:
        break;
    }
}

void AgentViewController::post(const QString &platformName)
{
    // One post at a time: a tap while the image of the last one is still on its way does nothing.
    if (m_imageTransfer)
        return;
    platform::ShareKit &kit = platform::ShareKit::shared();
    if (platformName == QLatin1String("qq")) {
        kit.setQQTitle(m_shareTitleStr);
        kit.setQQUrl(m_shareLinkStr);
    } else {
        kit.setShareTitle(m_shareTitleStr);
        if (platformName == QLatin1String("wxsession"))
            kit.setWechatSessionUrl(m_shareLinkStr);
        else
            kit.setWechatTimelineUrl(m_shareLinkStr);
    }

    // The image is read off the window's thread of events, only from the web, within a time and a size:
    // any other address, a slow or oversized answer or an undecodable one posts without it.
    const QUrl url(m_shareImg_urlStr);
    if (!isWebAddress(url)) {
        postWithImage(platformName, QImage());
        return;
    }
    // The image holds the post: the indicator shows that something is on its way and keeps the panel as
    // it is until the post has gone.
    platform::ProgressHud::show();
    const std::weak_ptr<AgentViewController> weak = weakThis<AgentViewController>();
    m_imageTransfer =
        platform::HttpClient::get(url, kShareImageTimeoutMs, kShareImageMaxBytes,
                                  [weak, platformName](const platform::HttpClient::Download &download) {
                                      platform::ProgressHud::hide();
                                      QImage image;
                                      if (download.error.isEmpty() && download.statusCode == 200) {
                                          const int side = platform::ShareKit::kImageMaxSide;
                                          image =
                                              platform::ImageLoader::decode(download.body, QSize(side, side));
                                      }
                                      if (const auto self = weak.lock()) {
                                          self->m_imageTransfer = 0;
                                          // A panel closed meanwhile, or a screen opened over this one, no
                                          // longer asked for the post.
                                          if (self->isShareInFront())
                                              self->postWithImage(platformName, image);
                                      }
                                  });
}

void AgentViewController::postWithImage(const QString &platformName, const QImage &image)
{
    const std::weak_ptr<AgentViewController> weak = weakThis<AgentViewController>();
    platform::ShareKit::shared().postShare(platformName, m_shareContentStr, image,
                                           [weak, platformName](const platform::ShareResponse &response) {
                                               const auto self = weak.lock();
                                               if (!self || !self->isShareInFront() ||
                                                   response.responseCode !=
                                                       platform::ShareKit::kResponseSuccess)
                                                   return;
                                               if (platformName == QLatin1String("wxtimeline"))
                                                   kit::showTip(QStringLiteral("分享成功！"));
                                               qCInfo(lcQelux).noquote() << QStringLiteral("分享成功！");
                                               self->imageDismiss();
                                           });
}
