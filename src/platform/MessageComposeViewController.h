#pragma once

#include "ViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace platform {

class MessageComposeViewController;

// A text message as it would have left the device.
struct SentMessage
{
    QStringList recipients;
    QString body;
};

class MessageComposeViewControllerDelegate
{
public:
    enum class Result { Cancelled, Sent, Failed };
    virtual ~MessageComposeViewControllerDelegate() = default;
    virtual void messageComposeViewControllerDidFinishWithResult(MessageComposeViewController *controller,
                                                                 Result result) = 0;
};

// Stand-in for the platform's SMS composer, presented as a screen: a panel with the recipients, the body and
// "发送" / "取消", both editable by the user. Nothing leaves the computer: a sent message goes to an outbox
// that tests (and the log) read. Whether the device can send text messages is a flag (on unless a test
// turns it off); a test can also make the next sends fail. The composer does not dismiss itself: its
// delegate does, as with the platform's composer.
class MessageComposeViewController final : public ViewController
{
    Q_OBJECT
public:
    using Result = MessageComposeViewControllerDelegate::Result;

    MessageComposeViewController();
    ~MessageComposeViewController() override;

    static bool canSendText();
    static void setCanSendText(bool can);
    // Sends fail while this is on (a device without a network, a refused number).
    static void setSendingFails(bool fails);

    static QList<SentMessage> outbox();
    static void clearOutbox();
    // The composer on screen, if any.
    static MessageComposeViewController *visibleComposer();

    QStringList recipients() const;
    void setRecipients(const QStringList &recipients);
    QString body() const;
    void setBody(const QString &body);
    // Held weakly.
    void setMessageComposeDelegate(std::weak_ptr<MessageComposeViewControllerDelegate> delegate)
    {
        m_delegate = std::move(delegate);
    }
    // The title of the composer's bar.
    void setComposerTitle(const QString &title);

    // What "发送" and "取消" do.
    void send();
    void cancel();

protected:
    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void finish(Result result);

    std::weak_ptr<MessageComposeViewControllerDelegate> m_delegate;
    QStringList m_recipients;
    QString m_body;
    QString m_title = QStringLiteral("新信息");
    QPointer<QLabel> m_titleLabel;
    QPointer<QLineEdit> m_recipientField;
    QPointer<QPlainTextEdit> m_bodyField;
    bool m_finished = false;
};

} // namespace platform
