// What is laid over a screen holds the keyboard: keys typed while an alert, an action sheet, a dialog or a
// presented screen is up reach nothing beneath it, Tab cycles inside it, and the focus comes back when it
// goes. Return and Escape answer what is on top. One screen is presented at a time.
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>

using testsupport::UiDriver;

namespace {

QLineEdit *addField(QWidget *parent, double y, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    platform::setFrame(field, QRectF(20, y, 280, 40));
    field->show();
    return field;
}

QPushButton *addButton(QWidget *parent, double y, const QString &title)
{
    auto *button = new QPushButton(title, parent);
    platform::setFrame(button, QRectF(20, y, 280, 40));
    button->show();
    return button;
}

// A form: two fields and its main button, which Return presses.
class Form final : public platform::ViewController
{
public:
    QPointer<QLineEdit> phone;
    QPointer<QLineEdit> code;
    int submits = 0;

protected:
    void viewDidLoad() override
    {
        phone = addField(view(), 100, QStringLiteral("phone"));
        code = addField(view(), 160, QStringLiteral("code"));
        QPushButton *submit = addButton(view(), 220, QStringLiteral("提交"));
        QObject::connect(submit, &QPushButton::clicked, submit, [this] { ++submits; });
        platform::setReturnButton(view(), submit);
    }
};

// A screen presented over the form: a field, and "取消", which Escape presses and which dismisses it.
class Sheet : public platform::ViewController
{
public:
    QPointer<QLineEdit> field;
    int sends = 0;

protected:
    void viewDidLoad() override
    {
        field = addField(view(), 100, QStringLiteral("sheetField"));
        QPushButton *send = addButton(view(), 160, QStringLiteral("发送"));
        QPushButton *cancel = addButton(view(), 220, QStringLiteral("取消"));
        QObject::connect(send, &QPushButton::clicked, send, [this] { ++sends; });
        QObject::connect(cancel, &QPushButton::clicked, cancel, [this] { dismissViewController(false); });
        platform::setReturnButton(view(), send);
        platform::setEscapeButton(view(), cancel);
    }
};

class OtherSheet final : public Sheet
{
};

} // namespace

