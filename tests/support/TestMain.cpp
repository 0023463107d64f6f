/*
 * Sets up each test program's surroundings. An optional Xvfb display is chosen by an environment
 * variable. Platform and data-folder variables are set before the QApplication exists, and virtual
 * time with no external opening is set once it does. The data folder is one temporary directory
 * per process.
 */
#include "TestMain.h"

#include "VirtualDisplay.h"

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace testsupport {

namespace {
QTemporaryDir &home()
{
    // This function-local static is made on first call and shared by prepareEnvironment and
    // dataDir, so both name the same folder.
    static QTemporaryDir dir;
    return dir;
}
} // namespace

TestDisplay::TestDisplay()
{
    const QByteArray asked = qgetenv("QELUX_TEST_DISPLAY");
    if (asked.isEmpty())
        return;
    // An unknown value leaves m_why set, so usable() is false and the program is skipped rather
    // than run offscreen.
    if (asked != "xvfb") {
        m_why =
            QStringLiteral("QELUX_TEST_DISPLAY=%1: only xvfb is known").arg(QString::fromLocal8Bit(asked));
        return;
    }
    m_display = std::make_unique<VirtualDisplay>();
    if (!m_display->isRunning()) {
        m_why = m_display->why();
        return;
    }
    // These are set only after Xvfb runs and before the application is made, so Qt connects
    // through xcb to this display.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", m_display->name());
}

TestDisplay::~TestDisplay() = default;

void prepareEnvironment()
{
    // A platform already chosen, such as xcb above, is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QELUX_HOME", home().path().toUtf8());
    // As in the client: nothing is drawn with OpenGL, web pages included.
    platform::useSoftwareGraphics();
}

void prepareApplication()
{
    platform::Clock::useVirtualTime();
    platform::Application::shared().setOpensExternally(false);
}

QString dataDir()
{
    return home().path();
}

QString galleryFolder()
{
    QString dir = qEnvironmentVariable("QELUX_GALLERY_DIR");
    if (dir.isEmpty())
        dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screens"));
    QDir().mkpath(dir);
    return dir;
}

} // namespace testsupport
