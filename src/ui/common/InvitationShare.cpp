#include "InvitationShare.h"

#include "Images.h"
#include "Shell.h"
#include "Tappable.h"
#include "Tip.h"
#include "WebAddress.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"

#include "platform/Animation.h"
#include "platform/HttpClient.h"
#include "platform/ImageLoader.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "platform/Screen.h"
#include "platform/ShareKit.h"
#include "platform/View.h"
#include "platform/ViewController.h"

#include <QLabel>

namespace kit {

namespace {

constexpr double kSlideSeconds = 0.3;
// The dimming stops this far above the bottom edge: at the panel's top on a 568-point screen.
constexpr double kDimmingGap = 120;

// The dimming picture under the open panel: a tap on it closes the panel.
class DimmingImageView final : public Tappable<QLabel>
{
public:
    DimmingImageView(QWidget *parent, std::function<void()> tapped)
        : Tappable<QLabel>(parent, std::move(tapped))
    {
        setObjectName(QStringLiteral("backImageView"));
        setPixmap(imageNamed(QStringLiteral("sharemb")));
        setScaledContents(true);
    }
};

double panelHeight()
{
    return 120 * util::heightFactor();
}

} // namespace

InvitationShare::InvitationShare(platform::ViewController *screen, shareDelegate *delegate, Motion motion,
                                 std::function<void()> openSms)
    : m_screen(screen), m_delegate(delegate), m_motion(motion), m_openSms(std::move(openSms)),
      m_request(
          QStringLiteral("Cas"), QStringLiteral("GetShare"), [this] { return lifetime(); },
          [this](const QJsonObject &answer) { loaded(answer); })
{}

InvitationShare::~InvitationShare()
{
    // The answer's block, which hides the indicator, is not called for an aborted transfer.
    if (m_pictureTransfer) {
        platform::HttpClient::abort(m_pictureTransfer);
        platform::ProgressHud::hide();
    }
    if (m_panel)
        m_panel->setDelegate(nullptr);
}

std::weak_ptr<const void> InvitationShare::lifetime() const
{
    return std::weak_ptr<const void>(m_screen->weak_from_this());
}

void InvitationShare::request()
{
    m_request.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void InvitationShare::loaded(const QJsonObject &answer)
{
    const QJsonObject data = json::object(envelope::data(answer));
    m_title = json::text(data, QStringLiteral("title"));
    m_content = json::text(data, QStringLiteral("content"));
    m_pictureAddress = json::text(data, QStringLiteral("img_url"));
    m_link = json::text(data, QStringLiteral("link"));
    open();
}

void InvitationShare::open()
{
    // A second answer while the panel is open leaves the one panel as it is, with the new texts.
    if (m_dimming)
        return;
    QWidget *view = m_screen->view();
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    const bool slide = m_motion == Motion::Slide;
    shell::tabBarAnimateHidden();

    const std::weak_ptr<const void> alive = lifetime();
    m_dimming = new DimmingImageView(view, [this, alive] {
        if (!alive.expired())
            close();
    });
    platform::setFrame(m_dimming, slide ? QRectF(0, 0, w, h) : QRectF(0, 0, w, h - kDimmingGap));
    m_dimming->show();

    const QRectF below(0, h, w, panelHeight());
    const QRectF shown(0, h - panelHeight(), w, panelHeight());
    if (!m_panel) {
        m_panel = new shareView(below, view);
        m_panel->setObjectName(QStringLiteral("shareview"));
        m_panel->setAutoFillBackground(true);
        platform::setBackgroundColor(m_panel, Qt::white);
        m_panel->setDelegate(m_delegate);
        m_panel->setDismissAction([this, alive] {
            if (!alive.expired())
                close();
        });
    }
    m_panel->show();
    m_panel->raise();
    if (slide) {
        platform::animateFrame(m_dimming, QRectF(0, -kDimmingGap, w, h), kSlideSeconds);
        platform::animateFrame(m_panel, shown, kSlideSeconds);
    } else {
        platform::setFrame(m_panel, shown);
    }
}

void InvitationShare::close()
{
    const QRectF below(0, platform::Screen::main().height(), platform::Screen::main().width(), panelHeight());
    if (m_panel) {
        if (m_motion == Motion::Slide)
            platform::animateFrame(m_panel, below, kSlideSeconds);
        else
            platform::setFrame(m_panel, below);
    }
    if (m_dimming) {
        m_dimming->hide();
        m_dimming->deleteLater();
    }
    m_dimming = nullptr;
    if (m_motion == Motion::Slide)
        shell::tabBarAnimateShow();
    else
        shell::tabBarAnimateShowW();
}

void InvitationShare::choose(const QString &index)
{
    bool isNumber = false;
    const int choice = index.toInt(&isNumber);
    if (!isNumber)
        return;
    switch (choice) {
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
        if (m_openSms)
            m_openSms();
        break;
    default:
        break;
    }
}

void InvitationShare::post(const QString &platformName)
{
    // One post at a time: a tap while the picture of the last one is still on its way does nothing.
    if (m_pictureTransfer)
        return;
    platform::ShareKit &kit = platform::ShareKit::shared();
    if (platformName == QLatin1String("qq")) {
        kit.setQQTitle(m_title);
        kit.setQQUrl(m_link);
    } else {
        kit.setShareTitle(m_title);
        if (platformName == QLatin1String("wxsession"))
            kit.setWechatSessionUrl(m_link);
        else
            kit.setWechatTimelineUrl(m_link);
    }

    // The picture is fetched at the moment of sharing, only from the web, within a time and a size: any
    // other address, a slow, oversized or refused answer or one that is no picture posts without it.
    const QUrl url = webaddress::fromServer(m_pictureAddress);
    if (url.isEmpty()) {
        postWithPicture(platformName, QImage());
        return;
    }
    // The picture holds the post: the indicator shows that something is on its way and keeps the panel as
    // it is until the post has gone.
    platform::ProgressHud::show();
    const std::weak_ptr<const void> alive = lifetime();
    m_pictureTransfer = platform::HttpClient::get(
        url, kPictureTimeoutMs, kPictureMaxBytes,
        [this, alive, platformName](const platform::HttpClient::Download &download) {
            platform::ProgressHud::hide();
            QImage picture;
            if (download.error.isEmpty() && download.statusCode == 200) {
                const int side = platform::ShareKit::kImageMaxSide;
                picture = platform::ImageLoader::decode(download.body, QSize(side, side));
            }
            if (alive.expired())
                return;
            m_pictureTransfer = 0;
            // A panel closed meanwhile, or a screen opened over this one, no longer asked for the post.
            if (isInFront())
                postWithPicture(platformName, picture);
        });
}

void InvitationShare::postWithPicture(const QString &platformName, const QImage &picture)
{
    const std::weak_ptr<const void> alive = lifetime();
    platform::ShareKit::shared().postShare(
        platformName, m_content, picture,
        [this, alive, platformName](const platform::ShareResponse &response) {
            if (!alive.expired())
                posted(platformName, response.responseCode);
        });
}

void InvitationShare::posted(const QString &platformName, int responseCode)
{
    // Any other answer (a cancelled share included) leaves the panel open for another choice.
    if (responseCode != platform::ShareKit::kResponseSuccess || !isInFront())
        return;
    qCInfo(lcQelux).noquote() << QStringLiteral("分享成功！");
    if (platformName == QLatin1String("wxtimeline"))
        showTip(QStringLiteral("分享成功！"));
    close();
}

bool InvitationShare::isInFront() const
{
    const platform::NavigationController *nav = m_screen->navigationController();
    return isOpen() && nav && nav->topViewController() == m_screen;
}

} // namespace kit
