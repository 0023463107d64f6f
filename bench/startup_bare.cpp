// The baseline: a bare Qt program with one 320x568 window holding one label. Writes one line at its first
// frame (with its peak memory so far) and quits. With --chinese the label holds Chinese text, which loads a
// CJK font: how much of the client's start any window showing Chinese pays.

#include "FrameReport.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool chinese = argc > 1 && std::strcmp(argv[1], "--chinese") == 0;
    QLabel label(chinese ? QStringLiteral("Qelux 首页 理财 我的") : QStringLiteral("Qelux"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(320, 568);
    bench::FirstFrame firstFrame(
        [] { return QStringLiteral("frame webengine=0 peak_kb=%1").arg(bench::peakResidentKilobytes()); });
    label.installEventFilter(&firstFrame);
    label.show();
    return app.exec();
}
