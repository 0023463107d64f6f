#pragma once

#include "ModalPanel.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

class AlertView;

// The most of a message an alert shows. Its box is 270 points wide with 13-point text, about 18 Chinese
// characters a line: 300 characters in at most 15 lines still fit on the smallest screen (320 x 480).
constexpr int kAlertMessageMaxChars = 300;
constexpr int kAlertMessageMaxLines = 15;

class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex) = 0;
};

// A message with buttons, shown inside the key window over everything but the progress indicator.
// Button indices: the cancel button (when given) is 0, the other buttons follow in order. Title and message
// are shown as shownText() makes them (the message cut to kAlertMessageMaxChars and kAlertMessageMaxLines),
// whoever wrote them.
class AlertView final : public ModalPanel
{
    Q_OBJECT
public:
    static std::shared_ptr<AlertView> create(const QString &title, const QString &message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             const QString &cancelButtonTitle,
                                             const QStringList &otherButtonTitles = {});
    // A plain message: title, message and one button that only closes it.
    static std::shared_ptr<AlertView> showPlain(const QString &title, const QString &message,
                                                const QString &buttonTitle);

    QString message() const { return m_message; }
    QStringList buttonTitles() const override;
    int cancelButtonIndex() const override { return m_cancelTitle.isEmpty() ? -1 : 0; }
    // The first button that is not the cancel button, else the cancel button.
    int defaultButtonIndex() const override
    {
        const int count = numberOfButtons();
        return count == 0 ? -1 : (cancelButtonIndex() == 0 && count > 1 ? 1 : 0);
    }

    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    AlertView() = default;
    QWidget *buildWidget(QWidget *parent) override;
    void tellDelegate(int index) override;

    QString m_message;
    std::weak_ptr<AlertViewDelegate> m_delegate;
};

} // namespace platform
