#include "ContactViewController.h"

#include "ContactViewControllerView.h"

#include "core/model/UserModel.h"
#include "core/util/CMManager.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"

namespace {

const QString kAddress = QStringLiteral("address");
const QString kZipCode = QStringLiteral("zip_code");
const QString kContactsPerson = QStringLiteral("contacts_person");
const QString kContactsPhone = QStringLiteral("contacts_phone");

// The four details in the stored login record. The record keeps them even when the login answer lacked
// them, so that the editor opens with what was saved last.
void storeContactDetails(const UserModel &user)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    if (!defaults.contains(util::kMyInfoKey))
        return;
    QJsonObject record = util::storedLoginRecord();
    const std::pair<QString, QString> details[] = {{kAddress, user.use_address()},
                                                   {kZipCode, user.use_zip_code()},
                                                   {kContactsPerson, user.use_contacts_person()},
                                                   {kContactsPhone, user.use_contacts_phone()}};
    // A detail the answer did not echo keeps its stored value.
    for (const auto &[key, value] : details) {
        if (!value.isNull())
            record.insert(key, value);
    }
    defaults.setValue(util::kMyInfoKey, util::safeLoginRecord(record));
    defaults.synchronize();
}

} // namespace

ContactViewController::ContactViewController() = default;

void ContactViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_contactViewControllerView = new ContactViewControllerView;
    setView(m_contactViewControllerView);
    connect(m_contactViewControllerView->save(), &QAbstractButton::clicked, this,
            &ContactViewController::clickSave);
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("联系方式"), QString(), view(), true);
    data();
}

void ContactViewController::data()
{
    const QJsonObject record = util::storedLoginRecord();
    ContactViewControllerView *form = m_contactViewControllerView;
    form->DetailedAddress()->setText(json::text(record, kAddress));
    form->Postcode()->setText(json::text(record, kZipCode));
    form->contact()->setText(json::text(record, kContactsPerson));
    form->contactPhone()->setText(json::text(record, kContactsPhone));
}

void ContactViewController::clickSave()
{
    const CMManager &manager = CMManager::sharedCMManager();
    ContactViewControllerView *form = m_contactViewControllerView;
    const QString phone = form->contactPhone()->text();
    if (!kit::checksPass(
            {{!manager.isBlankString(form->DetailedAddress()->text()) &&
                  !manager.isBlankString(form->Postcode()->text()) &&
                  !manager.isBlankString(form->contact()->text()) && !manager.isBlankString(phone),
              QStringLiteral("请把内容输入完整")}}))
        return;
    if (!kit::checksPass({{manager.checkInputMobile(phone), QStringLiteral("请填写正确的手机号")}},
                         kit::showTipWithCancel))
        return;
    confirmClik();
}

void ContactViewController::confirmClik()
{
    ContactViewControllerView *form = m_contactViewControllerView;
    m_updateInfo.send({{QStringLiteral("userid"), UserModel::sharedModel().use_id()},
                       {kAddress, form->DetailedAddress()->text()},
                       {kZipCode, form->Postcode()->text()},
                       {kContactsPerson, form->contact()->text()},
                       {kContactsPhone, form->contactPhone()->text()}});
}

void ContactViewController::infoSaved(const QJsonObject &answer)
{
    const QJsonObject data = json::object(answer, QStringLiteral("data"));
    UserModel &user = UserModel::sharedModel();
    user.setUse_address(UserModel::fieldText(data, kAddress));
    user.setUse_zip_code(UserModel::fieldText(data, kZipCode));
    user.setUse_contacts_person(UserModel::fieldText(data, kContactsPerson));
    user.setUse_contacts_phone(UserModel::fieldText(data, kContactsPhone));
    storeContactDetails(user);
    if (m_block)
        m_block(m_contactViewControllerView->DetailedAddress()->text());
    kit::showTip(QStringLiteral("联系人信息修改成功"));
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void ContactViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    popKeepingTabBarHidden();
}
