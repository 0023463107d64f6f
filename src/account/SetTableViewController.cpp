/*
 * Account settings list: seven rows whose titles sit in m_numArr and whose values sit in
 * m_dataArr, both indexed by Row. viewDidLoad builds the table and asks for the account through
 * m_userInfo. userInfoLoaded keeps the whole answer in m_dataDic, copies its fields into SetModel,
 * masks the identity and card numbers and reloads. Taps open the editors, and the contact and
 * referrer editors get callbacks that write back into the rows. The bank-card row reads m_dataDic,
 * so a tap made while it is empty waits for the next answer, and opening the binding form makes
 * the next viewWillAppear fetch again.
 */
#include "SetTableViewController.h"

#include "ContactViewController.h"
#include "ContactViewControllerView.h"
#include "ModifyLoginPassword.h"
#include "ModifyPaymentPasswordVC.h"
#include "ModifyReferenceVC.h"
#include "ModifyReferenceView.h"
#include "SetTableViewCell.h"
#include "ShezhiJiaoyiViewController.h"

#include "core/model/SetModel.h"
#include "core/model/UserModel.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/JsonReaders.h"
#include "funds/BangDingBankViewController.h"
#include "funds/MQLXWBViewController.h"
#include "ui/common/LTView.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QLabel>

#include <utility>

namespace {

// The values are the row indexes: m_numArr, m_dataArr and the switch in didSelectRowAtIndexPath
// all follow this order.
enum Row {
    PhoneRow = 0,
    LoginPasswordRow = 1,
    TradingPasswordRow = 2,
    RealNameRow = 3,
    ContactRow = 4,
    BankCardRow = 5,
    ReferenceRow = 6,
};

// The row keeps the digits the stored record keeps - the first 3 and the last 4 - with four stars between
// them, so that the number stays whole on a 320-point row; 7 characters or fewer are all stars.
QString maskedIdentityNumber(const QString &number)
{
    // A 5-character value gives "*****"; an 18-character one gives 3 + 4 + 4 = 11 characters.
    if (number.size() <= 7)
        return QString(number.size(), QLatin1Char('*'));
    return number.left(3) + QStringLiteral("****") + number.right(4);
}

// Only the last 4 digits: "**** 3445".
QString maskedCardNumber(const QString &number)
{
    QString digits = number;
    // Spaces are dropped first, so a number of only spaces gives the empty text, and three digits
    // give "****".
    digits.remove(QLatin1Char(' '));
    if (digits.isEmpty())
        return {};
    if (digits.size() <= 4)
        return QStringLiteral("****");
    return QStringLiteral("**** ") + digits.right(4);
}

} // namespace

SetTableViewController::SetTableViewController()
{
    // A failed or refused request clears the wait, so that a later answer does not open the card
    // screen for an earlier tap.
    const auto giveUp = [this] { m_bankCardWaits = false; };
    m_userInfo.setFailureHandler(giveUp);
    m_userInfo.setRefusalHandler([giveUp](const QJsonObject &answer) {
        giveUp();
        // A refusal also shows the server's message.
        kit::showTip(envelope::message(answer));
    });
}

void SetTableViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The table must exist before setupBar, which adds it to the view.
    setupTable();
    setupBar();
    loadUserInfo();
}

void SetTableViewController::setupTable()
{
    const QRectF bounds = platform::frame(view());
    // The table starts under the 64-high bar and is 50 shorter than the view.
    m_showTable = getTableView(QRectF(0, 64, bounds.width(), bounds.height() - 50));
    platform::setBackgroundColor(m_showTable, platform::rgba(242.0 / 255, 242.0 / 255, 242.0 / 255));
    m_numArr = {QStringLiteral("绑定手机"), QStringLiteral("登录密码"),     QStringLiteral("交易密码"),
                QStringLiteral("实名认证"), QStringLiteral("常用联系方式"), QStringLiteral("绑定银行卡"),
                QStringLiteral("推荐人")};
}

void SetTableViewController::setupBar()
{
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("设置"), QString(), view(), true);
    platform::addSubview(view(), m_showTable);
}

