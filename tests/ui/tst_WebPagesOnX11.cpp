// The client on an X server of its own (Xvfb), the platform a person runs it on: nothing of OpenGL is loaded
// for the first frame, nor for a page, and every kind of page is drawn into the window a person looks at,
// without the window being made anew under it. Skipped, with the reason, where there is no Xvfb.
#include "support/ProcessMaps.h"
#include "support/ScreenTest.h"
#include "support/UiDriver.h"
#include "support/X11PageRun.h"

#include "app/AppDelegate.h"
#include "ui/common/WebUrlViewController.h"

#include "platform/Application.h"
#include "platform/NavigationController.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "platform/Window.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>

using testsupport::UiDriver;

namespace {

// The page's text is of this red, set large and bold, on white.
const char *const kTextStyle = "margin:0;background:#ffffff;color:#d01818;font-size:44px;font-weight:bold";

bool isTextRed(QRgb pixel)
{
    return qRed(pixel) > 160 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

int redPixels(const QImage &shown, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom() && y < shown.height(); ++y) {
        for (int x = area.left(); x <= area.right() && x < shown.width(); ++x) {
            if (isTextRed(shown.pixel(x, y)))
                ++count;
        }
    }
    return count;
}

class WinIdWatch final : public QObject
{
public:
    int changes = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WinIdChange)
            ++changes;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class tst_WebPagesOnX11 : public testsupport::X11PageRun
{
    Q_OBJECT

    QString m_pageUrl;
    QStringList m_mappedAtFirstFrame;
    bool m_sawFirstFrame = false;

private Q_SLOTS:
    void initTestCase()
    {
        X11PageRun::initTestCase();
        if (!hasClient())
            return;
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        m_pageUrl = servePage(QStringLiteral("/page.html"),
                              QStringLiteral("<html><body style=\"%1\"><p>安全保障</p></body></html>")
                                  .arg(QLatin1String(kTextStyle)));
        platform::Application::shared().afterFirstFrame([this] {
            m_sawFirstFrame = true;
            m_mappedAtFirstFrame = testsupport::openGLMapped();
        });
        QVERIFY(launch());
    }

    // Runs first, before any page.
    void firstFrameLoadsNothingOfOpenGL()
    {
        QVERIFY(m_sawFirstFrame);
        QVERIFY2(m_mappedAtFirstFrame.isEmpty(), qPrintable(m_mappedAtFirstFrame.join(QLatin1Char(' '))));
        QVERIFY(!platform::WebView::isEngineLoaded());
    }

    void pageIsDrawnOnTheScreen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a page from the web") << QStringLiteral("url");
        QTest::newRow("a page of HTML text") << QStringLiteral("html");
        QTest::newRow("a page whose own script writes its text") << QStringLiteral("scripted");
    }

    // The page's text reaches the screen in its colour, over the page's white; the window keeps the native
    // window it had, and a script of the client's own reads the page's height, as the page screens do.
    void pageIsDrawnOnTheScreen()
    {
        QFETCH(QString, kind);
        platform::Window *window = this->window();
        QVERIFY(window && window->hasDrawnFirstFrame());
        const WId before = window->winId();
        WinIdWatch watch;
        window->installEventFilter(&watch);

        platform::WebView *web = nullptr;
        if (kind == QLatin1String("url")) {
            auto page = std::make_shared<WebUrlViewController>();
            page->setTitleStr(QStringLiteral("活动"));
            page->setWebViewStr(m_pageUrl);
            web = push(page)->webView();
        } else {
            // A plain screen holding a web view where a page screen has its own.
            auto *screen = push(std::make_shared<testsupport::HostScreen>(QStringLiteral("页面")));
            web = new platform::WebView;
            platform::setFrame(web, QRectF(0, 64, 320, 504));
            platform::addSubview(screen->view(), web);
        }
        QVERIFY(web);
        QSignalSpy finished(web, &platform::WebView::didFinishLoad);
        if (kind == QLatin1String("html")) {
            web->loadHTMLString(
                QStringLiteral("<body style=\"%1\"><p>安全保障</p></body>").arg(QLatin1String(kTextStyle)));
        } else if (kind == QLatin1String("scripted")) {
            web->loadScriptedHTMLString(
                QStringLiteral(
                    "<body style=\"%1\"><p id=\"t\"></p>"
                    "<script>document.getElementById('t').textContent = '请输入密码';</script></body>")
                    .arg(QLatin1String(kTextStyle)));
        }
        QVERIFY(UiDriver::waitFor([&] { return finished.count() > 0; }, 30000));

        const QRect area = web->geometry().translated(web->parentWidget()->mapTo(window, QPoint(0, 0)));
        QImage shown;
        const bool drawn = UiDriver::waitFor(
            [&] {
                shown = onScreen();
                return redPixels(shown, area) > 300;
            },
            20000);
        const QString picture = QDir(testsupport::dataDir()).filePath(QStringLiteral("x11-%1.png").arg(kind));
        shown.save(picture);
        QVERIFY2(drawn, qPrintable(QStringLiteral("no text on the screen: %1").arg(picture)));
        // The page is white where it has no text, not a blank or black frame.
        QCOMPARE(QColor(shown.pixel(area.left() + 10, area.bottom() - 10)), QColor(Qt::white));

        QVariant height;
        bool measured = false;
        web->evaluateJavaScript(QStringLiteral("document.body.scrollHeight"), [&](const QVariant &value) {
            height = value;
            measured = true;
        });
        QVERIFY(UiDriver::waitFor([&] { return measured; }, 20000));
        QVERIFY(height.toInt() > 40);

        window->removeEventFilter(&watch);
        QCOMPARE(watch.changes, 0);
        QCOMPARE(window->winId(), before);
        const QStringList mapped = testsupport::openGLMapped();
        QVERIFY2(mapped.isEmpty(), qPrintable(mapped.join(QLatin1Char(' '))));
    }
};

QELUX_X11_TEST_MAIN(tst_WebPagesOnX11)

#include "tst_WebPagesOnX11.moc"
