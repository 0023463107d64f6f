/*
 * Lets an applicant pick or shoot a photo of a business card, shrink it to a 200-pixel square and
 * upload it, while covers on the card area show the review state. viewDidLoad builds the layout
 * from m_isInvitationStr and then asks for the stored card, so the state must be set before the
 * view loads. cardsLoaded then fills in the stored picture and any failure reason. A picked photo
 * replaces the stored card, and ClicklogOut sends it through m_outcome. Both a confirmed answer
 * and an Elsewhere verdict end in uploadSucceeded, which posts the refresh notification and leaves
 * the screen.
 */
#include "AgentCertificationViewController.h"

#include "BrokerStyle.h"
#include "applyAgentViewController.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/ImageViewLoading.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/ReturnToScreen.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tappable.h"
#include "ui/common/Tip.h"

#include "platform/ActionSheet.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// Posted by uploadSucceeded through the default notification centre; listeners must observe this
// exact name to refresh after an upload.
const QString kRefreshNotification = QStringLiteral("刷新文字");

// A dark cover over the card area that runs its action on a tap.
using TapView = kit::Tappable<QWidget>;

// A dark cover that swallows every touch, so nothing under it can be tapped.
class CoverView final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Accepting the press and release stops them from going on to the parent content view, so a
    // tap on the under-review cover does nothing at all.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
};

// Gives both covers the same look: black at alpha 128 of 255 over the whole card frame. Each
// starts hidden until applyReviewState shows the one that fits the state. The same widget is
// returned so it can be assigned inline.
QWidget *darkCover(QWidget *cover, const QRectF &frame)
{
    cover->setAutoFillBackground(true);
    platform::setBackgroundColor(cover, QColor(0, 0, 0, 128));
    platform::setFrame(cover, frame);
    platform::setHidden(cover, true);
    return cover;
}

// Places the plus icon centred on a point, sized to the screen width: 25 points on a 320-wide
// screen, about 29.3 on a 375-wide one. Mouse events pass through it to the widget below.
QLabel *plusSign(QWidget *parent, const QPointF &centre)
{
    const double w = platform::Screen::main().width();
    auto *plus = new QLabel(parent);
    plus->setPixmap(imageNamed(QStringLiteral("agenttianjia")));
    plus->setScaledContents(true);
    plus->setAttribute(Qt::WA_TransparentForMouseEvents);
    const double side = w * 25 / 320;
    platform::setFrame(plus, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
    // Clipped to a circle of the side's half.
    const double radius = w * 12.5 / 320;
    // The mask is the ellipse inside the rounded side-by-side square, so the icon shows as a
    // circle of half the side.
    QRegion circle(QRect(0, 0, qRound(side), qRound(side)), QRegion::Ellipse);
    if (radius > 0)
        plus->setMask(circle);
    return plus;
}

// Shared by the heading and the three rule lines: 13-point dark grey, top-left and wrapping, so
// the 40-high second tip holds two lines.
util::LabelStyle tip()
{
    return {
        .size = 13, .color = style::darkGrey(), .alignment = Qt::AlignLeft | Qt::AlignTop, .wordWrap = true};
}

// The bottom edge in the parent's coordinates, used to stack each item under the one above it.
double bottom(const QWidget *view)
{
    return platform::frame(view).bottom();
}

} // namespace

// m_upload is the guarded action. When its answer goes missing, "ConfirmEcoman" is asked with the
// stored user id.
AgentCertificationViewController::AgentCertificationViewController()
{
    m_outcome.setAction(&m_upload);
    // The review state is the only record of an upload, and a card sent from another device puts it under
    // review too: a review running is never told as this upload's.
    m_outcome.setTruth(
        QStringLiteral("Cas"), QStringLiteral("ConfirmEcoman"),
        [] {
            return QVariantMap{{QStringLiteral("userid"), util::storedUserId()}};
        },
        [](const QJsonObject &truth) {
            // Only an is_invitaiton of 2 in the answer's data counts as Elsewhere. Any other
            // value, or none, is NotDone, which shows the retry text.
            return json::integer(json::object(envelope::data(truth)), QStringLiteral("is_invitaiton")) == 2
                       ? kit::LostAnswer::Verdict::Elsewhere
                       : kit::LostAnswer::Verdict::NotDone;
        });
    m_outcome.setTexts({.notDone = QStringLiteral("名片未上传成功，请重新上传"),
                        .elsewhere = QStringLiteral("您的经纪人申请已在审核中，无法确认是否为本次上传的名片，"
                                                    "请在经纪人申请页查看审核状态")});
    // An Elsewhere verdict ends the same way as a confirmed upload, so the application is
    // refreshed and brought back without the upload's own answer.
    m_outcome.setElsewhereHandler([this](const QJsonObject &) { uploadSucceeded(); });
}

