#pragma once

// What the tests of the money screens share: a logged-in launch against the scripted server, screens pushed
// on the root navigation as their openers push them, and the runs of a rich-text figure.
#include "support/AppHarness.h"
#include "support/Expect.h"
#include "support/UiDriver.h"

#include "ui/common/ScrollViewRefresh.h"
#include "ui/common/Shell.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

namespace fundstest {

using testsupport::AppHarness;
using testsupport::ScriptedAnswer;
using testsupport::UiDriver;

inline const QString kUserId = QStringLiteral("10001");
inline const QString kCas = QStringLiteral("Cas");

struct Fixture
{
    std::unique_ptr<AppHarness> harness;

    testsupport::ScriptedServer &server() { return harness->server(); }

    // QELUX_DEVICE=320x480 (or another profile) runs the tests on that screen, for their screenshots.
    static void useDevice()
    {
        const QString device = qEnvironmentVariable("QELUX_DEVICE");
        if (!device.isEmpty())
            platform::Screen::main().setProfile(device);
    }

    void start()
    {
        useDevice();
        AppHarness::storeLogin(kUserId,
                               QJsonObject{{QStringLiteral("userid"), kUserId},
                                           {QStringLiteral("phone"), QStringLiteral("13800138000")}});
        harness = std::make_unique<AppHarness>();
    }

    bool launch()
    {
        if (!harness->launch())
            return false;
        testsupport::waitForIdle();
        return true;
    }

    // Pushes the screen as its opener does (the tab bar out of sight, animated) and lets it load.
    template<class T> T *push(std::shared_ptr<T> screen)
    {
        shell::tabBarAnimateHide();
        harness->rootNavigation()->pushViewController(screen, true);
        AppHarness::settle();
        testsupport::waitForIdle();
        return screen.get();
    }

    template<class T> T *top() const { return harness->top<T>(); }

    // A screenshot for a person to look at, under the build's screenshots/ with the device in the name.
    static void shot(const QString &name)
    {
        AppHarness::settle();
        const QSizeF size = platform::Screen::main().bounds().size();
        UiDriver::screenshot(QStringLiteral("screenshots/funds/%1-%2x%3.png")
                                 .arg(name)
                                 .arg(int(size.width()))
                                 .arg(int(size.height())));
    }
};

// The (text, pixel size) runs of a rich-text label.
inline QList<QPair<QString, int>> runsOf(const QLabel *label)
{
    QTextDocument document;
    document.setHtml(label->text());
    QList<QPair<QString, int>> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs << qMakePair(it.fragment().text(), it.fragment().charFormat().font().pixelSize());
    }
    return runs;
}

// The runs' texts and sizes apart, for comparing with a table row.
inline QStringList runTexts(const QLabel *label)
{
    QStringList texts;
    for (const auto &run : runsOf(label))
        texts << run.first;
    return texts;
}
inline QList<int> runSizes(const QLabel *label)
{
    QList<int> sizes;
    for (const auto &run : runsOf(label))
        sizes << run.second;
    return sizes;
}

// A page of a paged money list: rows made by makeRow(i), with its counters.
template<class MakeRow> QJsonObject listPage(int page, int totalPage, int rows, MakeRow makeRow)
{
    QJsonArray content;
    for (int i = 0; i < rows; ++i)
        content.append(makeRow(page, i));
    return QJsonObject{{QStringLiteral("content"), content},
                       {QStringLiteral("currentpage"), QString::number(page)},
                       {QStringLiteral("totalpage"), totalPage}};
}

// The pages asked of an action, in order.
inline QStringList pagesAsked(testsupport::ScriptedServer &server, const QString &action)
{
    QStringList pages;
    for (const auto &request : server.requests(kCas, action))
        pages << request.form.value(QStringLiteral("p"));
    return pages;
}

} // namespace fundstest
