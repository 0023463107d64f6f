// The mouse and the keys as a person uses them on any screen: one click, one action, even when it is the
// first half of a double-click; nothing reaches the screens of a running slide, a screen on its way out or
// what the progress indicator holds; labels never keep a click from their row; a table given an empty footer
// ends at its last row. A field takes what its keyboard on the phone types, keys and pastes alike.
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/InputRules.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using testsupport::UiDriver;

namespace {

// A screen with a button and a short list; both push another such screen.
class Pusher final : public platform::ViewController,
                     public platform::TableViewDataSource,
                     public platform::TableViewDelegate
{
public:
    QPushButton *button = nullptr;
    QLineEdit *field = nullptr;
    TableView *table = nullptr;
    int clicks = 0;
    int selections = 0;
    bool animated = true;
    QString richText = QStringLiteral("<span style=\"font-size:25px; color:#ec300c\">8.5</span> %");

protected:
    void viewDidLoad() override
    {
        button = new QPushButton(QStringLiteral("下一页"), view());
        platform::setFrame(button, QRectF(20, 70, 280, 40));
        field = new QLineEdit(view());
        platform::setFrame(field, QRectF(20, 120, 280, 30));
        QObject::connect(button, &QPushButton::clicked, view(), [this] {
            ++clicks;
            push();
        });
        table = new TableView(platform::TableViewStyle::Plain, view());
        platform::setFrame(table, QRectF(0, 160, 320, 300));
        table->setDataSource(this);
        table->setDelegate(this);
        table->show();
    }

    int numberOfRowsInSection(TableView *, int) override { return 3; }
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        auto *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell) {
            cell = new TableViewCell(platform::TableViewCellStyle::Default, QStringLiteral("row"));
            auto *figure = new QLabel(cell->contentView());
            figure->setObjectName(QStringLiteral("figure"));
            platform::setFrame(figure, QRectF(100, 0, 120, 60));
        }
        cell->textLabel()->setText(QStringLiteral("第%1行").arg(indexPath.row));
        cell->findChild<QLabel *>(QStringLiteral("figure"))->setText(richText);
        return cell;
    }
    qreal heightForRowAtIndexPath(TableView *, const IndexPath &) override { return 60; }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &) override
    {
        ++selections;
        push();
    }

private:
    void push()
    {
        if (platform::NavigationController *nav = navigationController())
            nav->pushViewController(std::make_shared<Pusher>(), animated);
    }
};

// A form presented over the screens: a field, a row field whose Return closes the keyboard, and the main
// button that Return presses.
class Form final : public platform::ViewController
{
public:
    QLineEdit *field = nullptr;
    QLineEdit *row = nullptr;
    QPushButton *send = nullptr;
    int sent = 0;

protected:
    void viewDidLoad() override
    {
        field = new QLineEdit(view());
        platform::setFrame(field, QRectF(20, 100, 280, 30));
        row = new QLineEdit(view());
        platform::setFrame(row, QRectF(20, 140, 280, 30));
        platform::setReturnAction(row, [this] { row->clearFocus(); });
        send = new QPushButton(QStringLiteral("发送"), view());
        platform::setFrame(send, QRectF(20, 200, 280, 40));
        QObject::connect(send, &QPushButton::clicked, view(), [this] { ++sent; });
        platform::setReturnButton(view(), send);
    }
};

} // namespace