// A null photo gives a null image, which ClicklogOut reads as nothing picked. For example, a 3000
// x 2000 photo becomes 200 x 200, squeezed 15 times across and 10 times down.
QImage AgentCertificationViewController::reducedCard(const QImage &photo)
{
    if (photo.isNull())
        return {};
    // Stretched: the card's proportions are not kept. Averaged over every pixel each one of the card
    // stands for, at eight bits a channel: the reviewer reads the card's small print, and a photo squeezed
    // through a low-quality JPEG first, or sampled at a few points, reaches them as flat bands.
    const QImage source = photo.convertToFormat(photo.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                        : QImage::Format_RGB32);
    return source.scaled(kCardSide, kCardSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The layout is built before the request is sent; cardsLoaded skips any of m_storedCard and
// m_warningLB that do not exist.
void AgentCertificationViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("经纪人认证"), view(), true);
    creatUI();
    getCardsFromSever();
}

// Children added later sit above earlier ones. The order is: the add button with the stored card
// inside it, the plus and caption, the under-review cover, the failed cover, then the optional
// warning, the tips and the confirm button. m_isInvitationStr is read here only once, so only a
// state set before this call can create the warning label.
void AgentCertificationViewController::creatUI()
{
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    const double f = util::heightFactor();

    m_bigSrcollView = new platform::ScrollView;
    m_bigSrcollView->setObjectName(QStringLiteral("bigSrcollView"));
    platform::setBackgroundColor(m_bigSrcollView, style::backgroundGrey());
    // Starts under the 64-point navigation bar and fills the rest of the screen.
    platform::setFrame(m_bigSrcollView, QRectF(0, 64, w, h - 64));
    // Only the 320 x 480 screen at scale 2 is too short for the button.
    if (platform::Screen::main().pixelMode() == QSize(640, 960))
        m_bigSrcollView->setContentSize(QSizeF(w, 504));
    platform::addSubview(view(), m_bigSrcollView);
    QWidget *content = m_bigSrcollView->contentView();

    // Card area: inset 10 points, 200 points high scaled by the height factor; the button, stored
    // card and both covers share it.
    const QRectF cardFrame(10, 10, w - 20, 200 * f);
    m_addBtn = new CustomButton(content);
    m_addBtn->setObjectName(QStringLiteral("addBtn"));
    // A button fills with its button colour unless told to use its background.
    m_addBtn->setBackgroundRole(QPalette::Window);
    platform::setBackgroundColor(m_addBtn, Qt::white);
    platform::setFrame(m_addBtn, cardFrame);
    // The failed cover's tap holds only this weak pointer, so a tap after the screen is gone does
    // nothing. The button connection uses this as context instead.
    const std::weak_ptr<AgentCertificationViewController> weak = weakThis<AgentCertificationViewController>();
    QObject::connect(m_addBtn, &QAbstractButton::clicked, this, [this] { addBtnClick(); });

    // The stored card shows on the card area until a photo is picked.
    m_storedCard = new QLabel(m_addBtn);
    m_storedCard->setObjectName(QStringLiteral("storedCard"));
    m_storedCard->setScaledContents(true);
    m_storedCard->setAttribute(Qt::WA_TransparentForMouseEvents);
    // At the origin because it is a child of the button, so it covers the whole card area.
    platform::setFrame(m_storedCard, QRectF(QPointF(0, 0), cardFrame.size()));

    // On the content view rather than the button, centred on the card area; it stays hidden until
    // applyReviewState shows it.
    m_jiaImageView = plusSign(content, cardFrame.center());
    m_jiaImageView->setObjectName(QStringLiteral("jiaImageView"));
    platform::setHidden(m_jiaImageView, true);

    m_shangchuanLB = util::makeLabel(
        content, QString(),
        {.size = 16, .color = platform::rgba(0.51, 0.61, 0.80), .alignment = Qt::AlignCenter});
    m_shangchuanLB->setObjectName(QStringLiteral("shangchuanLB"));
    m_shangchuanLB->setText(QStringLiteral("上传名片"));
    m_shangchuanLB->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Sits 8 points under the plus, across the card's width.
    platform::setFrame(m_shangchuanLB, QRectF(10, bottom(m_jiaImageView) + 8, w - 20, 20));
    platform::setHidden(m_shangchuanLB, true);

    // Cover for states "2" and "4": it blocks taps, and its label text is set by applyReviewState.
    m_shenhezhongView = darkCover(new CoverView(content), cardFrame);
    m_shenhezhongView->setObjectName(QStringLiteral("shenhezhongView"));
    m_shenhezhongLabel =
        util::makeLabel(m_shenhezhongView, QString(),
                        {.size = 16, .color = platform::rgba(0.6, 0.6, 0.6), .alignment = Qt::AlignCenter});
    m_shenhezhongLabel->setObjectName(QStringLiteral("shenhezhongLabel"));
    // The x offset is 0 because the card is w - 20 wide; the y offset centres the 20-high label in
    // the card.
    platform::setFrame(m_shenhezhongLabel,
                       QRectF((cardFrame.width() - (w - 20)) / 2, (cardFrame.height() - 20) / 2, w - 20, 20));

    // Cover for state "3": a tap opens the same photo sheet as the add button.
    m_shenheShibaiView = darkCover(new TapView(content,
                                               [weak] {
                                                   if (const auto self = weak.lock())
                                                       self->addBtnClick();
                                               }),
                                   cardFrame);
    m_shenheShibaiView->setObjectName(QStringLiteral("shenheShibaiView"));
    QLabel *againPlus = plusSign(m_shenheShibaiView, QPointF(cardFrame.width() / 2, cardFrame.height() / 2));
    QLabel *againLabel = util::makeLabel(m_shenheShibaiView, QString(),
                                         {.size = 16, .color = Qt::white, .alignment = Qt::AlignCenter});
    againLabel->setText(QStringLiteral("审核失败，请重新上传"));
    againLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    platform::setFrame(againLabel, QRectF(0, bottom(againPlus) + 8, cardFrame.width(), 20));

    // Only states "3" and "4" get the red reason label. It starts one line high and is grown by
    // showWholeReason; when it is there, the tips start 10 under it instead of 15 under the card.
    const bool failed = m_isInvitationStr == QLatin1String("3") || m_isInvitationStr == QLatin1String("4");
    double tipsTop = cardFrame.bottom() + 15;
    if (failed) {
        m_warningLB = util::makeLabel(
            content, QString(),
            {.size = 15, .color = Qt::red, .alignment = Qt::AlignLeft | Qt::AlignTop, .wordWrap = true});
        m_warningLB->setObjectName(QStringLiteral("warningLB"));
        m_warningLB->setText(QStringLiteral(" "));
        platform::setFrame(m_warningLB, QRectF(w * 15 / 320, cardFrame.bottom() + 10, w - w * 30 / 320, 20));
        tipsTop = bottom(m_warningLB) + 10;
    }

    QLabel *heading =
        util::makeLabel(content, QRectF(w * 15 / 320, tipsTop, 100, 20), QStringLiteral("提示:"), tip());
    heading->setObjectName(QStringLiteral("tipsHeading"));
    const double left = w * 15 / 320;
    const double width = w - w * 30 / 320;
    QLabel *tip1 = util::makeLabel(content, QRectF(left, bottom(heading) + 5, width, 20),
                                   QStringLiteral("1.注册手机号码与名片号码一致;"), tip());
    QLabel *tip2 =
        util::makeLabel(content, QRectF(left, bottom(tip1) + 5, width, 40),
                        QStringLiteral("2.名片为实物名片拍摄,不接受图片名片及修改过内容的名片;"), tip());
    QLabel *tip3 = util::makeLabel(content, QRectF(left, bottom(tip2) + 5, width, 20),
                                   QStringLiteral("3.名片限金融从业人员、销售人员所属名片."), tip());

    m_LogOutBtn = new CustomButton(content);
    m_LogOutBtn->setObjectName(QStringLiteral("LogOutBtn"));
    m_LogOutBtn->setBackgroundImage(imageNamed(QStringLiteral("moreBtn")));
    m_LogOutBtn->setText(QStringLiteral("确认上传"));
    m_LogOutBtn->setTitleColor(Qt::white);
    m_LogOutBtn->setTitleFont(util::systemFont(15));
    // Inset 40 points on each side of a 320-wide screen, and 40 scaled points under the last tip;
    // showWholeReason moves it down with a long reason.
    platform::setFrame(m_LogOutBtn, QRectF(w * 40 / 320, bottom(tip3) + 40 * f, w - w * 80 / 320, 50));
    QObject::connect(m_LogOutBtn, &QAbstractButton::clicked, this, [this] { ClicklogOut(); });

    // Shows the layers for the initial state.
    applyReviewState();
}

