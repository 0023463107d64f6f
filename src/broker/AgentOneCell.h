#pragma once

#include "platform/TableViewCell.h"

// Told what the first row of the broker home was tapped for.
class agentOneCellDelegate
{
public:
    virtual ~agentOneCellDelegate() = default;
    // "立即提现"
    virtual void agent() = 0;
    // " 这靠谱,分享去"
    virtual void agentShare() = 0;
};

// The broker home's first row: the withdrawal on the left, the share on the right.
class AgentOneCell final : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit AgentOneCell(const QString &reuseIdentifier);

    // Not owned.
    agentOneCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(agentOneCellDelegate *delegate) { m_delegate = delegate; }

    void withDrowButtonClick();
    void shareButtonClick();

private:
    void createUI();

    agentOneCellDelegate *m_delegate = nullptr;
};
