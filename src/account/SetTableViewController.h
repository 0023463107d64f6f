#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>

// The settings list "设置": the account as seven rows (bound phone, login password, trading password,
// real-name status, contact address, bank card, referrer), their values from "Cas"/"GetUserInfo", and the
// editor or flow behind each row that opens one. Pushed by the "我" tab; its back is the standard one.
class SetTableViewController final : public BaseViewController
{
    Q_OBJECT
public:
    SetTableViewController();

    platform::TableView *showTable() const { return m_showTable; }
    QStringList numArr() const { return m_numArr; }
    // Empty until the account has arrived, then one text per row.
    QStringList dataArr() const { return m_dataArr; }
    QString typeStr1() const { return m_typeStr1; }
    // The last answer of "GetUserInfo".
    QJsonObject dataDic() const { return m_dataDic; }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView,
                                 const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setupTable();
    void setupBar();
    void loadUserInfo();
    void userInfoLoaded(const QJsonObject &answer);
    // The referrer as row 6 shows it: nothing, or masked like a phone number.
    static QString referrerText(const QString &recommender);

    void openLoginPassword();
    void openTradingPassword();
    void openContact();
    void openBankCard();
    void openReference();
    void push(const std::shared_ptr<platform::ViewController> &screen, bool animated);

    QPointer<platform::TableView> m_showTable;
    QStringList m_numArr;
    QStringList m_dataArr;
    QString m_typeStr1;
    // How much of typeStr1 is the masked number, which the row never cuts.
    int m_typeStr1Number = 0;
    QJsonObject m_dataDic;
    // The binding form was opened from the bank-card row: the account changes if the user binds a card.
    bool m_bindingOpened = false;
    // "绑定银行卡" was tapped before the account was held: it opens its screen once the account comes.
    bool m_bankCardWaits = false;
    ScreenRequest m_userInfo{this, QStringLiteral("Cas"), QStringLiteral("GetUserInfo"),
                             &SetTableViewController::userInfoLoaded};
};
