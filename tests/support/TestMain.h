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
// Where a gallery program saves its pictures: $QELUX_GALLERY_DIR, else screens/ beside the program; made.
QString galleryFolder();

} // namespace testsupport

// A test's main; setUp, a statement or nothing, runs first of all, before the application exists.
#define QELUX_TEST_MAIN_AFTER(TestObject, setUp)                                                             \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        setUp;                                                                                               \
        testsupport::prepareEnvironment();                                                                   \
        QApplication app(argc, argv);                                                                        \
        testsupport::prepareApplication();                                                                   \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

#define QELUX_TEST_MAIN(TestObject) QELUX_TEST_MAIN_AFTER(TestObject, )
