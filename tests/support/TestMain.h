#pragma once

#include <QApplication>
#include <QTest>

namespace testsupport {

// Before the application object: offscreen unless told otherwise, a fresh data folder.
void prepareEnvironment();
// After it: the virtual clock, no pages opened on the desktop.
void prepareApplication();
// The data folder of this test run.
QString dataDir();

} // namespace testsupport

#define QELUX_TEST_MAIN(TestObject)                                                                          \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        testsupport::prepareEnvironment();                                                                   \
        QApplication app(argc, argv);                                                                        \
        testsupport::prepareApplication();                                                                   \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
