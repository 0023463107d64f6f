/*
 * Shows a small window with a headline, a selectable reason and a quit button, then ends the
 * program. run logs both texts, builds the window on its own stack, shows it, optionally schedules
 * it to close, and runs the application's event loop. Every way of closing it goes through
 * closeEvent, which ends that loop with the stored exit code; run then returns the exitCode it was
 * given.
 */
#include "StartupRefusal.h"

#include "platform/Clock.h"
#include "platform/Log.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

StartupRefusal::StartupRefusal(const QString &headline, const QString &reason, int exitCode, QWidget *parent)
    : QWidget(parent), m_exitCode(exitCode)
{
    setObjectName(QStringLiteral("startupRefusal"));
    setWindowTitle(QStringLiteral("Qelux 无法启动"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(10);

    auto *title = new QLabel(headline, this);
    title->setObjectName(QStringLiteral("startupRefusalHeadline"));
    title->setWordWrap(true);
    // Plain text, so a reason holding a path or an address is shown as written, never read as rich
    // text.
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    layout->addWidget(title);

    auto *details = new QLabel(reason, this);
    details->setObjectName(QStringLiteral("startupRefusalReason"));
    details->setWordWrap(true);
    details->setTextFormat(Qt::PlainText);
    // Selectable so the reason can be copied out of the window.
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details->setStyleSheet(QStringLiteral("font-size: 13px; color: rgb(90,90,90);"));
    // Stretch 1 gives the reason all the spare height, keeping the button at the bottom.
    layout->addWidget(details, 1);

    auto *quit = new QPushButton(QStringLiteral("退出"), this);
    quit->setObjectName(QStringLiteral("startupRefusalQuit"));
    quit->setDefault(true);
    // The button only closes the window, so it ends the program through the same closeEvent as the
    // title bar.
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(quit, 0, Qt::AlignRight);
    resize(400, 220);
}

int StartupRefusal::run(const QString &headline, const QString &reason, int exitCode, int closeAfterMs)
{
    // The log's own format names the program already.
    qCCritical(lcQelux).noquote() << headline << reason;
    StartupRefusal window(headline, reason, exitCode);
    window.show();
    // A zero or negative time schedules nothing: the window stays until it is closed.
    if (closeAfterMs > 0)
        platform::Clock::instance().schedule(closeAfterMs, &window, [&window] { window.close(); });
    // The value exec returns is not used; the window lives on this stack frame until exec returns.
    QApplication::exec();
    return exitCode;
}

void StartupRefusal::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Ends the event loop that run started, whatever closed the window.
    QCoreApplication::exit(m_exitCode);
}
