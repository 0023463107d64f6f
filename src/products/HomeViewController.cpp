/*
 * Builds the home screen inside a scroll view and fills it from three requests that show no
 * indicator. The advert answer builds the banner, the hot product answer fills the gauge, and the
 * unread answer shows or hides the mark. setUI lays out the gauge, the buy button and the safety
 * note in that order, because the button is placed from the gauge's frame and the note from the
 * button's frame. The buy button opens the product detail once the featured product is known.
 * Before that, it sets m_buyWaits and asks again, and hotGoodsLoaded opens the detail when the
 * product comes. The message button goes through login first when the user is not logged in.
 */
#include "HomeViewController.h"

#include "FinancialDetailViewController.h"
#include "PCCircle.h"
#include "ProductRecord.h"

#include "account/info/MessageViewController.h"
#include "core/model/UserModel.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/WebUrlViewController.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/View.h"

#include <QFontMetricsF>
#include <QLabel>

#include <utility>

namespace {

// The unread answer's "data" that means every message has been read.
constexpr qint64 kAllRead = 2;

} // namespace

HomeViewController::HomeViewController()
{
    // The home tab loads quietly and shows nothing when a load is refused. The featured product is what the
    // screen is for: a product that cannot be reached is told, once, with the other failures of the moment;
    // the banner and the unread mark only decorate it.
    m_advert.setShowHUD(false);
    m_advert.setSilentRefusal(true);
    m_advert.setQuietFailure(true);
    // A failed or a refused hot goods load clears a pending tap, so a later answer does not open
    // the detail unasked.
    const auto giveUp = [this] { m_buyWaits = false; };
    m_hotGoods.setShowHUD(false);
    m_hotGoods.setFailureHandler(giveUp);
    m_hotGoods.setRefusalHandler([giveUp](const QJsonObject &) { giveUp(); });
    // The unread mark reads "data" whatever the status says.
    m_newNews.setShowHUD(false);
    m_newNews.setQuietFailure(true);
    m_newNews.setRefusalHandler([this](const QJsonObject &answer) { newNewsLoaded(answer); });
}

void HomeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    setUI();
}

void HomeViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The tab bar comes back whenever the home screen does.
    shell::tabBarAnimateShow();
}

