/*
 * Edits the account's four contact details. data() fills the form from the stored login record.
 * clickSave checks that every field is filled and the phone is well formed, then confirmClik sends
 * them through m_outcome, which wraps the UpdateInfo request. If that answer is lost, m_outcome
 * fetches the user record with GetUserInfo and saveVerdict decides from it; a done verdict goes
 * through savedAsTold. Both ways end in infoSaved, which updates the user model and the stored
 * record, runs the block and pops the screen.
 */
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

#include <array>

namespace {

const QString kAddress = QStringLiteral("address");
const QString kZipCode = QStringLiteral("zip_code");
const QString kContactsPerson = QStringLiteral("contacts_person");
const QString kContactsPhone = QStringLiteral("contacts_phone");

// The four detail keys, in the order they are walked when storing and checking.
const QString kContactKeys[] = {kAddress, kZipCode, kContactsPerson, kContactsPhone};

// Any key other than the first three lands in the contact phone, so only the keys of kContactKeys
// belong here.
void setField(UserModel &user, const QString &key, const QString &value)
{
    if (key == kAddress)
        user.setUse_address(value);
    else if (key == kZipCode)
        user.setUse_zip_code(value);
    else if (key == kContactsPerson)
        user.setUse_contacts_person(value);
    else
        user.setUse_contacts_phone(value);
}

} // namespace

void ContactViewController::keepContactDetails(const QJsonObject &details)
{
    UserModel &user = UserModel::sharedModel();
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    // Checked before anything is written: the record goes back to the defaults only if one was
    // stored already, while the user model is updated either way.
    const bool stored = defaults.contains(util::kMyInfoKey);
    QJsonObject record = util::storedLoginRecord();
    // The record keeps the details even when the login answer lacked them, so that the editor opens with
    // the last ones known. A detail the server did not send keeps its value.
    for (const QString &key : kContactKeys) {
        const QString value = UserModel::fieldText(details, key);
        if (value.isNull())
            continue;
        setField(user, key, value);
        record.insert(key, value);
    }
    if (!stored)
        return;
    defaults.setValue(util::kMyInfoKey, util::safeLoginRecord(record));
    defaults.synchronize();
}

namespace {

// The details as typed, by the keys they are saved under.
std::array<std::pair<QString, QString>, 4> typedDetails(ContactViewControllerView *form)
{
    return {{{kAddress, form->DetailedAddress()->text()},
             {kZipCode, form->Postcode()->text()},
             {kContactsPerson, form->contact()->text()},
             {kContactsPhone, form->contactPhone()->text()}}};
}

} // namespace

ContactViewController::ContactViewController()
{
    // Back leads to the settings list: the tab bar stays out of sight.
    setBackStyle(Back::KeepTabBarHidden);
    // The save is sent through m_outcome, which owns the lost-answer handling around m_updateInfo.
    m_outcome.setAction(&m_updateInfo);
    // When the save's answer is lost, the user record is fetched for the current user id and
    // handed to saveVerdict.
    m_outcome.setTruth(
        QStringLiteral("Cas"), QStringLiteral("GetUserInfo"),
        [] {
            return QVariantMap{{QStringLiteral("userid"), UserModel::sharedModel().use_id()}};
        },
        [this](const QJsonObject &truth) { return saveVerdict(truth); });
    m_outcome.setTexts({.notDone = QStringLiteral("联系方式未保存成功，请重新保存")});
    // A done verdict from the fetched record finishes the save the same way as a normal answer.
    m_outcome.setDoneHandler([this](const QJsonObject &truth) { savedAsTold(truth); });
}

void ContactViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_contactViewControllerView = new ContactViewControllerView;
    setView(m_contactViewControllerView);
    connect(m_contactViewControllerView->save(), &QAbstractButton::clicked, this,
            &ContactViewController::clickSave);
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("联系方式"), QString(), view(), true);
    // The form is filled only once the view and its fields exist.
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
    // One tip covers any blank field; the phone's form is checked only once all four are filled.
    if (!kit::checksPass(
            {{!manager.isBlankString(form->DetailedAddress()->text()) &&
                  !manager.isBlankString(form->Postcode()->text()) &&
                  !manager.isBlankString(form->contact()->text()) && !manager.isBlankString(phone),
              QStringLiteral("请把内容输入完整")}}))
        return;
    // The phone check uses the tip variant that carries a cancel.
    if (!kit::checksPass({{manager.checkInputMobile(phone), QStringLiteral("请填写正确的手机号")}},
                         kit::showTipWithCancel))
        return;
    confirmClik();
}

void ContactViewController::confirmClik()
{
    ContactViewControllerView *form = m_contactViewControllerView;
    // Values go out as typed, untrimmed; saveVerdict compares the server's values with trimmed
    // copies.
    m_outcome.send({{QStringLiteral("userid"), UserModel::sharedModel().use_id()},
                    {kAddress, form->DetailedAddress()->text()},
                    {kZipCode, form->Postcode()->text()},
                    {kContactsPerson, form->contact()->text()},
                    {kContactsPhone, form->contactPhone()->text()}});
}

void ContactViewController::infoSaved(const QJsonObject &answer)
{
    const QJsonObject data = json::object(answer, QStringLiteral("data"));
    UserModel &user = UserModel::sharedModel();
    // The model takes all four details from the answer; keepContactDetails then writes only the
    // ones present to the stored record.
    for (const QString &key : kContactKeys)
        setField(user, key, UserModel::fieldText(data, key));
    keepContactDetails(data);
    // The block gets the address field's text, not the server's copy.
    if (m_block)
        m_block(m_contactViewControllerView->DetailedAddress()->text());
    kit::showTip(QStringLiteral("联系人信息修改成功"));
    // Without a navigation controller the screen stays after the tip.
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}

kit::LostAnswer::Verdict ContactViewController::saveVerdict(const QJsonObject &truth) const
{
    const QJsonObject data = json::object(truth, QStringLiteral("data"));
    const auto typed = typedDetails(m_contactViewControllerView);
    // The server keeps what it was sent, trimmed; the details it does not tell are not held against it.
    bool saved = !UserModel::fieldText(data, kAddress).isNull();
    for (const auto &[key, value] : typed) {
        const QString held = UserModel::fieldText(data, key);
        saved = saved && (held.isNull() || held == value.trimmed());
    }
    return saved ? kit::LostAnswer::Verdict::Done : kit::LostAnswer::Verdict::NotDone;
}

void ContactViewController::savedAsTold(const QJsonObject &truth)
{
    const QJsonObject data = json::object(truth, QStringLiteral("data"));
    const auto typed = typedDetails(m_contactViewControllerView);
    // The echo is shaped like an UpdateInfo answer: the record's details, plus the typed value for
    // any key the record lacks, so that infoSaved sees all four.
    QJsonObject echo = data;
    for (const auto &[key, value] : typed) {
        if (!data.contains(key))
            echo.insert(key, value);
    }
    infoSaved(QJsonObject{{QStringLiteral("data"), echo}});
}
