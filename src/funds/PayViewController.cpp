/*
 * Second top-up screen: it shows the amount and the bound card row, and starts the card debit.
 * viewDidLoad builds the views and sends the card query. cardLoaded or cardNotLoaded fills the
 * card row, and both enable the confirm button. loginClick asks for the card again while none has
 * answered and otherwise sends the top-up. topUpStarted then opens the confirm panel with the
 * order number and the card's phone, and the panel's result pushes the reminder page.
 */
#include "PayViewController.h"

#include "BankCardRecord.h"
#include "CustemConfirmView.h"
#include "FundsStyle.h"
#include "ReminderViewController.h"
#include "ui/common/UnsettledPayments.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/ImageViewLoading.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/ShownText.h"
#include "platform/View.h"

#include <QFontMetricsF>
#include <QLabel>

namespace {

// Row text style: the given colour, 17 points unless a size is passed.
util::LabelStyle text(const QColor &colour, double size = 17)
{
    return {.size = size, .color = colour};
}

double textWidth(const QLabel *label)
{
    // The width of the label's current text in its own font, plus 2 points. For an empty label
    // this is 2.
    return QFontMetricsF(label->font()).horizontalAdvance(label->text()) + 2;
}

} // namespace

PayViewController::PayViewController()
{
    // Back to the top-up screen.
    setBackStyle(Back::LeaveTabBar);
    // A failure has no server message, so only the card row changes. A refusal also shows the
    // server's message.
    m_card.setFailureHandler([this] { cardNotLoaded(); });
    m_card.setRefusalHandler([this](const QJsonObject &answer) {
        cardNotLoaded();
        kit::showTip(envelope::message(answer));
    });
    // A top-up request that fails is reported by the shared card-payment code as a top-up that did
    // not start.
    cardpayment::tellNotStartedOnFailure(m_topUp, cardpayment::Kind::TopUp);
}

void PayViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("充值"), QString(), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
    setUI();
    initBaseData();
}

void PayViewController::setUI()
{
    // Horizontal sizes scale by the screen's width factor.
    const double s = util::widthFactor();
    const double w = view()->width();

    auto *amountBox = new QLabel(view());
    amountBox->setPixmap(imageNamed(QStringLiteral("Registerkuang")));
    amountBox->setScaledContents(true);
    platform::setFrame(amountBox, QRectF(0, 64, w, 50));
    QLabel *caption = util::makeLabel(amountBox, QStringLiteral("支付金额(元)"), text(style::darkGrey()));
    platform::setFrame(caption, QRectF(14, 15, textWidth(caption), 20));
    QLabel *amount =
        util::makeLabel(amountBox, platform::shownText(m_numMoneyStr, 20, 1), text(style::brandBlue()));
    amount->setObjectName(QStringLiteral("amountLabel"));
    // The amount fills the row to the right of the caption and ends 14 from the right edge: x =
    // caption right + 20, and width = w − caption right − 34.
    platform::setFrame(amount, QRectF(platform::frame(caption).right() + 20, 15,
                                      w - platform::frame(caption).right() - 34, 20));

    m_payImageView = new QLabel(view());
    m_payImageView->setPixmap(imageNamed(QStringLiteral("Congboxr")));
    m_payImageView->setScaledContents(true);
    platform::setBackgroundColor(m_payImageView, Qt::white);
    // The card row sits 10 below the amount row.
    platform::setFrame(m_payImageView, QRectF(0, platform::frame(amountBox).bottom() + 10, w, 50));
    auto *pointImageView = new QLabel(m_payImageView);
    pointImageView->setPixmap(imageNamed(QStringLiteral("cho-on")));
    pointImageView->setScaledContents(true);
    platform::setFrame(pointImageView, QRectF(14, 18, 14, 14));
    QLabel *method = util::makeLabel(m_payImageView, QStringLiteral("快捷支付"), text(style::darkGrey()));
    platform::setFrame(method,
                       QRectF(platform::frame(pointImageView).right() + 14, 15, textWidth(method), 20));

    // Nothing of a card until the card has answered: a card the person may not have is never shown.
    m_numberLable = util::makeLabel(m_payImageView, QString(), text(style::darkGrey()));
    m_numberLable->setObjectName(QStringLiteral("numberLable"));
    m_lohoImageView = new QLabel(m_payImageView);
    m_lohoImageView->setObjectName(QStringLiteral("lohoImageView"));
    m_lohoImageView->setScaledContents(true);
    // Placed while the tail is still empty, so the label is 2 wide until a card or the not-loaded
    // text arrives.
    placeCardTail();

    m_consultLable = util::makeLabel(view(), QString(),
                                     {.size = 15, .color = style::lightGrey(), .alignment = Qt::AlignCenter});
    m_consultLable->setObjectName(QStringLiteral("consultLable"));
    // Holds the card's limits, or the not-loaded note.
    platform::setFrame(m_consultLable, QRectF(14, platform::frame(m_payImageView).bottom() + 10, w - 28, 20));
    m_cardRetry = new CustomButton(view());
    m_cardRetry->setObjectName(QStringLiteral("cardRetry"));
    // The retry button lies over the note line and stays hidden until the card query fails.
    platform::setFrame(m_cardRetry, platform::frame(m_consultLable));
    platform::setHidden(m_cardRetry, true);
    // A tap sends the card query again.
    connect(m_cardRetry, &QAbstractButton::clicked, this, &PayViewController::initBaseData);

    m_loginButton = new CustomButton(view());
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setBackgroundImage(imageNamed(QStringLiteral("Loginbtn")));
    // While a card payment settles (a top-up or any other) the button says so.
    UnsettledPayments::instance().watch(
        m_loginButton, [] { return UnsettledPayments::Holding::anyPayment(); }, QStringLiteral("确认支付"));
    m_loginButton->setTitleColor(Qt::white);
    m_loginButton->setTitleFont(util::systemFont(17));
    // The button is 70 below the note line and inset 30 points, scaled, on each side.
    platform::setFrame(m_loginButton,
                       QRectF(30 * s, platform::frame(m_consultLable).bottom() + 70, w - 60 * s, 44));
    // Nothing to pay with before the card has answered.
    platform::setUserInteractionEnabled(m_loginButton, false);
    connect(m_loginButton, &QAbstractButton::clicked, this, &PayViewController::loginClick);
}

