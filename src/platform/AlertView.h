#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <QWidget>

namespace platform {

class AlertView;

// The most of a message an alert shows. Its box is 270 points wide with 13-point text, about 18 Chinese
// characters a line: 300 characters in at most 15 lines still fit on the smallest screen (320 x 480).
constexpr int kAlertMessageMaxChars = 300;
constexpr int kAlertMessageMaxLines = 15;

// Text from outside (the server's "msg", a name in a list) as a screen may show it: control characters other
// than the line break, unpaired surrogates and the marks that change the writing direction removed, and the
// text cut with "…" after maxChars characters or maxLines lines (-1: any number). Reads no further into the
// text than it keeps, so a text of megabytes costs no more than a short one.
QString shownText(const QString &text, int maxChars, int maxLines = -1);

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
class AlertView final : public QObject, public std::enable_shared_from_this<AlertView>
{
    Q_OBJECT
public:
    static std::shared_ptr<AlertView> create(const QString &title, const QString &message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             const QString &cancelButtonTitle,
                                             const QStringList &otherButtonTitles = {});
    // A plain message: title, message and one button that only closes it.
    static std::shared_ptr<AlertView> show(const QString &title, const QString &message,
                                           const QString &buttonTitle);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QStringList buttonTitles() const;
    int cancelButtonIndex() const { return m_cancelTitle.isEmpty() ? -1 : 0; }
    // The button Enter presses: the first button that is not the cancel button, else the cancel button.
    int defaultButtonIndex() const
    {
        const int count = numberOfButtons();
        return count == 0 ? -1 : (cancelButtonIndex() == 0 && count > 1 ? 1 : 0);
    }
    int numberOfButtons() const { return int(buttonTitles().size()); }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { m_delegate = std::move(delegate); }
    // Runs after the delegate with the tapped index.
    void setCompletion(std::function<void(int)> completion) { m_completion = std::move(completion); }

    void show();
    bool isVisible() const { return m_visible; }
    // What a tap on a button does: close the alert, tell the delegate, run the completion.
    void clickButtonAtIndex(int index);
    void dismiss();

    QWidget *widget() const { return m_widget; }

private:
    AlertView() = default;
    QWidget *buildWidget(QWidget *parent);
    friend class Window;

    QString m_title;
    QString m_message;
    QString m_cancelTitle;
    QStringList m_otherTitles;
    int m_tag = 0;
    std::weak_ptr<AlertViewDelegate> m_delegate;
    std::function<void(int)> m_completion;
    QPointer<QWidget> m_widget;
    bool m_visible = false;
};

} // namespace platform
