/*
 * The card-binding form takes the holder's name and ID number, a bank chosen from a pushed list,
 * an optional branch, the card number and the reserved phone. Confirming checks the fields and
 * sends the test debit. The answer supplies an order number. For the card-password bank it first
 * fetches a certificate page, and closing that page starts status polling through m_kami. Both
 * paths end in the SMS confirmation view, whose report stores the binding and, unless the outcome
 * is handled elsewhere, pushes the reminder page.
 */
#include "BangDingBankViewController.h"

#include "BangdingRemindViewController.h"
#include "CustemConfirmView.h"
#include "XuanZeBankViewController.h"
#include "ZhaoShangBankViewController.h"
#include "ui/common/UnsettledPayments.h"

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

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/Settings.h"
#include "platform/View.h"

namespace {

// The bank that asks for the card password on its own page before the code.
const QString kCardPasswordBank = QStringLiteral("招商银行");
// What the bank's page is sent back to; the page closes when an address holds it.
const QString kReturnMarker = QStringLiteral("qwert");
// A card binding debits 2.18 yuan.
const QString kTestDebitFen = QStringLiteral("218");
// Shown when status polling gives up.
const QString kPollingGivenUp = QStringLiteral("请求数据失败，请重新请求，或者联系客服");

// The form's captions, and the notes under it.
util::LabelStyle caption()
{
    // Captions use size 17 in dark grey.
    return {.size = 17, .color = style::darkGrey()};
}

// The keyboard type goes to textFieldWithFrame. Each field gets black text at 204/255 opacity and
// a bold size-17 placeholder.
QLineEdit *formField(QWidget *parent, const QRectF &frame, const QString &placeholder, int keyboard,
                     const QString &name)
{
    QLineEdit *field = util::textFieldWithFrame(parent, frame, placeholder, false, keyboard);
    field->setObjectName(name);
    util::setFieldColors(field, QColor(0, 0, 0, 204), style::lightGrey());
    util::setBoldPlaceholder(field, 17);
    return field;
}

// A white box with a 1-point separator at each y in lines, given in the box's own coordinates.
QWidget *panel(QWidget *parent, const QRectF &frame, const QList<double> &lines)
{
    auto *box = new QWidget(parent);
    platform::setFrame(box, frame);
    platform::setBackgroundColor(box, Qt::white);
    for (double y : lines) {
        auto *line = new QWidget(box);
        platform::setFrame(line, QRectF(0, y, frame.width(), 1));
        platform::setBackgroundColor(line, style::backgroundGrey());
    }
    return box;
}

util::LabelStyle noteStyle()
{
    // Notes wrap within their frame.
    return {.color = style::darkGrey(), .wordWrap = true};
}

} // namespace

BangDingBankViewController::BangDingBankViewController()
{
    // The polling handlers are set once, at construction, so every later start of m_kami uses
    // them.
    m_kami.setSettledHandler([this](const QJsonObject &answer) { kamiAnswered(answer); })
        .setRefusedHandler([this](const QJsonObject &answer) { kamiRefused(answer); })
        // The bank's word did not come in time: nothing has been debited yet, so the binding can start over.
        .setUndecidedHandler([] { kit::showTip(kPollingGivenUp); });
    cardpayment::tellNotStartedOnFailure(m_debit, cardpayment::Kind::Binding);
}

BangDingBankViewController::~BangDingBankViewController() = default;

void BangDingBankViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("绑定银行卡"), view(), true);
    setupForm();
}

