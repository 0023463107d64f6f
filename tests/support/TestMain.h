#pragma once

#include <QApplication>
#include <QTest>

#include <memory>

namespace testsupport {

class VirtualDisplay;

// What a program's main returns when it did not run for want of what its run needs; CTest counts it as
// skipped (SKIP_RETURN_CODE).
inline constexpr int kNotRunExitCode = 77;

// The display of a test program: offscreen, unless QELUX_TEST_DISPLAY=xvfb (the "<name>-xcb" runs of
// CTest) asks for an X server of the program's own (Xvfb), which the application then connects to through
// xcb, as on the desktop a person uses: windows become active and take the keyboard when the X server says
// so, not at once. Made before anything else; without Xvfb there is none, and why() says so.
class TestDisplay final
{
public:
    TestDisplay();
    ~TestDisplay();
    TestDisplay(const TestDisplay &) = delete;
    TestDisplay &operator=(const TestDisplay &) = delete;

    // False when an X server was asked for and could not be had.
    bool usable() const { return m_why.isEmpty(); }
    QString why() const { return m_why; }

private:
    std::unique_ptr<VirtualDisplay> m_display;
    QString m_why;
};

// Before the application object: offscreen unless told otherwise, a fresh data folder.
void prepareEnvironment();
// After it: the virtual clock, no pages opened on the desktop.
void prepareApplication();
// The data folder of this test run.
QString dataDir();
// Where a gallery program saves its pictures: $QELUX_GALLERY_DIR, else screens/ beside the program; made.
QString galleryFolder();

} // namespace testsupport

// A test's main; setUp, a statement or nothing, runs first of all, before the application exists.
#define QELUX_TEST_MAIN_AFTER(TestObject, setUp)                                                             \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        testsupport::TestDisplay testDisplay;                                                                \
        if (!testDisplay.usable()) {                                                                         \
            qWarning("%s", qPrintable(testDisplay.why()));                                                   \
            return testsupport::kNotRunExitCode;                                                             \
        }                                                                                                    \
        setUp;                                                                                               \
        testsupport::prepareEnvironment();                                                                   \
        QApplication app(argc, argv);                                                                        \
        testsupport::prepareApplication();                                                                   \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

#define QELUX_TEST_MAIN(TestObject) QELUX_TEST_MAIN_AFTER(TestObject, )
