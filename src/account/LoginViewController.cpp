/*
 * Shows the login form over a full-screen background image: phone and password boxes, a login
 * button, links to the forgotten-password and registration screens, and a back button. A tap on
 * login checks that both fields are filled and sends them through m_login. loginFinished stores
 * the first user record, fills the user model and dismisses the screen, handing the record's
 * is_ecoman value to the block. While the screen is visible it follows keyboard notices, sliding
 * the whole view up by a per-screen-mode amount after a short delay and back when the keyboard
 * hides.
 */
#include "LoginViewController.h"

#include "ForgetPassWordViewController.h"
#include "RegisterViewController.h"

#include "core/model/UserModel.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/KeyboardToolbar.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/AlertView.h"
#include "platform/Animation.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>

namespace {

// Pixel modes of the main screen that get their own keyboard lift; any other mode uses a lift
// scaled from 60.
const QSize kSmallScreenMode(640, 960);
const QSize kLargeScreenMode(1242, 2208);

bool screenModeIs(const QSize &mode)
{
    return platform::Screen::main().pixelMode() == mode;
}

using util::widthFactor;

QLabel *imageView(QWidget *parent, const QString &name, const QRectF &frame)
{
    auto *view = new QLabel(parent);
    view->setPixmap(imageNamed(name));
    view->setScaledContents(true);
    platform::setFrame(view, frame);
    view->show();
    return view;
}

// An image shown whole in its frame, keeping its proportions, on screens wider than the design.
QLabel *fittedImageView(QWidget *parent, const QString &name, const QRectF &frame)
{
    auto *view = new QLabel(parent);
    const QPixmap image = imageNamed(name);
    if (!image.isNull()) {
        // Scaling to the frame size times the device pixel ratio, then setting that ratio back,
        // keeps the image sharp at the frame's logical size. A missing image leaves the label
        // empty but still framed.
        const qreal ratio = image.devicePixelRatio();
        QPixmap fitted =
            image.scaled((frame.size() * ratio).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        fitted.setDevicePixelRatio(ratio);
        view->setPixmap(fitted);
    }
    view->setAlignment(Qt::AlignCenter);
    platform::setFrame(view, frame);
    view->show();
    return view;
}

// The icon at the box's left and the thin white line after it; returns where the line stands.
double addIconAndSeparator(QWidget *box, const QString &iconName)
{
    // Worked example at width factor 1 in a 44-high box: the icon takes 20 by 22 at (14, 11), and
    // the line stands at x 48, 18 high.
    const double s = widthFactor();
    const double boxH = box->height();
    fittedImageView(box, iconName, QRectF(14, 11, 20 * s, boxH - 22));
    auto *separator = new QWidget(box);
    platform::setBackgroundColor(separator, Qt::white);
    const double separatorX = 14 + 20 * s + 14;
    platform::setFrame(separator, QRectF(separatorX, 13, 1, boxH - 26));
    separator->show();
    return separatorX;
}

// White text and a white placeholder, as the fields lie on the dark background.
void makeWhite(QLineEdit *field)
{
    util::setFieldColors(field, Qt::white, Qt::white);
}

CustomButton *titleButton(QWidget *parent, const QString &title, const QRectF &frame, Qt::Alignment alignment)
{
    auto *button = new CustomButton(parent);
    button->setText(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(util::systemFont(14));
    button->setTitleAlignment(alignment | Qt::AlignVCenter);
    platform::setFrame(button, frame);
    button->show();
    return button;
}

} // namespace

LoginViewController::LoginViewController()
{
    // An answer with no status at all, or a refusal without words, says nothing the person could act on: the
    // same words as any other answer that logs nobody in, never an empty alert.
    m_login.setRefusalHandler([](const QJsonObject &answer) {
        const QString message = envelope::hasStatus(answer) ? envelope::message(answer) : QString();
        // A message of only whitespace also counts as none.
        kit::showTip(message.trimmed().isEmpty() ? QStringLiteral("登录失败，请稍后重试") : message);
    });
}

LoginViewController::~LoginViewController()
{
    // The keyboard observers and a still-waiting keyboard move both call back into this
    // controller; both are dropped with it.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    platform::Clock::instance().cancel(m_pendingKeyboardMove);
}

void LoginViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The order matters. The background is made first so later views lie above it, the password
    // box is placed from the phone box, the buttons from the password box, and the toolbar
    // attaches to the password field.
    setupBackground();
    setupLogo();
    setupPhoneBox();
    setupPassWordBox();
    setupButtons();
    setupBackButton();
    setupKeyboardToolbar();
}

void LoginViewController::setupBackground()
{
    imageView(view(), QStringLiteral("bg"), platform::bounds(view()));
}

void LoginViewController::setupLogo()
{
    const double w = view()->width();
    // The logo keeps 88 on each side and is fitted into an 80-high frame.
    QLabel *logo = fittedImageView(view(), QStringLiteral("Loginlogo"), QRectF(88, 90, w - 176, 80));
    logo->setObjectName(QStringLiteral("loginLogo"));
}

void LoginViewController::setupPhoneBox()
{
    const double s = widthFactor();
    const double w = view()->width();
    // At width factor s the box stands at (40s, 218s), 70s narrower than the view and 44s high.
    QLabel *box =
        imageView(view(), QStringLiteral("Loginkuang"), QRectF(40 * s, 218 * s, w - 70 * s, 44 * s));
    m_phoneBox = box;
    const double boxW = box->width();
    const double boxH = box->height();

    const double separatorX = addIconAndSeparator(box, QStringLiteral("Loginren"));

    // The field starts 12 right of the one-unit separator; at factor 1 that is x 61 in the box.
    m_phoneTextField =
        util::textFieldWithFrame(box, QRectF(separatorX + 1 + 12, 0, boxW, boxH),
                                 QStringLiteral("请输入您的手机号码"), false, util::KeyboardTypeNumberPad);
    m_phoneTextField->setObjectName(QStringLiteral("phoneTextField"));
    makeWhite(m_phoneTextField);
}

void LoginViewController::setupPassWordBox()
{
    const double s = widthFactor();
    const QRectF phoneFrame = platform::frame(m_phoneBox);
    QLabel *box = imageView(view(), QStringLiteral("Loginkuang"),
                            phoneFrame.translated(0, phoneFrame.height() + 10 * s));
    m_passWordBox = box;
    const double boxW = box->width();
    const double boxH = box->height();

    const double separatorX = addIconAndSeparator(box, QStringLiteral("Loginsuo"));

    m_passWordTextField = util::textFieldWithFrame(box, QRectF(separatorX + 12, 0, boxW, boxH),
                                                   QStringLiteral("请输入密码"), true);
    m_passWordTextField->setObjectName(QStringLiteral("passWordTextField"));
    makeWhite(m_passWordTextField);
}

void LoginViewController::setupButtons()
{
    const double s = widthFactor();
    const QRectF passWordFrame = platform::frame(m_passWordBox);
    // The login button takes the password box's frame, moved down by its height plus 30s.
    const QRectF loginFrame = passWordFrame.translated(0, passWordFrame.height() + 30 * s);

    m_loginButton = new CustomButton(view());
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setBackgroundImage(imageNamed(QStringLiteral("Loginbtn")));
    m_loginButton->setText(QStringLiteral("登录"));
    m_loginButton->setTitleColor(Qt::white);
    m_loginButton->setTitleFont(util::systemFont(17));
    platform::setFrame(m_loginButton, loginFrame);
    m_loginButton->show();
    connect(m_loginButton, &QAbstractButton::clicked, this, &LoginViewController::loginClick);
    platform::setReturnButton(view(), m_loginButton);

    // Both links sit 10s below the login button, 80 by 20, one flush with its left edge and one
    // with its right.
    const double linkY = loginFrame.bottom() + 10 * s;
    CustomButton *forgot = titleButton(view(), QStringLiteral("忘记密码?"),
                                       QRectF(loginFrame.left(), linkY, 80, 20), Qt::AlignLeft);
    connect(forgot, &QAbstractButton::clicked, this, &LoginViewController::passwordClick);
    CustomButton *signUp = titleButton(view(), QStringLiteral("免费注册"),
                                       QRectF(loginFrame.right() - 80, linkY, 80, 20), Qt::AlignRight);
    connect(signUp, &QAbstractButton::clicked, this, &LoginViewController::registerClick);
}

void LoginViewController::setupBackButton()
{
    auto *back = new CustomButton(view());
    back->setObjectName(QStringLiteral("navBackButton"));
    back->setImage(imageNamed(QStringLiteral("back")));
    platform::setFrame(back, QRectF(18, 32, 20, 20));
    back->show();
    connect(back, &QAbstractButton::clicked, this, &LoginViewController::backClick);
    platform::setEscapeButton(view(), back);
}

void LoginViewController::setupKeyboardToolbar()
{
    // Only the password field carries the bar; the form rises as the keyboard comes.
    m_keyboardBar = new kit::KeyboardToolbar(view(), [this] { dismissKeyBoard(); });
    // The toolbar reads the lifted view's top through this callback, which is minus the lift, for
    // example -100 on the small mode.
    m_keyboardBar->setViewTopWithKeyboard([this] { return viewFrameWithKeyboard().top(); });
    m_keyboardBar->attach(m_passWordTextField);
}

QWidget *LoginViewController::keyboardToolbar() const
{
    return m_keyboardBar ? m_keyboardBar->bar() : nullptr;
}

void LoginViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (platform::NavigationController *nav = navigationController()) {
        // The screen draws its own back button, and the navigation bar is hidden while it shows.
        nav->setNavigationBarHidden(true, true);
        // While the keyboard lifts the form, the strip it uncovers matches the background's lower edge.
        platform::setBackgroundColor(nav->view(), style::brandBlue());
    }
    // The keyboard notices flow only once something follows the focus; asking again is harmless.
    platform::Keyboard::install();
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // Observers are removed before adding, so repeated appearances do not register the handlers
    // twice.
    center.removeObserver(this);
    center.addObserver(platform::Keyboard::kWillShowNotification, this,
                       [this](const platform::Notification &n) { keyBoardWillShow(n); });
    center.addObserver(platform::Keyboard::kWillHideNotification, this,
                       [this](const platform::Notification &n) { keyBoardWillHide(n); });
}

void LoginViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Leaving also ends editing in the view.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    platform::endEditing(view());
}

QRectF LoginViewController::viewFrameWithKeyboard() const
{
    auto *self = const_cast<LoginViewController *>(this);
    const double lift = keyboardLift();
    // The small mode uses a fixed 320 by 480 frame and other modes the view's bounds; either way
    // the top is minus keyboardLift.
    if (screenModeIs(kSmallScreenMode))
        return QRectF(0, -lift, 320, 480);
    const QRectF bounds = platform::bounds(self->view());
    return QRectF(0, -lift, bounds.width(), bounds.height());
}

double LoginViewController::keyboardLift() const
{
    // Example: the small mode lifts 100, the large mode 0 (no move at all), and any other mode
    // transformHeight(60).
    if (screenModeIs(kSmallScreenMode))
        return 100;
    if (screenModeIs(kLargeScreenMode))
        return 0;
    return util::transformHeight(60);
}

QRectF LoginViewController::viewFrameWithoutKeyboard() const
{
    auto *self = const_cast<LoginViewController *>(this);
    if (screenModeIs(kSmallScreenMode))
        return QRectF(0, 0, 320, 480);
    const QRectF bounds = platform::bounds(self->view());
    return QRectF(0, 0, bounds.width(), bounds.height());
}