void BangDingBankViewController::setupForm()
{
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    // sx is the width factor. sy comes from heightFactor, so it is 1 both on 480-high screens and
    // on 568-high ones.
    const double sx = w / 320;
    const double sy = util::heightFactor();

    m_bigScrollView = new platform::ScrollView(view());
    m_bigScrollView->setObjectName(QStringLiteral("bigScrollView"));
    // The scroll view fills the screen below the 64-point top bar.
    platform::setFrame(m_bigScrollView, QRectF(0, 64, w, h - 64));
    platform::setBackgroundColor(m_bigScrollView, style::backgroundGrey());
    QWidget *content = m_bigScrollView->contentView();

    util::makeLabel(content, QRectF(15 * sx, 0, w - 15 * sx, 35 * sy), QStringLiteral("持卡人信息"),
                    caption());
    // The holder panel holds two rows 50 × sy high, with a separator at 49 × sy.
    const QRectF holderFrame(0, 35 * sy, w, 100 * sy);
    QWidget *holder = panel(content, holderFrame, {49 * sy});
    util::makeLabel(holder, QRectF(15 * sx, 0, w - 15 * sx, 50 * sy), QStringLiteral("真实姓名"), caption());
    util::makeLabel(holder, QRectF(15 * sx, 50 * sy, w - 15 * sx, 50 * sy), QStringLiteral("身份证号"),
                    caption());
    m_oneTextfield =
        formField(holder, QRectF(95 * sx, 10 * sy, 220 * sx, 30 * sy), QStringLiteral("请输入真实姓名"),
                  util::KeyboardTypeDefault, QStringLiteral("oneTextfield"));
    m_twoTextfield =
        formField(holder, QRectF(95 * sx, 60 * sy, 220 * sx, 30 * sy), QStringLiteral("请输入真实身份证号"),
                  util::KeyboardTypeDefault, QStringLiteral("twoTextfield"));

    util::makeLabel(content, QRectF(15 * sx, holderFrame.bottom(), w - 15 * sx, 35 * sy),
                    QStringLiteral("银行卡信息"), caption());
    // The card panel starts below its 35 × sy caption and holds four 50 × sy rows, with separators
    // at the end of each of the first three.
    const QRectF cardFrame(0, holderFrame.bottom() + 35 * sy, w, 200 * sy);
    QWidget *card = panel(content, cardFrame, {49 * sy, 99 * sy, 149 * sy});
    util::makeLabel(card, QRectF(15 * sx, 0, w - 15 * sx, 50 * sy), QStringLiteral("所属银行"), caption());
    util::makeLabel(card, QRectF(15 * sx, 50 * sy, w - 15 * sx, 50 * sy), QStringLiteral("开户行"),
                    caption());
    util::makeLabel(card, QRectF(15 * sx, 100 * sy, w - 15 * sx, 50 * sy), QStringLiteral("银行卡号"),
                    caption());
    util::makeLabel(card, QRectF(15 * sx, 150 * sy, w - 15 * sx, 50 * sy), QStringLiteral("手机号"),
                    caption());
    auto *arrow = new QLabel(card);
    // The arrow keeps a fixed 10 x 22 size, 23 points from the right edge, whatever the scale.
    platform::setFrame(arrow, QRectF(w - 23, 14 * sy, 10, 22));
    arrow->setPixmap(imageNamed(QStringLiteral("myRightT")));
    arrow->setScaledContents(true);
    m_selectLb = util::labelWithFrame(card, QRectF(95 * sx, 0, 210 * sx, 50 * sy),
                                      QStringLiteral("请选择银行"), Qt::AlignLeft);
    m_selectLb->setObjectName(QStringLiteral("selectLb"));
    m_selectLb->setFont(util::boldSystemFont(17));
    platform::setTextColor(m_selectLb, QColor(0, 0, 0, 153));
    // A transparent button over the bank row, from x 95 × sx to the right edge, opens the bank
    // list.
    auto *selectTarget = new CustomButton(card);
    selectTarget->setObjectName(QStringLiteral("bankSelect"));
    platform::setFrame(selectTarget, QRectF(95 * sx, 0, w - 95 * sx, 50 * sy));
    connect(selectTarget, &QAbstractButton::clicked, this, &BangDingBankViewController::tapBankWSelect);
    m_jiaTextField =
        formField(card, QRectF(95 * sx, 60 * sy, 220 * sx, 30 * sy), QStringLiteral("(选填)请详细到支行"),
                  util::KeyboardTypeDefault, QStringLiteral("jiaTextField"));
    m_fourTextfield = formField(card, QRectF(95 * sx, 110 * sy, 220 * sx, 30 * sy),
                                QStringLiteral("银行卡信息需与持卡人一致"), util::KeyboardTypeNumberPad,
                                QStringLiteral("fourTextfield"));
    m_phoneTextField =
        formField(card, QRectF(95 * sx, 160 * sy, 220 * sx, 30 * sy), QStringLiteral("请输入银行预留手机号"),
                  util::KeyboardTypeNumberPad, QStringLiteral("phoneTextField"));
    // Each field loses focus on return and shares the one keyboard toolbar.
    for (QLineEdit *field : {m_oneTextfield.data(), m_twoTextfield.data(), m_jiaTextField.data(),
                             m_fourTextfield.data(), m_phoneTextField.data()}) {
        platform::setReturnAction(field, [field] { field->clearFocus(); });
        xiaquText(field);
    }

    // The footer is a fixed 270 high and does not scale.
    const QRectF footerFrame(0, cardFrame.bottom(), w, 270);
    auto *footer = new QWidget(content);
    platform::setFrame(footer, footerFrame);
    platform::setBackgroundColor(footer, style::backgroundGrey());
    auto *confirm = new CustomButton(footer);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    // The button's y scales with sx, not sy.
    platform::setFrame(confirm, QRectF(35 * sx, 30 * sx, 250 * sx, 44));
    confirm->setBackgroundImage(imageNamed(QStringLiteral("tixian")));
    // While a card payment settles (this binding's or any other) the button says so.
    UnsettledPayments::instance().watch(
        confirm, [] { return UnsettledPayments::Holding::anyPayment(); }, QStringLiteral("确认"));
    confirm->setTitleColor(Qt::white);
    confirm->setTitleFont(util::systemFont(15));
    connect(confirm, &QAbstractButton::clicked, this, &BangDingBankViewController::tixianBtn);

    const QString tipTitle = QStringLiteral("提示:");
    // The "提示:" label is exactly as wide as its text at size 15, plus 2.
    const double tipWidth = CMManager::sharedCMManager().calculationWidthWithStr(tipTitle, 15).width();
    // Below the 44-high button with a 45-point gap; with sx = 1 this is 30 + 44 + 45 = 119.
    const double tipY = 30 * sx + 44 + 45;
    util::makeLabel(footer, QRectF(15 * sx, tipY, tipWidth + 2, 20), tipTitle, noteStyle());
    double y = tipY + 20 + 5;
    // Each note is 40 high with a 5-point gap; with sx = 1 they start at 144, 189 and 234.
    for (const QString &text : {QStringLiteral("认证时会从卡内试扣2.18元，认证结束后转入您的平台账户余额;"),
                                QStringLiteral("只允许绑定一张银行卡，该卡也是您提现的唯一银行卡;"),
                                QStringLiteral("开户行信息不准确可能会影响到您的提现到账时间;")}) {
        util::makeLabel(footer, QRectF(15 * sx, y, w - 30 * sx, 40), text, noteStyle());
        y += 40 + 5;
    }
    // The content ends at the footer: 370 × sy + 270, which is 640 when sy = 1.
    m_bigScrollView->setContentSize(QSizeF(w, footerFrame.bottom()));
    platform::addSubview(view(), m_bigScrollView);
}

