#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/FormRows.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

// A grey form under a blue bar whose phone number gets an SMS code: the code button checks the number,
// asks for a code (one request at a time) and counts down once the server has sent it. The countdown starts
// only with the server's yes, so the button stays enabled while a code is on its way.
class CodeFormViewController : public BaseViewController
{
    Q_OBJECT
public:
    void codeButClick();
    void getCode();
    void countdownByTimeout(int timeout);

    QLineEdit *phoneTextField() const { return m_phoneTextField; }
    QLineEdit *codeTextField() const { return m_codeTextField; }
    CustomButton *codeButton() const { return m_codeButton; }

protected:
    // purpose: what the code is for, sent as "action"; badPhone: the tip for a number of the wrong form.
    CodeFormViewController(QString title, QString purpose, QString badPhone);

    void viewDidLoad() override;
    // The rows below the bar, in on-screen order; the subclass makes the phone and code rows with the two
    // builders below.
    virtual void setupForm() = 0;

    kit::FormRow addPhoneRow(double top, const QString &label, double labelWidth);
    kit::FormRow addCodeRow(const kit::FormRow &above, const QString &label, double labelWidth,
                            int keyboardType);

private:
    void codeSent(const QJsonObject &answer);

    QString m_title;
    QString m_purpose;
    QString m_badPhone;
    QPointer<QLineEdit> m_phoneTextField;
    QPointer<QLineEdit> m_codeTextField;
    QPointer<CustomButton> m_codeButton;
    ScreenRequest m_sendCode{this, QStringLiteral("Cas"), QStringLiteral("SendCode"),
                             &CodeFormViewController::codeSent};
};
