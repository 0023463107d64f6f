// The baseline: a bare Qt program with one 320x568 window holding one label. Writes one line at its first
// frame (with its peak memory so far) and quits. With --chinese the label holds Chinese text, which loads a
// CJK font: how much of the client's start any window showing Chinese pays.

#include "FrameReport.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class FirstFrame final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] {
                std::printf("frame webengine=0 peak_kb=%ld\n", bench::peakResidentKilobytes());
                std::fflush(stdout);
                bench::keepMappingsIfAsked();
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool chinese = argc > 1 && std::strcmp(argv[1], "--chinese") == 0;
    QLabel label(chinese ? QStringLiteral("Qelux 首页 理财 我的") : QStringLiteral("Qelux"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(320, 568);
    FirstFrame firstFrame;
    label.installEventFilter(&firstFrame);
    label.show();
    return app.exec();
}