void BangDingBankViewController::setBankSelectStr(const QString &bank)
{
    m_bankSelectStr = bank;
    // The stored bank is what loadData checks; the label only mirrors it.
    if (m_selectLb)
        m_selectLb->setText(bank);
}

void BangDingBankViewController::tixianBtn()
{
    // One card payment at a time: no test debit while another card payment's result is not known.
    if (!UnsettledPayments::instance().mayStart())
        return;
    // The form is checked only after the payment gate allows a start.
    loadData();
}

void BangDingBankViewController::loadData()
{
    const CMManager &manager = CMManager::sharedCMManager();
    // Any failed check returns without sending. The branch is optional and is not checked.
    if (!kit::checksPass(
            {{!manager.isBlankString(m_oneTextfield->text()), QStringLiteral("请输入真实姓名")},
             {!manager.isBlankString(m_twoTextfield->text()), QStringLiteral("请输入真实身份证号")},
             {!manager.isBlankString(m_bankSelectStr), QStringLiteral("请选择银行")},
             {!manager.isBlankString(m_fourTextfield->text()), QStringLiteral("请输入银行卡号")},
             {!manager.isBlankString(m_phoneTextField->text()), QStringLiteral("请输入预留手机号")}}))
        return;
    // total_fee is the fixed test-debit amount, in fen. merchant_id comes from the settings, not
    // from the form.
    QVariantMap params{{QStringLiteral("merchant_id"), platform::Settings::instance().merchantNumber()},
                       {QStringLiteral("card_no"), m_fourTextfield->text()},
                       {QStringLiteral("owner"), m_oneTextfield->text()},
                       {QStringLiteral("member_id"), util::storedUserId()},
                       {QStringLiteral("cert_no"), m_twoTextfield->text()},
                       {QStringLiteral("phone"), m_phoneTextField->text()},
                       {QStringLiteral("total_fee"), kTestDebitFen}};
    // The branch is sent only when typed.
    if (!manager.isBlankString(m_jiaTextField->text()))
        params.insert(QStringLiteral("subbank_name"), m_jiaTextField->text());
    m_debit.send(params);
}