class tst_DialogKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::Window> m_window;
    std::shared_ptr<platform::NavigationController> m_nav;
    std::shared_ptr<Form> m_form;
    // The dialog of the "dialog" rows: a box laid over the form with a field, "确定" and "取消".
    QPointer<QWidget> m_dialog;
    int m_dialogConfirms = 0;

    QWidget *openDialog(bool withField)
    {
        auto *dialog = new QWidget(m_form->view());
        platform::setFrame(dialog, platform::bounds(m_form->view()));
        platform::setBackgroundColor(dialog, QColor(0, 0, 0, 100));
        QPushButton *confirm = addButton(dialog, 300, QStringLiteral("确定"));
        QPushButton *cancel = addButton(dialog, 350, QStringLiteral("取消"));
        if (withField)
            addField(dialog, 250, QStringLiteral("dialogField"));
        else
            for (QPushButton *button : {confirm, cancel})
                button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(confirm, &QPushButton::clicked, dialog, [this] { ++m_dialogConfirms; });
        // Taken off the form and let go, as a screen's own dialog is: nothing else holds it.
        QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] {
            platform::removeFromSuperview(dialog);
            dialog->deleteLater();
        });
        platform::setDialogButtons(dialog, confirm, cancel);
        dialog->show();
        m_dialog = dialog;
        return dialog;
    }

    // Opens one kind of overlay over the form; what holds the keyboard then.
    QWidget *openOverlay(const QString &kind)
    {
        if (kind == QLatin1String("alert")) {
            platform::AlertView::create(QStringLiteral("温馨提示"), QStringLiteral("密码不能为空"), {},
                                        QStringLiteral("取消"), {QStringLiteral("确定")})
                ->show();
            return UiDriver::alert()->widget();
        }
        if (kind == QLatin1String("action sheet")) {
            platform::ActionSheet::create(QString(), {}, QStringLiteral("取消"), QString(),
                                          {QStringLiteral("相册"), QStringLiteral("拍照")})
                ->show();
            return UiDriver::actionSheet()->widget();
        }
        if (kind == QLatin1String("dialog"))
            return openDialog(true);
        if (kind == QLatin1String("dialog without fields"))
            return openDialog(false);
        auto sheet = std::make_shared<Sheet>();
        m_form->presentViewController(sheet, true);
        return sheet->view();
    }

    void closeOverlay(const QString &kind)
    {
        if (kind == QLatin1String("alert"))
            QVERIFY(UiDriver::tapAlertButton(QStringLiteral("取消")));
        else if (kind == QLatin1String("action sheet"))
            QVERIFY(UiDriver::tapSheetButton(QStringLiteral("取消")));
        else if (kind.startsWith(QLatin1String("dialog")))
            QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("取消"), m_dialog)));
        else
            QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("取消"))));
        UiDriver::advance(1000);
    }

    static bool inside(const QWidget *outer, const QWidget *inner)
    {
        return outer && inner && (outer == inner || outer->isAncestorOf(inner));
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<platform::Window>();
        m_window->makeKeyAndVisible();
        m_form = std::make_shared<Form>();
        m_nav = std::make_shared<platform::NavigationController>(m_form);
        m_window->setRootViewController(m_nav);
        m_dialogConfirms = 0;
        UiDriver::processEvents();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup()
    {
        UiDriver::advance(1000);
        m_nav.reset();
        m_form.reset();
        m_window.reset();
        UiDriver::processEvents();
    }

    void keysStayWithWhatIsOnTop_data()
    {
        QTest::addColumn<QString>("kind");
        // How many widgets inside it Tab moves between.
        QTest::addColumn<int>("stops");
        QTest::newRow("alert") << QStringLiteral("alert") << 2;
        QTest::newRow("action sheet") << QStringLiteral("action sheet") << 3;
        QTest::newRow("dialog") << QStringLiteral("dialog") << 3;
        QTest::newRow("dialog without fields") << QStringLiteral("dialog without fields") << 0;
        QTest::newRow("presented screen") << QStringLiteral("presented screen") << 3;
    }

    void keysStayWithWhatIsOnTop()
    {
        QFETCH(QString, kind);
        QFETCH(int, stops);
        QVERIFY(UiDriver::tap(m_form->phone));
        UiDriver::typeKeys(QStringLiteral("138"));
        QCOMPARE(m_form->phone->text(), QStringLiteral("138"));

        QPointer<QWidget> overlay = openOverlay(kind);
        UiDriver::advance(1000);
        QVERIFY(overlay);
        QCOMPARE(m_window->keyboardOwner(), overlay.data());
        UiDriver::typeKeys(QStringLiteral("00138"));
        QCOMPARE(m_form->phone->text(), QStringLiteral("138"));
        QCOMPARE(m_form->code->text(), QString());
        QVERIFY(inside(overlay, UiDriver::focusWidget()));

        // Tab goes round inside, forwards and back, and never to the form beneath.
        QList<QWidget *> visited;
        for (int i = 0; i < stops + 1; ++i) {
            UiDriver::pressTab();
            QWidget *focused = UiDriver::focusWidget();
            QVERIFY2(inside(overlay, focused), qPrintable(QStringLiteral("Tab %1").arg(i)));
            visited << focused;
        }
        if (stops > 0) {
            QCOMPARE(QSet<QWidget *>(visited.begin(), visited.end()).size(), stops);
            QCOMPARE(visited.first(), visited.last());
            UiDriver::pressBacktab();
            QCOMPARE(UiDriver::focusWidget(), visited.at(stops - 1));
        } else {
            QCOMPARE(UiDriver::focusWidget(), overlay.data());
        }
        UiDriver::pressBacktab();
        QVERIFY(inside(overlay, UiDriver::focusWidget()));
        QCOMPARE(m_form->phone->text(), QStringLiteral("138"));

        closeOverlay(kind);
        QVERIFY(!m_window->keyboardOwner());
        QCOMPARE(UiDriver::focusWidget(), m_form->phone.data());
        UiDriver::typeKeys(QStringLiteral("0"));
        QCOMPARE(m_form->phone->text(), QStringLiteral("1380"));
    }

    // A field of the overlay takes what is typed once the person moves there.
    void typingInsideTheOverlayStaysThere()
    {
        QVERIFY(UiDriver::tap(m_form->phone));
        QWidget *dialog = openDialog(true);
        UiDriver::processEvents();
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("dialogField"));
        while (UiDriver::focusWidget() != field)
            UiDriver::pressTab();
        UiDriver::typeKeys(QStringLiteral("123456"));
        QCOMPARE(field->text(), QStringLiteral("123456"));
        QCOMPARE(m_form->phone->text(), QString());
    }

    // With a dialog up, what is typed goes into its first field at once, as on a desktop; a presented
    // screen, a whole screen of its own, waits for the person to pick its field.
    void typingWithAnOverlayUp_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("dialog") << QStringLiteral("dialog") << QStringLiteral("dialogField")
                                << QStringLiteral("123456");
        QTest::newRow("presented screen")
            << QStringLiteral("presented screen") << QStringLiteral("sheetField") << QString();
    }

    void typingWithAnOverlayUp()
    {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QVERIFY(UiDriver::tap(m_form->phone));
        QPointer<QWidget> overlay = openOverlay(kind);
        UiDriver::advance(1000);
        QVERIFY(overlay);
        UiDriver::typeKeys(QStringLiteral("123456"));
        auto *target = overlay->findChild<QLineEdit *>(field);
        QVERIFY(target);
        QCOMPARE(target->text(), typed);
        QCOMPARE(m_form->phone->text(), QString());
        QVERIFY(inside(overlay, UiDriver::focusWidget()));
    }

    void returnAndEscapeAnswerWhatIsOnTop_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<int>("submits");
        QTest::addColumn<int>("confirms");
        QTest::addColumn<bool>("stillUp");
        QTest::newRow("form, Return") << QString() << true << 1 << 0 << false;
        QTest::newRow("form, Escape") << QString() << false << 0 << 0 << false;
        QTest::newRow("dialog, Return") << QStringLiteral("dialog") << true << 0 << 1 << true;
        QTest::newRow("dialog, Escape") << QStringLiteral("dialog") << false << 0 << 0 << false;
        QTest::newRow("presented screen, Return")
            << QStringLiteral("presented screen") << true << 0 << 1 << true;
        QTest::newRow("presented screen, Escape")
            << QStringLiteral("presented screen") << false << 0 << 0 << false;
    }

    // Whatever the focus, Return presses the main button of what is on top and Escape its cancel; the
    // form beneath gets neither.
    void returnAndEscapeAnswerWhatIsOnTop()
    {
        QFETCH(QString, kind);
        QFETCH(bool, enter);
        QFETCH(int, submits);
        QFETCH(int, confirms);
        QFETCH(bool, stillUp);
        QVERIFY(UiDriver::tap(m_form->code));
        QPointer<QWidget> overlay = kind.isEmpty() ? nullptr : openOverlay(kind);
        UiDriver::advance(1000);
        const auto sheet = std::dynamic_pointer_cast<Sheet>(m_form->presentedViewController());
        if (enter)
            UiDriver::pressEnter();
        else
            UiDriver::pressEscape();
        UiDriver::advance(1000);
        QCOMPARE(m_form->submits, submits);
        QCOMPARE(m_dialogConfirms + (sheet ? sheet->sends : 0), confirms);
        if (!kind.isEmpty())
            QCOMPARE(m_window->keyboardOwner() != nullptr, stillUp);
        if (!stillUp)
            QCOMPARE(UiDriver::focusWidget(), m_form->code.data());
    }

    // Each overlay gives the focus back to where it was when it came: an alert over a presented screen
    // back to the screen's field, the screen back to the form's.
    void nestedOverlaysGiveTheFocusBackInTurn()
    {
        QVERIFY(UiDriver::tap(m_form->code));
        auto sheet = std::make_shared<Sheet>();
        m_form->presentViewController(sheet, true);
        UiDriver::advance(1000);
        QVERIFY(UiDriver::tap(sheet->field));
        UiDriver::typeKeys(QStringLiteral("13"));
        platform::AlertView::showPlain(QStringLiteral("温馨提示"), QStringLiteral("号码有误"),
                                       QStringLiteral("确定"));
        UiDriver::typeKeys(QStringLiteral("99"));
        QCOMPARE(sheet->field->text(), QStringLiteral("13"));
        UiDriver::pressEnter();
        QVERIFY(!UiDriver::alert());
        QCOMPARE(UiDriver::focusWidget(), sheet->field.data());
        QCOMPARE(sheet->sends, 0);
        UiDriver::pressEscape();
        UiDriver::advance(1000);
        QVERIFY(!m_form->presentedViewController());
        QCOMPARE(UiDriver::focusWidget(), m_form->code.data());
        QCOMPARE(m_form->code->text(), QString());
    }

    // One alert replaced by the next in the same tap: the focus waits for the last.
    void anAlertOpenedByAnotherKeepsTheFocusFromBefore()
    {
        QVERIFY(UiDriver::tap(m_form->phone));
        auto first =
            platform::AlertView::create(QString(), QStringLiteral("第一个"), {}, QStringLiteral("确定"));
        first->setCompletion([](int) {
            platform::AlertView::showPlain(QString(), QStringLiteral("第二个"), QStringLiteral("确定"));
        });
        first->show();
        UiDriver::pressEnter();
        QCOMPARE(UiDriver::alertMessage(), QStringLiteral("第二个"));
        QVERIFY(inside(UiDriver::alert()->widget(), UiDriver::focusWidget()));
        UiDriver::pressEnter();
        QVERIFY(!UiDriver::alert());
        QCOMPARE(UiDriver::focusWidget(), m_form->phone.data());
    }

    // A field beneath that takes the focus while covered (its screen focuses it) gets it once the overlay
    // goes, and no key before.
    void aFieldFocusedBeneathWaitsForTheOverlay()
    {
        QVERIFY(UiDriver::tap(m_form->phone));
        openDialog(true);
        UiDriver::processEvents();
        m_form->code->setFocus();
        UiDriver::processEvents();
        UiDriver::typeKeys(QStringLiteral("42"));
        QCOMPARE(m_form->code->text(), QString());
        QVERIFY(inside(m_dialog, UiDriver::focusWidget()));
        QVERIFY(UiDriver::tap(UiDriver::findByText(QStringLiteral("取消"), m_dialog)));
        UiDriver::processEvents();
        QCOMPARE(UiDriver::focusWidget(), m_form->code.data());
    }

    void aSecondPresentWhileOneSlidesInDoesNothing()
    {
        auto first = std::make_shared<Sheet>();
        auto second = std::make_shared<OtherSheet>();
        int completions = 0;
        m_form->presentViewController(first, true, [&completions] { ++completions; });
        UiDriver::advance(100);
        m_form->presentViewController(second, true, [&completions] { completions += 10; });
        UiDriver::advance(1000);
        QCOMPARE(completions, 1);
        QCOMPARE(m_form->presentedViewController(), first);
        QVERIFY(!first->presentedViewController());
        QVERIFY(!second->presentingViewController());
        QVERIFY(!second->isViewLoaded());

        // Once it is up, another kind of screen goes on top of it.
        m_form->presentViewController(second, true);
        UiDriver::advance(1000);
        QCOMPARE(first->presentedViewController(), second);
    }

    void aScreenOfAKindAlreadyPresentedIsNotPresentedAgain_data()
    {
        QTest::addColumn<bool>("inNavigation");
        QTest::newRow("screen") << false;
        QTest::newRow("screen in its navigation") << true;
    }

    void aScreenOfAKindAlreadyPresentedIsNotPresentedAgain()
    {
        QFETCH(bool, inNavigation);
        const auto wrap = [inNavigation](std::shared_ptr<platform::ViewController> screen)
            -> std::shared_ptr<platform::ViewController> {
            if (!inNavigation)
                return screen;
            return std::make_shared<platform::NavigationController>(std::move(screen));
        };
        auto first = wrap(std::make_shared<Sheet>());
        auto again = wrap(std::make_shared<Sheet>());
        m_form->presentViewController(first, false);
        UiDriver::advance(1000);
        m_form->presentViewController(again, false);
        first->presentViewController(again, false);
        UiDriver::advance(1000);
        QCOMPARE(m_form->presentedViewController(), first);
        QVERIFY(!first->presentedViewController());
        QVERIFY(!again->presentingViewController());

        // Dismissed, it can come again.
        first->dismissViewController(false);
        UiDriver::advance(1000);
        m_form->presentViewController(again, false);
        QCOMPARE(m_form->presentedViewController(), again);
    }
};

QELUX_TEST_MAIN(tst_DialogKeys)
#include "tst_DialogKeys.moc"