void HomeViewController::setUI()
{
    setupScrollView();
    homeNavBarWithTwoImageHUDByNavTitle(QStringLiteral("Qelux"), QStringLiteral("Homexx"), view(), false);
    m_advert.send();
    m_hotGoods.send();
    setupGauge();
    setupBuyButton();
    setupSafetyNote();
    setupPointView();
    // The unread request needs the stored user id, so a user who is not logged in sends none, and
    // the mark stays hidden as setupPointView left it.
    if (util::isLoggedIn())
        m_newNews.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void HomeViewController::setupScrollView()
{
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    m_mainScrollView = new platform::ScrollView(view());
    m_mainScrollView->setObjectName(QStringLiteral("homeScrollView"));
    m_mainScrollView->setShowsHorizontalScrollIndicator(false);
    m_mainScrollView->setShowsVerticalScrollIndicator(false);
    // A short screen scrolls over the whole home content; a taller one shows it at once.
    if (h < 500) {
        m_mainScrollView->setContentSize(QSizeF(w, 454));
        m_mainScrollView->setScrollEnabled(true);
    } else {
        m_mainScrollView->setContentSize(QSizeF(w, h));
        m_mainScrollView->setScrollEnabled(false);
    }
    // The frame leaves 64 points above and 50 below. On a 480-point screen the frame is 366 high
    // against 454 of content, so the content scrolls by 88 points. On a 568-point screen the frame
    // and the content are both 454 high.
    platform::setFrame(m_mainScrollView, QRectF(0, 64, w, h - 64 - 50));
    m_mainScrollView->show();
}

void HomeViewController::setupGauge()
{
    const double w = platform::Screen::main().width();
    const double v = view()->width();
    // The gauge is a square set 40 points in from each side and placed 10 points below where the
    // banner ends (the banner is w*150/320 high). With a screen and view 320 wide, it starts at y
    // 160 and is 240 across.
    m_circle = new PCCircle(QRectF(40, w * 150 / 320 + 10, v - 80, v - 80), m_mainScrollView->contentView());
    m_circle->setObjectName(QStringLiteral("homeGauge"));
    m_circle->setLineWith(15);
    m_circle->setFillColor(style::brandBlue());
    m_circle->setUnfillColor(style::lightGrey());
    m_circle->setStartAngle(150);
    m_circle->setEndInnerAngle(390);
    // The period reads 0 until hotGoodsLoaded puts in the product's own.
    m_circle->setDayStr(QStringLiteral("0"));
    m_circle->initData();
    m_circle->show();
}

void HomeViewController::setupBuyButton()
{
    const double s = util::widthFactor();
    const double v = view()->width();
    const QRectF gauge = platform::frame(m_circle);
    auto *button = new CustomButton(m_mainScrollView->contentView());
    button->setObjectName(QStringLiteral("homeBuyButton"));
    button->setBackgroundImage(imageNamed(QStringLiteral("Loginbtn")));
    button->setText(QStringLiteral("立即购买"));
    button->setTitleColor(Qt::white);
    button->setTitleFont(util::systemFont(17));
    // The button overlaps the bottom 25 scaled points of the gauge and keeps 30 scaled points of
    // margin on each side. With s = 1 and a 320-point view, it is 260 wide.
    platform::setFrame(button, QRectF(30 * s, gauge.bottom() - 25 * s, v - 60 * s, 44));
    button->show();
    connect(button, &QAbstractButton::clicked, this, &HomeViewController::buyClick);
    // Kept so that setupSafetyNote can place the note 12 points below it.
    m_buyButton = button;
}

void HomeViewController::setupSafetyNote()
{
    const double v = view()->width();
    const double top = platform::frame(m_buyButton).bottom() + 12;
    QLabel *note =
        util::makeLabel(m_mainScrollView->contentView(), QStringLiteral("账户资金安全由融宝支付监管"),
                        {.size = 14, .color = style::mediumGrey()});
    // The note is as wide as its text plus 2 points and is centred. The 15-point icon sits 2
    // points to its left, so only the text is centred and the icon hangs outside.
    const double noteWidth = QFontMetricsF(note->font()).horizontalAdvance(note->text()) + 2;
    platform::setFrame(note, QRectF((v - noteWidth) / 2, top, noteWidth, 15));

    auto *icon = new QLabel(m_mainScrollView->contentView());
    icon->setPixmap(imageNamed(QStringLiteral("Homeaq")));
    icon->setScaledContents(true);
    platform::setFrame(icon, QRectF((v - noteWidth) / 2 - 2 - 15, top, 15, 15));
    icon->show();
}

void HomeViewController::setupPointView()
{
    const double v = view()->width();
    // The mark is a child of the screen view, not of the scroll content, so it stays in place near
    // the top-right corner while the content scrolls.
    m_pointView = new QLabel(view());
    m_pointView->setObjectName(QStringLiteral("homeUnreadMark"));
    // The mark's image is read when unread news first show it, not with the first frame.
    m_pointView->setScaledContents(true);
    platform::setFrame(m_pointView, QRectF(v - 19 - 10, 35, 10, 10));
    m_pointView->hide();
    // raise puts the mark above the views already added to the screen, such as the scroll view.
    m_pointView->raise();
}

void HomeViewController::advertLoaded(const QJsonObject &answer)
{
    // The banner shows every advert of an ordinary answer, and no more than its most of a longer one, so
    // that a hostile list costs neither pages nor memory.
    const QJsonArray adverts = json::list(envelope::data(answer));
    // Rebuilt rather than appended to, so each new answer replaces the adverts of the last one.
    m_banDataArray = QJsonArray();
    for (qsizetype i = 0; i < qMin<qsizetype>(adverts.size(), BannerView::kMostPictures); ++i)
        m_banDataArray.append(adverts.at(i));
    m_banImageArray.clear();
    // One image per kept advert, in the same order, so a banner index maps straight back to
    // m_banDataArray.
    for (const QJsonValue &record : std::as_const(m_banDataArray))
        m_banImageArray.append(json::text(json::object(record), QStringLiteral("image")));

    const double w = platform::Screen::main().width();
    // The banner of an earlier answer is deleted and a new one is built, so old images never mix
    // with the new list.
    if (m_bannerView)
        m_bannerView->deleteLater();
    m_bannerView = new BannerView(QRectF(0, 0, w, w * 150 / 320), m_mainScrollView->contentView());
    m_bannerView->setObjectName(QStringLiteral("homeBanner"));
    m_bannerView->setBanImageArray(m_banImageArray);
    // Touches on the banner come back through bannerImageTouch.
    m_bannerView->setDelegate(this);
    m_bannerView->show();
}

void HomeViewController::hotGoodsLoaded(const QJsonObject &answer)
{
    // The whole product replaces the last one, and the gauge's texts, percentage and shared scale
    // are all read from it.
    m_dataDic = json::object(envelope::data(answer));
    m_circle->centerLable()->setText(
        QStringLiteral("%1%").arg(json::text(m_dataDic, QStringLiteral("yield"))));
    const float fraction = product::fraction(m_dataDic);
    m_circle->setPercentage(fraction);
    UserModel::sharedModel().setUse_scale(fraction);
    m_circle->setPeopleStr(
        QStringLiteral("已购买%1人").arg(json::text(m_dataDic, QStringLiteral("buy_num"))));
    m_circle->setDayStr(json::text(m_dataDic, QStringLiteral("financial_period")));
    m_circle->setTitleStr(json::text(m_dataDic, QStringLiteral("goods_name")));
    m_circle->update();
    m_circle->getData();
    // std::exchange clears the pending tap in every case. A product that arrives while the screen
    // is hidden, or that has no goods_id, therefore opens nothing later, and the user has to tap
    // again.
    if (std::exchange(m_buyWaits, false) && isVisible() && hasFeaturedProduct())
        buyClick();
}

bool HomeViewController::hasFeaturedProduct() const
{
    // An empty m_dataDic, as before the first answer, has no goods_id and so counts as no product.
    return !json::text(m_dataDic, QStringLiteral("goods_id")).isEmpty();
}

void HomeViewController::newNewsLoaded(const QJsonObject &answer)
{
    // The answer can arrive after the mark has gone; it is then ignored.
    if (!m_pointView)
        return;
    // Any value other than kAllRead shows the mark; for example, 1 shows it and 2 hides it.
    const bool unread = json::integer(answer, QStringLiteral("data")) != kAllRead;
    // The image is read only the first time the mark has to show.
    if (unread && m_pointView->pixmap().isNull())
        m_pointView->setPixmap(imageNamed(QStringLiteral("Homedian1")));
    m_pointView->setHidden(!unread);
}

void HomeViewController::UpdataPoint()
{
    m_newNews.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void HomeViewController::rightBtnClick(QObject *sender)
{
    Q_UNUSED(sender);
    if (util::isLoggedIn()) {
        openMessages();
        return;
    }
    // A weak pointer means the login callback does nothing if the home screen is gone by the time
    // login ends.
    const std::weak_ptr<HomeViewController> weak = weakThis<HomeViewController>();
    shell::presentLogin([weak](const QJsonValue &) {
        if (auto self = weak.lock())
            self->openMessages();
    });
}

void HomeViewController::openMessages()
{
    shell::tabBarAnimateHide();
    auto messages = std::make_shared<MessageViewController>();
    messages->setTarget(weakThis<HomeViewController>().lock());
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(messages, true);
}

void HomeViewController::bannerImageTouch(int index)
{
    // An index outside the kept adverts does nothing, so a touch never reads past the list.
    if (index < 0 || index >= m_banDataArray.size())
        return;
    const QJsonObject record = json::object(m_banDataArray.at(index));
    shell::tabBarAnimateHide();
    auto page = std::make_shared<WebUrlViewController>();
    page->setTitleStr(json::text(record, QStringLiteral("title")));
    page->setWebViewStr(json::text(record, QStringLiteral("link_url")));
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(page, true);
}

void HomeViewController::buyClick()
{
    // A detail without its product would stay empty: the tap asks for the product and opens it when it
    // comes.
    if (!hasFeaturedProduct()) {
        // The flag is set before asking, so the answer opens the detail. Each further tap while
        // waiting sends the request again.
        m_buyWaits = true;
        m_hotGoods.send();
        return;
    }
    auto detail = std::make_shared<FinancialDetailViewController>();
    product::handOver(*detail, m_dataDic);
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(detail, true);
}