void BangDingBankViewController::debited(const QJsonObject &answer)
{
    const QJsonObject data = json::object(envelope::data(answer));
    // The order number is kept for the certificate request, the status polling and the SMS view.
    m_orderStr = json::text(data, QStringLiteral("order_no"));
    // The test uses the bank named in the answer, not the user's choice in the list.
    if (json::text(data, QStringLiteral("bank_name")) == kCardPasswordBank) {
        m_certificate.send({{QStringLiteral("merchant_id"), platform::Settings::instance().merchantNumber()},
                            {QStringLiteral("order_no"), m_orderStr},
                            {QStringLiteral("bind_id"), json::text(data, QStringLiteral("bind_id"))},
                            {QStringLiteral("member_id"), util::storedUserId()},
                            {QStringLiteral("return_url"), kReturnMarker}});
        return;
    }
    bangdingBank();
}

void BangDingBankViewController::certificateLoaded(const QJsonObject &answer)
{
    // The certificate page is presented and loads the answer's data read as text.
    auto page = std::make_shared<ZhaoShangBankViewController>();
    page->setTitleStr(QStringLiteral("卡密鉴权"));
    page->setWebViewStr(json::text(envelope::data(answer)));
    // The page holds only a weak pointer, so it does not keep a closed form alive and does nothing
    // once the form is gone.
    const std::weak_ptr<BangDingBankViewController> weak = weakThis<BangDingBankViewController>();
    page->setBlock([weak] {
        if (const auto form = weak.lock())
            form->kamiStatus();
    });
    presentViewController(page, true);
}

void BangDingBankViewController::kamiStatus()
{
    // Polls by order number; the outcome reaches the handlers set in the constructor.
    m_kami.start({{QStringLiteral("order_no"), m_orderStr}});
}

void BangDingBankViewController::kamiAnswered(const QJsonObject &)
{
    // The answer's content is not used; a settled status moves on to the SMS step.
    bangdingBank();
}

void BangDingBankViewController::kamiRefused(const QJsonObject &answer)
{
    kit::showTip(envelope::message(answer));
}

void BangDingBankViewController::bangdingBank()
{
    const double w = platform::Screen::main().width();
    const double h = platform::Screen::main().height();
    // The SMS view covers the whole screen and is added to this form's view.
    auto *sms = new CustemConfirmView(QRectF(0, 0, w, h));
    sms->setOrder_noStr(m_orderStr);
    sms->setTypeCustomStr(cardpayment::Kind::Binding);
    sms->setPaymentKey(UnsettledPayments::binding());
    sms->setPhoneStr(m_phoneTextField->text());
    const std::weak_ptr<BangDingBankViewController> weak = weakThis<BangDingBankViewController>();
    // The block's two arguments are ignored.
    sms->setBlock([weak](const QString &, const QString &) {
        // The account has its card whether or not the person is still on the form.
        storeCardBound();
        const auto form = weak.lock();
        // bound() runs only when toldElsewhere returns false for this form.
        if (!UnsettledPayments::toldElsewhere(form.get(), cardpayment::Kind::Binding))
            form->bound();
    });
    sms->creatHUDUI();
    // The countdown starts at 30.
    sms->countdownByTimeout(30);
    platform::addSubview(view(), sms);
}

void BangDingBankViewController::storeCardBound()
{
    // Static and independent of form state, so the SMS block can call it after the form has gone.
    CMManager::sharedCMManager().getDict(QStringLiteral("bank_id"), QStringLiteral("1"));
    UserModel::sharedModel().setUse_bank_id(QStringLiteral("1"));
}

void BangDingBankViewController::bound()
{
    auto page = std::make_shared<BangdingRemindViewController>();
    // The reminder page receives the flags the form was given.
    page->setAgentBool(m_agentBool);
    page->setFromInvestVC(m_fromInvest);
    page->setIsString(m_iscataoryStr);
    // Nothing is pushed when there is no root navigation.
    if (auto nav = shell::rootNavigation())
        nav->pushViewController(page, true);
}

void BangDingBankViewController::tapBankWSelect()
{
    auto list = std::make_shared<XuanZeBankViewController>();
    const std::weak_ptr<BangDingBankViewController> weak = weakThis<BangDingBankViewController>();
    // The chosen bank updates both the stored value and the label.
    list->setBlock([weak](const QString &bank) {
        if (const auto form = weak.lock())
            form->setBankSelectStr(bank);
    });
    if (auto nav = shell::rootNavigation())
        nav->pushViewController(list, true);
}

void BangDingBankViewController::xiaquText(QLineEdit *field)
{
    // One toolbar is created lazily and shared by all fields; its action ends editing in the whole
    // view.
    if (!m_keyboardBar)
        m_keyboardBar = new kit::KeyboardToolbar(view(), [this] { dismissKeyBoard(); });
    m_keyboardBar->attach(field);
}

void BangDingBankViewController::dismissKeyBoard()
{
    platform::endEditing(view());
}
