// The baseline: a bare Qt program with one 320x568 window holding one label. Writes one line at its first
// frame and quits.

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>

namespace {

class FirstFrame final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] {
                std::printf("frame webengine=0\n");
                std::fflush(stdout);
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
    QLabel label(QStringLiteral("Qelux"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(320, 568);
    FirstFrame firstFrame;
    label.installEventFilter(&firstFrame);
    label.show();
    return app.exec();
}