void SetTableViewController::loadUserInfo()
{
    const QString userId = UserModel::sharedModel().use_id();
    // Only a null id stops here; an empty but non-null one is still sent.
    if (userId.isNull()) {
        kit::showTip(QStringLiteral("用户ID错误"));
        return;
    }
    m_userInfo.send({{QStringLiteral("userid"), userId}});
}

void SetTableViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Back from the binding flow the card may be bound now: ask again so that the bank-card row shows the
    // card and opens the card screen.
    if (m_bindingOpened) {
        m_bindingOpened = false;
        // Until the account comes again, whether the card is bound is not known.
        m_dataDic = QJsonObject();
        // Before the first answer m_dataArr is empty and there is no value to clear.
        if (m_dataArr.size() > BankCardRow) {
            m_dataArr[BankCardRow].clear();
            m_showTable->reloadData();
        }
        loadUserInfo();
    }
}

void SetTableViewController::userInfoLoaded(const QJsonObject &answer)
{
    // The whole answer is kept, not just "data": openBankCard reads is_tiecard from it.
    m_dataDic = answer;
    const QJsonObject data = json::object(answer, QStringLiteral("data"));
    SetModel &model = SetModel::sharedModel();
    model.setUse_phone(json::text(data, QStringLiteral("phone")));
    model.setUse_idcard(json::text(data, QStringLiteral("idcard")));
    model.setUse_username(json::text(data, QStringLiteral("username")));
    model.setUse_address(json::text(data, QStringLiteral("address")));
    // The contact editor opens with the details just fetched, not with older ones this device kept.
    ContactViewController::keepContactDetails(data);
    // The prefix length is reset so that an unverified row keeps none.
    m_typeStr1Number = 0;
    if (json::integer(data, QStringLiteral("is_tiecard")) != 0) {
        const QString number = maskedIdentityNumber(model.use_idcard());
        m_typeStr1 = number + model.use_username();
        // The masked number's length becomes the cell's whole prefix, so an 11-character mask
        // stays whole and only the name may end in "…".
        m_typeStr1Number = int(number.size());
    } else {
        m_typeStr1 = QStringLiteral("未认证");
    }
    model.setUse_bank_no(json::text(data, QStringLiteral("bank_no")));
    // The readers give the empty text for a missing referrer, so the model never keeps it absent.
    model.setUse_recommender(json::text(data, QStringLiteral("recommender")));

    // The entries follow Row; the two password rows have no value.
    m_dataArr = {model.use_phone(),
                 QString(),
                 QString(),
                 m_typeStr1,
                 model.use_address(),
                 maskedCardNumber(model.use_bank_no()),
                 referrerText(model.use_recommender())};
    m_showTable->reloadData();
    // The wait flag is cleared on every answer, and the card screen opens only if this list is
    // still showing.
    if (std::exchange(m_bankCardWaits, false) && isVisible())
        openBankCard();
}

QString SetTableViewController::referrerText(const QString &recommender)
{
    // No referrer shows as an empty value rather than being passed to phoneStr.
    if (recommender.isEmpty())
        return QString();
    return CMManager::sharedCMManager().phoneStr(recommender);
}

int SetTableViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_numArr.size());
}

qreal SetTableViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    // Every row is 50 high, which the cell's separator at y 49 relies on.
    return 50;
}

