#pragma once

#include "ClientTest.h"
#include "TestMain.h"
#include "VirtualDisplay.h"

#include <QImage>
#include <QString>

namespace platform {
class ViewController;
} // namespace platform

namespace testsupport {

// The X server of a program that looks at the client as a person runs it: an Xvfb of its own
// (VirtualDisplay), started before the application object so that the application connects to it. Without
// Xvfb the program runs offscreen and why() says why, for the skip.
class X11Display final
{
public:
    X11Display();
    static QString why();

private:
    VirtualDisplay m_display;
};

// The base of a program that opens the client's web pages on its X server (QELUX_X11_TEST_MAIN): one client
// for all its functions, made by initTestCase (skipped, with the reason, without Xvfb) and launched by the
// program; after each function the client is back on its root screen with the tab bar shown.
//
// One client, not one per function as in ScreenTest: the web engine starts once in a process, and only the
// process's first launch draws the application's first frame, which the tests look at before any page.
//
//     class tst_Pages : public testsupport::X11PageRun
//     {
//         Q_OBJECT
//     private Q_SLOTS:
//         void initTestCase()
//         {
//             X11PageRun::initTestCase();
//             if (!hasClient())
//                 return;
//             m_page = servePage(QStringLiteral("/page.html"), QStringLiteral("<p>安全保障</p>"));
//             QVERIFY(launch());
//         }
//         void pageShows()
//         {
//             auto *screen = push(std::make_shared<WebUrlViewController>(...));
//             QVERIFY(pagesShown(screen));
//             const QImage shown = onScreen();
//         }
//     };
//     QELUX_X11_TEST_MAIN(tst_Pages)
class X11PageRun : public ClientTest
{
    Q_OBJECT

protected Q_SLOTS:
    // Skips the program where there is no X server of its own; else the client (not launched yet).
    void initTestCase();
    // Back on the root screen, the tab bar shown, for the next function's page.
    void cleanup();
    void cleanupTestCase();

protected:
    // Serves the HTML page at the path of the scripted server (UTF-8); its address.
    QString servePage(const QString &path, const QString &html);
    // Waits for every web view of the screen to show its page; false when one has not within the time.
    static bool pagesShown(platform::ViewController *screen, int timeoutMs = 30000);
    // The window as the X server shows it, not as its widgets would paint themselves into a picture.
    QImage onScreen() const;
};

} // namespace testsupport

// The test's main on its X server: the server first, then the application, which connects to it.
#define QELUX_X11_TEST_MAIN(TestObject) QELUX_TEST_MAIN_AFTER(TestObject, testsupport::X11Display display)
