#pragma once

#include <QString>
#include <QWidget>

class QCloseEvent;

// The one window of a client that refuses to start because of a setting, shown before any screen: a person
// who started the client from the desktop has no terminal to read. It says what is wrong and why (the
// reason also goes to the log on stderr), and closing it or tapping "退出" ends the program with its exit
// code.
class StartupRefusal final : public QWidget
{
    Q_OBJECT
public:
    StartupRefusal(const QString &headline, const QString &reason, int exitCode, QWidget *parent = nullptr);

    // Logs the reason, shows the window and runs the event loop until it is closed (or, with closeAfterMs,
    // until that time has passed on the platform clock); returns exitCode.
    static int run(const QString &headline, const QString &reason, int exitCode, int closeAfterMs = 0);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int m_exitCode;
};
