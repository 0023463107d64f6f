#include "MessageComposeViewController.h"

#include "Clock.h"
#include "Log.h"
#include "PanelStyle.h"
#include "Screen.h"
#include "View.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace platform {

namespace {

bool g_canSendText = true;
bool g_sendingFails = false;
QList<SentMessage> g_outbox;
QPointer<MessageComposeViewController> g_visible;

} // namespace

MessageComposeViewController::MessageComposeViewController() = default;

MessageComposeViewController::~MessageComposeViewController() = default;

bool MessageComposeViewController::canSendText()
{
    return g_canSendText;
}

void MessageComposeViewController::setCanSendText(bool can)
{
    g_canSendText = can;
}

void MessageComposeViewController::setSendingFails(bool fails)
{
    g_sendingFails = fails;
}

QList<SentMessage> MessageComposeViewController::outbox()
{
    return g_outbox;
}

void MessageComposeViewController::clearOutbox()
{
    g_outbox.clear();
}

MessageComposeViewController *MessageComposeViewController::visibleComposer()
{
    return g_visible;
}

QStringList MessageComposeViewController::recipients() const
{
    if (!m_recipientField)
        return m_recipients;
    // The user may have changed the line: recipients are separated by commas or semicolons.
    QStringList list;
    static const QRegularExpression separators(QStringLiteral("[,;，；]"));
    for (const QString &part : m_recipientField->text().split(separators)) {
        if (!part.trimmed().isEmpty())
            list.append(part.trimmed());
    }
    return list;
}

void MessageComposeViewController::setRecipients(const QStringList &recipients)
{
    m_recipients = recipients;
    if (m_recipientField)
        m_recipientField->setText(recipients.join(QStringLiteral(", ")));
}

QString MessageComposeViewController::body() const
{
    return m_bodyField ? m_bodyField->toPlainText() : m_body;
}

void MessageComposeViewController::setBody(const QString &body)
{
    m_body = body;
    if (m_bodyField)
        m_bodyField->setPlainText(body);
}

void MessageComposeViewController::setComposerTitle(const QString &title)
{
    m_title = title;
    if (m_titleLabel)
        m_titleLabel->setText(title);
}

void MessageComposeViewController::loadView()
{
    const QRectF screen = Screen::main().bounds();
    const double w = screen.width();
    auto *root = new QWidget;
    root->resize(screen.size().toSize());
    setBackgroundColor(root, panel::kPanelBackground);

    auto *bar = new QWidget(root);
    setBackgroundColor(bar, Qt::white);
    setFrame(bar, QRectF(0, 0, w, 64));
    QPushButton *cancelButton = panel::barButton(bar, QStringLiteral("取消"), QRectF(10, 20, 60, 44));
    cancelButton->setObjectName(QStringLiteral("composerCancel"));
    connect(cancelButton, &QPushButton::clicked, this, &MessageComposeViewController::cancel);
    setEscapeButton(root, cancelButton);
    m_titleLabel = new QLabel(m_title, bar);
    m_titleLabel->setObjectName(QStringLiteral("composerTitle"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont font = m_titleLabel->font();
    font.setPixelSize(17);
    m_titleLabel->setFont(font);
    setFrame(m_titleLabel, QRectF(80, 20, w - 160, 44));
    QPushButton *sendButton = panel::barButton(bar, QStringLiteral("发送"), QRectF(w - 70, 20, 60, 44));
    sendButton->setObjectName(QStringLiteral("composerSend"));
    connect(sendButton, &QPushButton::clicked, this, &MessageComposeViewController::send);

    auto *to = new QLabel(QStringLiteral("收件人:"), root);
    setFrame(to, QRectF(10, 74, 60, 30));
    m_recipientField = new QLineEdit(root);
    m_recipientField->setObjectName(QStringLiteral("composerRecipients"));
    m_recipientField->setText(m_recipients.join(QStringLiteral(", ")));
    setFrame(m_recipientField, QRectF(70, 74, w - 80, 30));

    m_bodyField = new QPlainTextEdit(root);
    m_bodyField->setObjectName(QStringLiteral("composerBody"));
    m_bodyField->setPlainText(m_body);
    // A text message holds no tabs: Tab moves on, as in the other fields.
    m_bodyField->setTabChangesFocus(true);
    setFrame(m_bodyField, QRectF(10, 114, w - 20, 200));
    setView(root);
}

void MessageComposeViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    g_visible = this;
}

void MessageComposeViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    if (g_visible == this)
        g_visible = nullptr;
}

void MessageComposeViewController::send()
{
    if (m_finished)
        return;
    if (g_sendingFails) {
        finish(Result::Failed);
        return;
    }
    const SentMessage message{recipients(), body()};
    g_outbox.append(message);
    qCInfo(lcQelux) << "SMS composer: message to" << message.recipients.size()
                    << "recipient(s) in the outbox";
    finish(Result::Sent);
}

void MessageComposeViewController::cancel()
{
    if (!m_finished)
        finish(Result::Cancelled);
}

void MessageComposeViewController::finish(Result result)
{
    m_finished = true;
    // Told on the clock's next turn, never inside the button's tap: the delegate dismisses the composer,
    // which takes the button with it.
    Clock::instance().schedule(0, this, [this, result] {
        if (const auto delegate = m_delegate.lock())
            delegate->messageComposeViewControllerDidFinishWithResult(this, result);
        else
            dismissViewController(true);
    });
}

} // namespace platform