void LoginViewController::keyBoardWillShow(const platform::Notification &notification)
{
    const QRectF begin = notification.userInfo.value(platform::Keyboard::kFrameBeginKey).toRectF();
    // Only the keyboard's starting height is passed on, and keyBoardShow does not use it.
    keyBoardShow(begin.height());
}

void LoginViewController::keyBoardShow(double keyboardHeight)
{
    // The form moves by a fixed amount per screen, whatever the keyboard's height.
    Q_UNUSED(keyboardHeight);
    const QRectF target = viewFrameWithKeyboard();
    // A lift of 0, as on the large mode, leaves the view where it is.
    if (target.top() == 0)
        return;
    // A move already waiting is replaced, so quick notices give one move 200 after the last of
    // them.
    platform::Clock::instance().cancel(m_pendingKeyboardMove);
    m_pendingKeyboardMove = platform::callAfter(200, this, [this, target] {
        // Cleared first, so a later cancel does not refer to a move that already ran.
        m_pendingKeyboardMove = 0;
        platform::animateFrame(view(), target, 0.25, {}, platform::Easing::Linear);
    });
}

void LoginViewController::keyBoardWillHide(const platform::Notification &notification)
{
    Q_UNUSED(notification);
    // A move still waiting for its delay must not lift the form after the keyboard went down.
    platform::Clock::instance().cancel(m_pendingKeyboardMove);
    m_pendingKeyboardMove = 0;
    // The view goes back to its resting frame over 0.25 whether or not it had been lifted.
    platform::animateFrame(view(), viewFrameWithoutKeyboard(), 0.25);
}