platform::TableViewCell *SetTableViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                       const platform::IndexPath &indexPath)
{
    auto *cell = qobject_cast<SetTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(SetTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = new SetTableViewCell;
    const int row = indexPath.row;
    // value() gives the empty text past the end, so before the answer each row shows its title and
    // no value.
    cell->LB()->setText(m_numArr.value(row));
    cell->setTitleColor(style::darkGrey());
    cell->rightLable()->setText(m_dataArr.value(row));
    // Only the real-name row keeps a prefix; a reused cell gets 0 so it does not carry one over
    // from another row.
    cell->setWholePrefix(row == RealNameRow ? m_typeStr1Number : 0);
    // The phone and real-name rows have no arrow, matching the rows that open nothing on a tap.
    cell->setArrowShown(row != PhoneRow && row != RealNameRow);
    return cell;
}

void SetTableViewController::didSelectRowAtIndexPath(platform::TableView *,
                                                     const platform::IndexPath &indexPath)
{
    switch (indexPath.row) {
    case LoginPasswordRow:
        openLoginPassword();
        break;
    case TradingPasswordRow:
        openTradingPassword();
        break;
    case ContactRow:
        openContact();
        break;
    case BankCardRow:
        openBankCard();
        break;
    case ReferenceRow:
        openReference();
        break;
    default:
        break;
    }
}

void SetTableViewController::push(const std::shared_ptr<platform::ViewController> &screen, bool animated)
{
    // Without a navigation controller the tap does nothing.
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(screen, animated);
}

void SetTableViewController::openLoginPassword()
{
    auto screen = std::make_shared<ModifyLoginPassword>();
    shell::tabBarAnimateHide();
    push(screen, true);
}

void SetTableViewController::openTradingPassword()
{
    // Only the empty text means "none set"; a missing value opens the menu.
    const QString payPwd = UserModel::sharedModel().use_pay_pwd();
    std::shared_ptr<platform::ViewController> screen;
    if (!payPwd.isNull() && payPwd.isEmpty())
        screen = std::make_shared<ShezhiJiaoyiViewController>();
    else
        screen = std::make_shared<ModifyPaymentPasswordVC>();
    shell::tabBarAnimateHide();
    push(screen, true);
}

void SetTableViewController::openContact()
{
    auto editor = std::make_shared<ContactViewController>();
    // Both screens are captured weakly, so the callback keeps neither alive and skips any that has
    // gone.
    std::weak_ptr<ContactViewController> weakEditor = editor;
    std::weak_ptr<SetTableViewController> self = weakThis<SetTableViewController>();
    editor->setBlock([self, weakEditor](const QString &address) {
        if (auto editorScreen = weakEditor.lock())
            editorScreen->contactViewControllerView()->DetailedAddress()->setText(address);
        auto list = self.lock();
        // Before the first answer the row has no slot, so the address is not stored.
        if (!list || list->m_dataArr.size() <= ContactRow)
            return;
        list->m_dataArr[ContactRow] = address;
        list->m_showTable->reloadData();
    });
    shell::tabBarAnimateHide();
    push(editor, true);
}

void SetTableViewController::openBankCard()
{
    // Whether a card is bound is known only from the account: without it the tap asks for it and opens
    // its screen when it comes, never the binding form for a card that may be bound.
    if (m_dataDic.isEmpty()) {
        m_bankCardWaits = true;
        loadUserInfo();
        return;
    }
    const QJsonObject data = json::object(m_dataDic, QStringLiteral("data"));
    // Only 1 counts as bound here, while the real-name row takes any nonzero value.
    if (json::integer(data, QStringLiteral("is_tiecard")) == 1) {
        auto screen = std::make_shared<MQLXWBViewController>();
        screen->setIsBack(true);
        shell::tabBarAnimateHide();
        push(screen, true);
        return;
    }
    auto screen = std::make_shared<BangDingBankViewController>();
    screen->setIsBack(true);
    screen->setIscataoryStr(QStringLiteral("设置"));
    // When this list shows again, the flag makes viewWillAppear clear the card row and fetch the
    // account.
    m_bindingOpened = true;
    shell::tabBarAnimateHide();
    push(screen, true);
}

void SetTableViewController::openReference()
{
    auto editor = std::make_shared<ModifyReferenceVC>();
    std::weak_ptr<ModifyReferenceVC> weakEditor = editor;
    std::weak_ptr<SetTableViewController> self = weakThis<SetTableViewController>();
    editor->setBlock([self, weakEditor](const QString &recommender) {
        if (auto editorScreen = weakEditor.lock())
            editorScreen->modifyReferenceView()->ReferenceV()->setText(recommender);
        auto list = self.lock();
        if (!list || list->m_dataArr.size() <= ReferenceRow)
            return;
        // The new referrer goes through referrerText like a loaded one, and only its row is
        // reloaded.
        list->m_dataArr[ReferenceRow] = referrerText(recommender);
        list->m_showTable->reloadRowsAtIndexPaths({{0, ReferenceRow}}, platform::TableViewRowAnimation::None);
    });
    // The editor moves the tab bar itself when it loads.
    push(editor, false);
}
