#pragma once

#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "ui/common/CustomButton.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>

#include <functional>

// One client: name, mobile number, registration time and the invite button, whose title and taps follow
// the client's broker and invitation state.
class MyClientsCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    // Asked to invite the client of this record (whose card is bound).
    using InviteBlock = std::function<void(const QJsonObject &record)>;

    explicit MyClientsCell(const QString &reuseIdentifier);

    QJsonObject clientCellDict() const { return m_clientCellDict; }
    // Fills the labels, then sets the button from "is_ecoman" and "is_invitaiton", for every record.
    void setClientCellDict(const QJsonObject &record);
    platform::IndexPath indexpath() const { return m_indexpath; }
    void setIndexpath(const platform::IndexPath &indexPath) { m_indexpath = indexPath; }
    void setBlock(InviteBlock block) { m_block = std::move(block); }

    CustomButton *agentInviteBtn() const { return m_agentInviteBtn; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *phoneLabel() const { return m_phoneLabel; }
    QLabel *hierarchyLabel() const { return m_hierarchyLabel; }

    void agentInviteBtnClick();

private:
    void createUI();
    void setButton(const QString &title, bool invites);

    QJsonObject m_clientCellDict;
    platform::IndexPath m_indexpath;
    InviteBlock m_block;
    QPointer<CustomButton> m_agentInviteBtn;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_phoneLabel;
    QPointer<QLabel> m_hierarchyLabel;
};
