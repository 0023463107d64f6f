#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

#include <functional>

// "设定交易密码": the six-digit trading password of an account that has none, typed twice; the server gets
// its MD5. After a set the screen pops itself off the root navigation, whoever opened it.
class ShezhiJiaoyiViewController final : public BaseViewController
{
    Q_OBJECT
public:
    ShezhiJiaoyiViewController();

    // Where the screen was opened from ("充值", "提现", "fromDetailVC" or nothing).
    QString typeStr() const { return m_typeStr; }
    void setTypeStr(const QString &typeStr) { m_typeStr = typeStr; }
    // Runs after a set opened with "fromDetailVC".
    std::function<void()> block() const { return m_block; }
    void setBlock(std::function<void()> block) { m_block = std::move(block); }

    QLineEdit *phoneTextField() const { return _phoneTextField; }
    QLineEdit *codeTextField() const { return _codeTextField; }

    void loginClick();

protected:
    void viewDidLoad() override;

private:
    void setupBar();
    void setupExplanation();
    void setupForm();
    void learnPasswordSet();
    void passwordSet(const QJsonObject &answer);
    // The set's answer was lost, or it was refused: the gate's flag tells whether the account has a
    // trading password now.
    void setUnknown();
    void setRefused(const QJsonObject &answer);
    void flagLoaded(const QJsonObject &answer);
    static bool isSet(const QJsonObject &flag);

    QPointer<QLineEdit> _phoneTextField;
    QPointer<QLineEdit> _codeTextField;
    QString m_typeStr;
    std::function<void()> m_block;
    ScreenRequest m_setPaypwd{this, QStringLiteral("Cas"), QStringLiteral("SetPaypwd"),
                              &ShezhiJiaoyiViewController::passwordSet};
    ScreenRequest m_flag{this, QStringLiteral("Goods"), QStringLiteral("ConfirmInvestment"),
                         &ShezhiJiaoyiViewController::flagLoaded};
    kit::LostAnswer m_outcome{this};
};