void PayViewController::placeCardTail()
{
    const double w = view()->width();
    const double tailWidth = textWidth(m_numberLable);
    // The tail is right-aligned 10 from the edge, and the 110-wide logo ends 5 before it. With w
    // 375 and a tail 60 wide, the tail starts at 305 and the logo at 190.
    platform::setFrame(m_numberLable, QRectF(w - 10 - tailWidth, 15, tailWidth, 20));
    platform::setFrame(m_lohoImageView, QRectF(w - 10 - tailWidth - 5 - 110, 5, 110, 40));
}

void PayViewController::initBaseData()
{
    m_card.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void PayViewController::cardNotLoaded()
{
    if (m_loginButton)
        platform::setUserInteractionEnabled(m_loginButton, true);
    // Once a card has loaded, a later failure leaves the card shown; only the button is enabled.
    if (m_cardLoaded)
        return;
    m_numberLable->setText(BankCardRecord::notLoadedTail());
    m_consultLable->setText(BankCardRecord::notLoadedNote());
    placeCardTail();
    platform::setHidden(m_cardRetry, false);
}

void PayViewController::cardLoaded(const QJsonObject &answer)
{
    if (m_loginButton)
        platform::setUserInteractionEnabled(m_loginButton, true);
    m_cardLoaded = true;
    platform::setHidden(m_cardRetry, true);
    // Only the first card of the answer is used.
    const auto card = BankCardRecord::firstOf(answer);
    if (!card) {
        // No card: nothing of another card is shown, and the code would go to the
        // user's own phone.
        m_numberLable->clear();
        m_consultLable->clear();
        m_bankPhotoStr = QString();
        placeCardTail();
        return;
    }
    // The bank logo is loaded from the card's link, with bankImage shown until then.
    util::setImageURLStr(m_lohoImageView, card->link(), imageNamed(QStringLiteral("bankImage")));
    // The tail reads 尾号 followed by the digits, clipped to 12 characters.
    m_numberLable->setText(platform::shownText(QStringLiteral("尾号%1").arg(card->bank_no()), 12, 1));
    m_consultLable->setText(platform::shownText(card->quota(), 40, 1));
    // Handed to the confirm panel as the phone for the SMS code.
    m_bankPhotoStr = card->phonebankcard();
    placeCardTail();
}

void PayViewController::loginClick()
{
    // One card payment at a time: no top-up while another card payment's result is not known.
    if (!UnsettledPayments::instance().mayStart())
        return;
    if (!m_cardLoaded) {
        // Which card would pay is not known: it is asked for first, and shown, before anything is paid.
        initBaseData();
        return;
    }
    // The amount goes as fen text, with the merchant number from settings and the stored user id.
    m_topUp.send({{QStringLiteral("merchant_id"), platform::Settings::instance().merchantNumber()},
                  {QStringLiteral("member_id"), util::storedUserId()},
                  {QStringLiteral("total_fee"), m_zhenshiChuanStr}});
}

void PayViewController::topUpStarted(const QJsonObject &answer)
{
    const QRectF screen = platform::Screen::main().bounds();
    // The panel covers the whole screen and is added over this view.
    auto *panel = new CustemConfirmView(screen);
    panel->setOrder_noStr(json::text(json::object(envelope::data(answer)), QStringLiteral("order_no")));
    panel->setTypeCustomStr(cardpayment::Kind::TopUp);
    panel->setPaymentKey(UnsettledPayments::topUp());
    panel->setPhoneStr(m_bankPhotoStr);
    // The block holds only a weak reference, so the panel does not keep this screen alive.
    const std::weak_ptr<PayViewController> weak = weakThis<PayViewController>();
    panel->setBlock([weak](const QString &result, const QString &) {
        const auto self = weak.lock();
        // The reminder page is pushed only when the result was not already handled elsewhere.
        if (UnsettledPayments::toldElsewhere(self.get(), cardpayment::Kind::TopUp))
            return;
        auto reminder = std::make_shared<ReminderViewController>();
        reminder->setResultStr(result);
        reminder->setTyprStr(QStringLiteral("充值"));
        // The opener's marker is passed on, so the result page knows where back leads.
        reminder->setTypeBackStr(self->typeBackStr());
        self->navigationController()->pushViewController(reminder, true);
    });
    panel->creatHUDUI();
    // The panel counts down from 30.
    panel->countdownByTimeout(30);
    platform::addSubview(view(), panel);
}
