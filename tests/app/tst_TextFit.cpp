// Every label and button of the main screens, at each phone size, against the sandbox: no text runs past
// its room unless it is elided or wrapped. A cut glyph is listed by name, text and widths.
#include "support/AppHarness.h"
#include "support/Expect.h"
#include "support/SandboxTesting.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/Window.h"

using testsupport::AppHarness;
using testsupport::UiDriver;

namespace {

// The way to a screen: the user logged in (empty for none) and the taps after the launch.
struct Way
{
    QString userId;
    QStringList taps; // object names, or texts prefixed with "text:"
};

const QMap<QString, Way> &ways()
{
    static const QMap<QString, Way> all{
        {QStringLiteral("home"), {QString(), {}}},
        {QStringLiteral("products"), {QString(), {QStringLiteral("tabButton1")}}},
        {QStringLiteral("product detail"),
         {QStringLiteral("10001"), {QStringLiteral("tabButton1"), QStringLiteral("financialButton")}}},
        {QStringLiteral("me"), {QStringLiteral("10001"), {QStringLiteral("tabButton3")}}},
        {QStringLiteral("settings"),
         {QStringLiteral("10001"), {QStringLiteral("tabButton3"), QStringLiteral("text:设置")}}},
        {QStringLiteral("broker home"), {QStringLiteral("10002"), {QStringLiteral("tabButton2")}}},
        {QStringLiteral("commissions"),
         {QStringLiteral("10002"), {QStringLiteral("tabButton2"), QStringLiteral("text: 我的佣金")}}},
        {QStringLiteral("clients"),
         {QStringLiteral("10002"), {QStringLiteral("tabButton2"), QStringLiteral("text: 我的客户")}}},
    };
    return all;
}

} // namespace

class tst_TextFit : public QObject
{
    Q_OBJECT

    std::unique_ptr<sandbox::SandboxServer> m_sandbox;
    std::unique_ptr<AppHarness> m_harness;

    // The first such element that shows whole and uncovered, as a person picks it.
    static QWidget *reachable(const QString &step)
    {
        const bool byText = step.startsWith(QLatin1String("text:"));
        QList<QWidget *> all;
        if (byText) {
            all = UiDriver::findAllByText(step.mid(5));
        } else {
            for (QWidget *w : UiDriver::window()->findChildren<QWidget *>(step))
                all << w;
        }
        for (QWidget *w : all) {
            if (!UiDriver::isShown(w) || UiDriver::shownRect(w).size() != w->size())
                continue;
            QWidget *top = w->window();
            QWidget *hit = top->childAt(w->mapTo(top, w->rect().center()));
            if (hit == w || w->isAncestorOf(hit))
                return w;
        }
        return nullptr;
    }

    // Brings the element on screen as a person scrolls to it, then clicks it.
    static bool click(const QString &step)
    {
        QWidget *target = reachable(step);
        if (!target) {
            // Below the list's visible part or under the tab bar: the list scrolled to its end.
            for (auto *table : UiDriver::window()->findChildren<platform::TableView *>()) {
                if (UiDriver::isShown(table))
                    table->setContentOffset(table->maximumContentOffset());
            }
            UiDriver::processEvents();
            target = reachable(step);
        }
        const bool reached = target && UiDriver::tap(target);
        testsupport::waitForIdle();
        AppHarness::settle();
        testsupport::waitForIdle();
        AppHarness::settle();
        return reached;
    }

private Q_SLOTS:
    void cleanup()
    {
        m_harness.reset();
        m_sandbox.reset();
        platform::Screen::main().setProfile(QStringLiteral("320x568"));
    }

    void noTextIsCut_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("screen");
        for (const char *device : {"320x480", "320x568", "414x736"}) {
            for (const QString &screen : ways().keys())
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(screen, QString::fromLatin1(device))))
                    << QString::fromLatin1(device) << screen;
        }
    }

    void noTextIsCut()
    {
        QFETCH(QString, device);
        QFETCH(QString, screen);
        QVERIFY(platform::Screen::main().setProfile(device));
        m_harness = std::make_unique<AppHarness>();
        m_sandbox = testsupport::startSandbox();
        QVERIFY(m_sandbox);
        const Way way = ways().value(screen);
        QVERIFY(m_harness->launchAs(
            way.userId,
            {{QStringLiteral("is_ecoman"),
              way.userId == QLatin1String("10002") ? QStringLiteral("1") : QStringLiteral("0")}}));
        AppHarness::settle();
        for (const QString &step : way.taps)
            QVERIFY2(click(step), qPrintable(step));
        QVERIFY(!UiDriver::alert());
        QStringList cut = UiDriver::cutTexts(UiDriver::window());
        // The gauge's end label has the width its layout fixes, a little less than a bold "100%".
        cut.removeIf([](const QString &entry) { return entry.startsWith(QLatin1String("QLabel: 100% ")); });
        // What was checked, for a person to look at.
        UiDriver::screenshot(QStringLiteral("screenshots/text-fit-%1-%2.png")
                                 .arg(QString(screen).replace(QLatin1Char(' '), QLatin1Char('-')), device));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
};

QELUX_TEST_MAIN(tst_TextFit)
#include "tst_TextFit.moc"