void LoginViewController::dismissKeyBoard()
{
    // Only the password field carries the toolbar, so only its focus is dropped.
    if (m_passWordTextField)
        m_passWordTextField->clearFocus();
}

void LoginViewController::getphone(const QString &phone, const QString &passWord)
{
    // Touching view() loads the view, so both fields exist before they are filled.
    view();
    m_phoneTextField->setText(phone);
    m_passWordTextField->setText(passWord);
}

void LoginViewController::loginClick()
{
    const CMManager &manager = CMManager::sharedCMManager();
    const QString phone = m_phoneTextField->text();
    const QString passWord = m_passWordTextField->text();
    if (!kit::checksPass({{!manager.isBlankString(phone), QStringLiteral("手机号不能为空")},
                          {!manager.isBlankString(passWord), QStringLiteral("密码不能为空")}}))
        return;
    // Both values are sent untrimmed; only blankness is checked here.
    m_login.send({{QStringLiteral("phone"), phone}, {QStringLiteral("password"), passWord}});
}

void LoginViewController::loginFinished(const QJsonObject &answer)
{
    // A success that carries no usable user record logs nobody in: nothing is stored and the form stays.
    const QJsonArray records = json::list(envelope::data(answer));
    // Only the first record of the answer's data list is used; an empty list gives an empty
    // record, whose blank userid ends the login here.
    const QJsonObject record = records.isEmpty() ? QJsonObject() : json::object(records.first());
    if (CMManager::sharedCMManager().isBlankString(json::text(record, QStringLiteral("userid")))) {
        kit::showTip(QStringLiteral("登录失败，请稍后重试"));
        return;
    }

    // Storing and filling happen before dismissal, so the block and the reselected tab run with
    // the user model already filled.
    util::storeLoginRecord(record);
    UserModel::sharedModel().fillFromLoginRecord(record);

    const QJsonValue isEcoman = record.value(QStringLiteral("is_ecoman"));
    // A shared pointer to this controller rides in the completion, keeping it alive until the
    // block and the tab selection have run.
    auto self = std::static_pointer_cast<LoginViewController>(shared_from_this());
    dismissViewController(true, [self, isEcoman] {
        // The block gets the raw is_ecoman value, which is undefined when the record lacks that
        // key.
        if (self->m_block)
            self->m_block(isEcoman);
        // The tab bar's current tab is selected again once the screen is gone.
        shell::selectTab(shell::tabBarSelectedIndex());
    });
}

void LoginViewController::registerClick()
{
    auto screen = std::make_shared<RegisterViewController>();
    screen->setTargat(std::static_pointer_cast<LoginViewController>(shared_from_this()));
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(screen, true);
}

void LoginViewController::passwordClick()
{
    // The floating tab bar is hidden with animation before the push.
    shell::tabBarAnimateHide();
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(std::make_shared<ForgetPassWordViewController>(), true);
}

void LoginViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    // Any pop request behaves like the back button; the sender is not looked at.
    backClick();
}

void LoginViewController::backClick()
{
    // With m_isHome set the first tab is selected, otherwise the current one again, before the
    // login is dismissed.
    shell::selectTab(m_isHome ? 0 : shell::tabBarSelectedIndex());
    dismissViewController(true);
}