// In these two states the covers stay over a picked photo and the confirm button stays hidden.
bool AgentCertificationViewController::isUnderReview() const
{
    return m_isInvitationStr == QLatin1String("2") || m_isInvitationStr == QLatin1String("4");
}

// Empty or any unknown value shows the plus and caption. "2" shows the dark cover with 审核中, "4"
// the dark cover with 审核失败, and "3" the tappable retry cover. The confirm button is hidden for "2"
// and "4".
void AgentCertificationViewController::applyReviewState()
{
    const bool two = m_isInvitationStr == QLatin1String("2");
    const bool three = m_isInvitationStr == QLatin1String("3");
    const bool four = m_isInvitationStr == QLatin1String("4");
    const bool fresh = !two && !three && !four;
    platform::setHidden(m_jiaImageView, !fresh);
    platform::setHidden(m_shangchuanLB, !fresh);
    platform::setHidden(m_shenhezhongView, !(two || four));
    m_shenhezhongLabel->setText(two    ? QStringLiteral("审核中")
                                : four ? QStringLiteral("审核失败")
                                       : QString());
    platform::setHidden(m_shenheShibaiView, !three);
    platform::setHidden(m_LogOutBtn, two || four);
}

// The answer arrives in cardsLoaded through m_cards.
void AgentCertificationViewController::getCardsFromSever()
{
    m_cards.send({{QStringLiteral("userid"), util::storedUserId()}});
}

