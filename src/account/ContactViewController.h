#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonObject>

#include <functional>

class ContactViewControllerView;

// "联系方式": the account's postal contact details, filled from the stored login record (which the settings
// list keeps up to date with the user record it fetches) and sent to the server; a save updates the user
// model and the stored record, reports the typed address to the opener and returns.
class ContactViewController final : public BaseViewController
{
    Q_OBJECT
public:
    ContactViewController();

    // Runs after a save with the address as typed.
    using Block = std::function<void(const QString &address)>;
    Block block() const { return m_block; }
    void setBlock(Block block) { m_block = std::move(block); }

    ContactViewControllerView *contactViewControllerView() const { return m_contactViewControllerView; }

    void data();
    // Brings the user model and the stored record up to date with the details of a user record the server
    // sent; a detail it lacks keeps its value.
    static void keepContactDetails(const QJsonObject &details);
    void clickSave();
    void confirmClik();

protected:
    void viewDidLoad() override;

private:
    void infoSaved(const QJsonObject &answer);
    // The save's answer was lost: the user record tells whether it was saved.
    kit::LostAnswer::Verdict saveVerdict(const QJsonObject &truth) const;
    void savedAsTold(const QJsonObject &truth);

    Block m_block;
    ContactViewControllerView *m_contactViewControllerView = nullptr;
    ScreenRequest m_updateInfo{this, QStringLiteral("Cas"), QStringLiteral("UpdateInfo"),
                               &ContactViewController::infoSaved};
    kit::LostAnswer m_outcome{this};
};
