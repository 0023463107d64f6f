#pragma once

#include "ui/common/BaseViewController.h"

#include <QString>

class QLabel;

// The page that ends a top-up or a withdrawal: whether it went through, and "返回" to where the flow began.
class ReminderViewController final : public BaseViewController
{
    Q_OBJECT
public:
    ReminderViewController();

    // "充值" or "提现": the title and the headline.
    QString typrStr() const { return m_typrStr; }
    void setTyprStr(const QString &typrStr) { m_typrStr = typrStr; }
    // "0" success, "1" failure: the image, the headline and the note.
    QString resultStr() const { return m_resultStr; }
    void setResultStr(const QString &resultStr) { m_resultStr = resultStr; }
    // The failure's message, the note of a failure.
    QString msgStr() const { return m_msgStr; }
    void setMsgStr(const QString &msgStr) { m_msgStr = msgStr; }
    // Where the flow began: "账户余额界面", "经纪人界面" or "支付验证页面".
    QString typeBackStr() const { return m_typeBackStr; }
    void setTypeBackStr(const QString &typeBackStr) { m_typeBackStr = typeBackStr; }
    // The withdrawal began on the broker home: "返回" goes there whatever the marker.
    bool isAgent() const { return m_isAgent; }
    void setIsAgent(bool isAgent) { m_isAgent = isAgent; }

    // "返回".
    void loginClick();

    QLabel *headlineLabel() const { return m_headline; }
    QLabel *noteLabel() const { return m_note; }
    // The name of the image shown.
    QString imageName() const { return m_imageName; }

protected:
    void viewDidLoad() override;

private:
    void setupUI();

    QString m_typrStr;
    QString m_resultStr;
    QString m_msgStr;
    QString m_typeBackStr;
    bool m_isAgent = false;
    QString m_imageName;
    QLabel *m_headline = nullptr;
    QLabel *m_note = nullptr;
};