// A blank avatar leaves the stored card empty. A remark is shown only when the warning label
// exists, prefixed with 审核失败原因.
void AgentCertificationViewController::cardsLoaded(const QJsonObject &answer)
{
    const QJsonObject data = json::object(envelope::data(answer));
    const CMManager &manager = CMManager::sharedCMManager();
    const QJsonValue avatar = data.value(QStringLiteral("avatar"));
    if (!manager.isBlankString(avatar) && m_storedCard)
        util::setImageURLStr(m_storedCard, json::text(avatar), QPixmap());
    const QJsonValue remarks = data.value(QStringLiteral("remarks"));
    // Only the failed states have the label: the others never show a reason.
    if (!manager.isBlankString(remarks) && m_warningLB) {
        m_warningLB->setText(QStringLiteral("审核失败原因:%1").arg(json::shownText(remarks)));
        showWholeReason();
    }
}

// For example, if the label is 20 high and heightForWidth gives 60, grow is 40, and every sibling
// starting at or below the old bottom moves down 40.
void AgentCertificationViewController::showWholeReason()
{
    // A reason of several lines would be cut at the label's one line: the label grows to its text, and
    // the tips and the button below it move down with it, the scrolled area too.
    const QRectF frame = platform::frame(m_warningLB);
    const double grow = m_warningLB->heightForWidth(int(frame.width())) - frame.height();
    // A reason that fits on one line leaves the layout unchanged.
    if (grow <= 0)
        return;
    QWidget *content = m_warningLB->parentWidget();
    for (QWidget *child : content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only direct children that start at or under the label's old bottom move; the card area
        // and its covers stay where they are.
        if (child != m_warningLB && platform::frame(child).top() >= frame.bottom())
            platform::setFrame(child, platform::frame(child).translated(0, grow));
    }
    platform::setFrame(m_warningLB, frame.adjusted(0, 0, 0, grow));
    const QSizeF size = m_bigSrcollView->contentSize();
    // The content must reach 20 points past the confirm button. This only ever grows the size and
    // never shrinks a taller one set for the small screen.
    const double needed = platform::frame(m_LogOutBtn).bottom() + 20;
    if (size.height() < needed)
        m_bigSrcollView->setContentSize(QSizeF(platform::frame(m_bigSrcollView).width(), needed));
}