class tst_InputRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::Window> m_window;
    std::shared_ptr<platform::NavigationController> m_nav;
    std::shared_ptr<Pusher> m_root;

    int depth() const { return int(m_nav->viewControllers().size()); }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<platform::Window>();
        m_window->makeKeyAndVisible();
        m_root = std::make_shared<Pusher>();
        m_nav = std::make_shared<platform::NavigationController>(m_root);
        m_window->setRootViewController(m_nav);
        UiDriver::processEvents();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup()
    {
        UiDriver::advance(2000);
        m_nav.reset();
        m_root.reset();
        m_window.reset();
    }

    void aDoubleClickPushesOnce_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("button") << "button";
        QTest::newRow("row") << "row";
        QTest::newRow("rich-text figure on a row") << "figure";
    }

    void aDoubleClickPushesOnce()
    {
        QFETCH(QString, what);
        QWidget *target = what == QLatin1String("button") ? static_cast<QWidget *>(m_root->button)
                          : what == QLatin1String("row")
                              ? static_cast<QWidget *>(m_root->table->cellForRowAtIndexPath({0, 1}))
                              : UiDriver::drawnRows(m_root->table).at(1)->findChild<QLabel *>("figure");
        QVERIFY(UiDriver::doubleClick(target));
        UiDriver::advance(1000);
        QCOMPARE(depth(), 2);
        QCOMPARE(m_root->clicks + m_root->selections, 1);
        // The screen that came is whole and takes clicks as usual.
        auto *second = static_cast<Pusher *>(m_nav->topViewController());
        QVERIFY(UiDriver::tap(second->button));
        UiDriver::advance(1000);
        QCOMPARE(depth(), 3);
    }

    // The next screen comes at once and has a button where the click was: the second click of the
    // double-click was not meant for it.
    void aDoubleClickActsOnceWhenTheScreenComesAtOnce()
    {
        m_root->animated = false;
        QVERIFY(UiDriver::doubleClick(m_root->button));
        UiDriver::advance(1000);
        QCOMPARE(depth(), 2);
        QCOMPARE(m_root->clicks, 1);
        QCOMPARE(static_cast<Pusher *>(m_nav->topViewController())->clicks, 0);
        // Two clicks a moment apart are two clicks.
        QVERIFY(UiDriver::tap(static_cast<Pusher *>(m_nav->topViewController())->button));
        QCOMPARE(depth(), 3);
    }

    void nothingReachesTheScreensOfASlide()
    {
        QVERIFY(UiDriver::tap(m_root->button));
        QVERIFY(m_nav->isTransitioning());
        UiDriver::advance(100);
        auto *second = static_cast<Pusher *>(m_nav->topViewController());
        // Both screens are drawn in part: the one going and the one coming.
        const QRect going = UiDriver::shownRect(m_root->button);
        const QRect coming = UiDriver::shownRect(second->button);
        QVERIFY(!going.isEmpty() && !coming.isEmpty());
        UiDriver::clickAt(QPoint(going.left() + 5, going.center().y()));
        UiDriver::clickAt(coming.center());
        const QRect list = UiDriver::shownRect(m_root->table);
        UiDriver::wheel(m_root->table, m_root->table->mapFrom(m_window.get(), list.topLeft() + QPoint(5, 5)),
                        -3);
        m_root->field->setFocus();
        QTest::keyClick(m_window->windowHandle(), '1');
        QTest::keyClick(m_window->windowHandle(), '2');
        UiDriver::processEvents();
        QCOMPARE(m_root->clicks, 1);
        QCOMPARE(second->clicks, 0);
        QCOMPARE(m_root->table->contentOffset(), QPointF(0, 0));
        QCOMPARE(m_root->field->text(), QString());
        UiDriver::advance(1000);
        QCOMPARE(depth(), 2);
        // Once the slide is over the new screen hears clicks again.
        QVERIFY(UiDriver::tap(second->button));
        UiDriver::advance(1000);
        QCOMPARE(second->clicks, 1);
    }

    void aSecondPushDuringASlideIsIgnored()
    {
        auto first = std::make_shared<Pusher>();
        m_nav->pushViewController(first, true);
        m_nav->pushViewController(std::make_shared<Pusher>(), true);
        UiDriver::advance(1000);
        QCOMPARE(depth(), 2);
        QCOMPARE(m_nav->topViewController(), first.get());
    }

    void everyPointOfARowSelectsIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("point");
        const QString rich = QStringLiteral("<b>8.5</b> %");
        QTest::newRow("plain title") << QStringLiteral("8.5 %") << QPoint(20, 30);
        QTest::newRow("rich figure") << rich << QPoint(140, 30);
        QTest::newRow("rich figure, its edge") << rich << QPoint(219, 59);
        QTest::newRow("plain figure") << QStringLiteral("8.5 %") << QPoint(140, 30);
    }

    void everyPointOfARowSelectsIt()
    {
        QFETCH(QString, text);
        QFETCH(QPoint, point);
        m_root->richText = text;
        m_root->table->reloadData();
        UiDriver::processEvents();
        TableViewCell *row = UiDriver::drawnRows(m_root->table).at(2);
        QVERIFY(UiDriver::tap(row, point));
        UiDriver::advance(1000);
        QCOMPARE(m_root->selections, 1);
        QCOMPARE(depth(), 2);
    }

    void aDragThatNoListFollowsSelectsNothing_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("sideways over a row") << QPoint(20, 30) << QPoint(200, 30);
        QTest::newRow("sideways over a rich figure") << QPoint(110, 30) << QPoint(210, 35);
    }

    void aDragThatNoListFollowsSelectsNothing()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        TableViewCell *row = UiDriver::drawnRows(m_root->table).at(1);
        UiDriver::drag(row, from, to);
        UiDriver::advance(1000);
        QCOMPARE(m_root->selections, 0);
        QCOMPARE(depth(), 1);
    }

    void aLabelWithALinkKeepsItsClick()
    {
        auto *label = new QLabel(QStringLiteral("<a href=\"x\">协议</a>"), m_root->view());
        platform::setFrame(label, QRectF(20, 20, 100, 30));
        label->show();
        QSignalSpy links(label, &QLabel::linkActivated);
        UiDriver::tap(label, QPoint(10, 15));
        QCOMPARE(links.count(), 1);
    }

    void anEmptyFooterEndsTheListAtItsLastRow()
    {
        TableView *table = m_root->table;
        table->setTableFooterView(new QWidget());
        table->reloadData();
        QCOMPARE(table->contentSize().height(), 3 * 60.0);
        // The list fits: turning the wheel toward its end leaves the last row where it is.
        UiDriver::wheel(table, QPoint(100, 100), -10);
        UiDriver::advance(2000);
        const QList<TableViewCell *> rows = UiDriver::drawnRows(table);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(UiDriver::shownRect(rows.last()).bottom() + 1, UiDriver::shownRect(table).top() + 3 * 60);
    }

    // What typing the text key by key leaves of it, for each keyboard: a paste puts in the same.
    void typeableText_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pointTaken");
        QTest::addColumn<QString>("kept");
        const int any = int(platform::FieldKeys::Any);
        const int digits = int(platform::FieldKeys::Digits);
        const int decimal = int(platform::FieldKeys::Decimal);
        QTest::newRow("number pad, a phone as written")
            << digits << "+86 138-0013-8000" << false << "8613800138000";
        QTest::newRow("number pad, full-width digits") << digits << "１３８" << false << "";
        QTest::newRow("number pad, a code in a message")
            << digits << "验证码：123 4567" << false << "1234567";
        QTest::newRow("decimal pad, an amount as written") << decimal << "¥1,000.505" << false << "1000.505";
        QTest::newRow("decimal pad, two points") << decimal << "1.2.3" << false << "1.23";
        QTest::newRow("decimal pad, a point already in the field") << decimal << "2.5" << true << "25";
        QTest::newRow("default keyboard, lines and tabs") << any << "ab\tc\r\nd 中" << false << "abcd 中";
        QTest::newRow("default keyboard, an emoji") << any << "a\U0001F600b" << false << "a\U0001F600b";
    }

    void typeableText()
    {
        QFETCH(int, keys);
        QFETCH(QString, text);
        QFETCH(bool, pointTaken);
        QTEST(platform::typeableText(platform::FieldKeys(keys), text, pointTaken), "kept");
    }

    // Return in a field with an action of its own runs it and presses no button; elsewhere in the form
    // Return presses the form's main button.
    void aFieldsOwnReturnComesBeforeItsForm()
    {
        auto form = std::make_shared<Form>();
        m_root->presentViewController(form, false);
        UiDriver::processEvents();
        QVERIFY(UiDriver::tap(form->row));
        QVERIFY(form->row->hasFocus());
        UiDriver::pressEnter();
        QVERIFY(!form->row->hasFocus());
        QCOMPARE(form->sent, 0);
        QVERIFY(UiDriver::tap(form->field));
        UiDriver::pressEnter();
        QCOMPARE(form->sent, 1);
        form->dismissViewController(false);
    }

    // A presented screen sliding away takes no more keys or clicks: its button was pressed already.
    void aScreenOnItsWayOutTakesNothing()
    {
        auto form = std::make_shared<Form>();
        m_root->presentViewController(form, false);
        UiDriver::processEvents();
        QVERIFY(UiDriver::tap(form->field));
        UiDriver::typeKeys(QStringLiteral("12"));
        form->dismissViewController(true);
        UiDriver::advance(100);
        QVERIFY(!UiDriver::shownRect(form->send).isEmpty());
        // The field gave up the keys as the screen began to go; Return with none focused.
        m_window->setFocus();
        UiDriver::pressEnter();
        UiDriver::clickAt(UiDriver::shownRect(form->send).center());
        form->field->setFocus();
        UiDriver::typeKeys(QStringLiteral("3"));
        QCOMPARE(form->sent, 0);
        QCOMPARE(form->field->text(), QStringLiteral("12"));
        UiDriver::advance(1000);
        // The screen beneath takes them again.
        QVERIFY(UiDriver::tap(m_root->field));
        UiDriver::typeKeys(QStringLiteral("4"));
        QCOMPARE(m_root->field->text(), QStringLiteral("4"));
    }

    // While the progress indicator holds every touch, keys edit nothing and Return presses nothing.
    void theBlockingIndicatorHoldsTheKeys()
    {
        platform::setReturnButton(m_root->view(), m_root->button);
        QVERIFY(UiDriver::tap(m_root->field));
        UiDriver::typeKeys(QStringLiteral("1"));
        m_window->showProgress(true);
        UiDriver::typeKeys(QStringLiteral("23"));
        UiDriver::pressKey(Qt::Key_Backspace);
        UiDriver::pressEnter();
        QCOMPARE(m_root->field->text(), QStringLiteral("1"));
        QCOMPARE(m_root->clicks, 0);
        m_window->hideProgress();
        UiDriver::typeKeys(QStringLiteral("2"));
        QCOMPARE(m_root->field->text(), QStringLiteral("12"));
        // A progress indicator that leaves the touches alone leaves the keys too.
        m_window->showProgress(false);
        UiDriver::typeKeys(QStringLiteral("3"));
        QCOMPARE(m_root->field->text(), QStringLiteral("123"));
        m_window->hideProgress();
    }
};

QELUX_TEST_MAIN(tst_InputRules)
#include "tst_InputRules.moc"