// Index 0 opens the album and index 1 the camera. Cancel does nothing, and the camera choice does
// nothing when no camera is available.
void AgentCertificationViewController::addBtnClick()
{
    const std::weak_ptr<AgentCertificationViewController> weak = weakThis<AgentCertificationViewController>();
    auto sheet = platform::ActionSheet::create(QString(), {}, QStringLiteral("取消"), QString(),
                                               {QStringLiteral("相册"), QStringLiteral("拍照")});
    sheet->setCompletion([weak](int index) {
        // The sheet may answer after the screen has gone; then nothing is presented.
        const auto self = weak.lock();
        if (!self)
            return;
        if (index == 0) {
            qCInfo(lcQelux) << "相册";
            self->presentPicker(platform::ImagePickerController::SourceType::SavedPhotosAlbum);
        } else if (index == 1) {
            qCInfo(lcQelux) << "拍照";
            if (platform::ImagePickerController::isSourceTypeAvailable(
                    platform::ImagePickerController::SourceType::Camera))
                self->presentPicker(platform::ImagePickerController::SourceType::Camera);
        }
    });
    sheet->show();
}

// With editing allowed, the picker's edited image is what the finish handler takes.
void AgentCertificationViewController::presentPicker(platform::ImagePickerController::SourceType source)
{
    auto picker = std::make_shared<platform::ImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    picker->setDelegate(weakThis<AgentCertificationViewController>());
    presentViewController(picker, true);
}

// Under review, the covers stay over the new photo and the confirm button stays hidden, so the
// photo shows but cannot be sent.
void AgentCertificationViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    platform::ImagePickerController *picker, const platform::PickedMedia &info)
{
    const QImage photo = picker->allowsEditing() ? info.editedImage : info.originalImage;
    m_image = reducedCard(photo);
    if (!isUnderReview()) {
        platform::setHidden(m_jiaImageView, true);
        platform::setHidden(m_shangchuanLB, true);
        platform::setHidden(m_shenhezhongView, true);
        platform::setHidden(m_shenheShibaiView, true);
    }
    // The photo takes the stored card's place.
    platform::setHidden(m_storedCard, true);
    // The 200-square image is shown as the button's background across the card frame.
    m_addBtn->setBackgroundImage(QPixmap::fromImage(m_image));
    picker->dismissViewController(true);
}

void AgentCertificationViewController::imagePickerControllerDidCancel(platform::ImagePickerController *picker)
{
    picker->dismissViewController(true);
}

void AgentCertificationViewController::ClicklogOut()
{
    // Without a picked photo only a tip appears and nothing is sent.
    if (m_image.isNull()) {
        kit::showTip(QStringLiteral("请选择上传名片"));
        return;
    }
    // The upload's indicator lets touches through: a second tap finds the upload in flight and sends nothing.
    m_outcome.run([this] { m_upload.upload(util::storedUserId(), {{QStringLiteral("avatar"), m_image}}); });
}

// The tag lets alertViewClickedButtonAtIndex tell this alert apart; pressing its only button leads
// on to uploadSucceeded.
void AgentCertificationViewController::uploaded(const QJsonObject &)
{
    auto alert =
        platform::AlertView::create(QString(), QStringLiteral("上传成功!"),
                                    weakThis<AgentCertificationViewController>(), QStringLiteral("确定"));
    alert->setTag(kUploadedAlertTag);
    alert->show();
}

void AgentCertificationViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int)
{
    if (alertView->tag() == kUploadedAlertTag)
        uploadSucceeded();
}

void AgentCertificationViewController::uploadSucceeded()
{
    // Posted first, so the application below can update before it comes back.
    platform::NotificationCenter::defaultCenter().post(kRefreshNotification);
    if (m_typeStr == QStringLiteral("显示")) {
        // The bar moves before the pop: an application opened from a product detail puts it away again as
        // it appears, and the bar must not cover that screen's button.
        goBack(Back::ShowTabBar);
        return;
    }
    // Opened from the agreement: the application lies below it.
    if (!kit::returnTo<applyAgentViewController>(shell::tabBarAnimateShow))
        shell::tabBarAnimateShow();
}

void AgentCertificationViewController::popVCAction(QObject *)
{
    // The upload's indicator lets touches through, but its answer must find the screen: it tells the
    // application below that the card arrived.
    if (m_upload.isInFlight())
        return;
    // Below lies the application (a tab's screen, or one that puts the bar away itself) or the agreement.
    goBack(m_typeStr == QStringLiteral("显示") ? Back::ShowTabBar : Back::HideTabBar);
}
