// Draws the platform's and the shared views' looks at every phone size into the gallery folder
// ($QELUX_GALLERY_DIR, else screens/ beside the program). Run by scripts/gallery; each function saves
// pictures and fails only when one cannot be written.
#include "support/DeviceRows.h"
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "ui/common/ScrollViewRefresh.h"

#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QDir>
#include <QLabel>

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using testsupport::UiDriver;

namespace {

// Rows of products, in the given sections.
class Rows final : public platform::TableViewDataSource
{
public:
    // One entry per section, each giving that section's row count; {3, 2} makes two sections of
    // three and two rows.
    std::vector<int> rows;

    int numberOfSections(TableView *) override { return int(rows.size()); }
    int numberOfRowsInSection(TableView *, int section) override { return rows[size_t(section)]; }
    // Reuses a cell queued under "row" when the table hands one back, else makes a Value1 cell.
    // The title shows the section as given and the row counted from 1, so section 1, row 0 reads
    // "产品 1-1". The detail is the same for every row.
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell)
            cell = new TableViewCell(platform::TableViewCellStyle::Value1, QStringLiteral("row"));
        cell->textLabel()->setText(
            QStringLiteral("产品 %1-%2").arg(indexPath.section).arg(indexPath.row + 1));
        cell->detailTextLabel()->setText(QStringLiteral("年化 8.5%"));
        return cell;
    }
};

// A screen that shows only its title, centred in a 40-high strip 100 from the top across the main
// screen's width.
class Titled final : public platform::ViewController
{
public:
    explicit Titled(QString title) : m_title(std::move(title)) {}

protected:
    void viewDidLoad() override
    {
        auto *label = new QLabel(m_title, view());
        label->setGeometry(0, 100, int(platform::Screen::main().width()), 40);
        label->setAlignment(Qt::AlignCenter);
    }

private:
    QString m_title;
};

} // namespace

// Each test function runs once per phone size. init sets that size and opens a fresh window, the
// function draws into it and saves pictures, and cleanup lets time run out and closes the window.
class gallery_Screens : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::Window> m_window;
    // The data source behind every table a function makes. The tables hold its address, and init
    // resets it to no sections before each function.
    Rows m_rows;

    // The file is the name, a dash and the device data tag, in the gallery folder; for example
    // "table-grouped-375x667.png". Returns whether the screenshot was written.
    bool save(const QString &name)
    {
        const QString dir = testsupport::galleryFolder();
        const QString device = QString::fromLatin1(QTest::currentDataTag());
        return UiDriver::screenshot(QDir(dir).filePath(name + QLatin1Char('-') + device + ".png"),
                                    m_window.get());
    }

    // The table takes the full width and the height below a 64-high top strip. Events are
    // processed so that the table has laid out its cells before the caller reads visibleCells.
    TableView *makeTable(platform::TableViewStyle style)
    {
        auto *table = new TableView(style, m_window.get());
        const platform::Screen &screen = platform::Screen::main();
        platform::setFrame(table, QRectF(0, 64, screen.width(), screen.height() - 64));
        table->setDataSource(&m_rows);
        table->show();
        UiDriver::processEvents();
        return table;
    }

    // Each _data function fills its rows from kPhones, which gives the "device" column that init
    // fetches.
    static void devices() { testsupport::addDeviceRows(testsupport::kPhones); }

private Q_SLOTS:
    void init()
    {
        QFETCH(QString, device);
        QVERIFY(platform::Screen::main().setProfile(device));
        m_rows = Rows();
        m_window = std::make_unique<platform::Window>();
        m_window->makeKeyAndVisible();
    }

    void cleanup()
    {
        // Moves time on 3000 ms before closing the window, then puts the screen back to 320x568
        // for whatever runs next.
        UiDriver::advance(3000);
        m_window.reset();
        platform::Screen::main().setProfile(QStringLiteral("320x568"));
    }

    void groupedTable_data() { devices(); }
    void groupedTable()
    {
        m_rows.rows = {3, 2};
        TableView *table = makeTable(platform::TableViewStyle::Grouped);
        for (TableViewCell *cell : table->visibleCells())
            cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
        // Selects row 1 of section 0 without animation or scrolling, so the selected look is in
        // the picture.
        table->selectRowAtIndexPath({0, 1}, false, platform::TableViewScrollPosition::None);
        QVERIFY(save(QStringLiteral("table-grouped")));
    }

    void listMidRefresh_data() { devices(); }
    void listMidRefresh()
    {
        m_rows.rows = {30};
        TableView *table = makeTable(platform::TableViewStyle::Plain);
        // The callbacks are empty because only the look of the header and footer is drawn.
        addHeaderWithCallback(table, [] {});
        addFooterWithCallback(table, [] {});
        header(table)->setLastUpdateTime(platform::Clock::instance().currentDateTime());
        UiDriver::pullDown(table);
        // Shoots 400 ms into the refresh. The header is ended and given 1500 ms before the list's
        // end is pulled.
        UiDriver::advance(400);
        QVERIFY(save(QStringLiteral("refresh-header")));
        headerEndRefreshing(table);
        UiDriver::advance(1500);

        // A finger pulls the list's end up and lets go.
        UiDriver::pullUp(table);
        UiDriver::advance(400);
        QVERIFY(save(QStringLiteral("refresh-footer")));
        footerEndRefreshing(table);
    }

    void alertOverPushedScreen_data() { devices(); }
    void alertOverPushedScreen()
    {
        // The second screen is pushed with animation, and 1000 ms is allowed to pass before the
        // alert is shown over it.
        auto nav = std::make_shared<platform::NavigationController>(std::make_shared<Titled>("第一个页面"));
        m_window->setRootViewController(nav);
        nav->pushViewController(std::make_shared<Titled>("第二个页面"), true);
        UiDriver::advance(1000);
        platform::AlertView::create("温馨提示", "请输入正确的手机号码", {}, "确定")->show();
        UiDriver::advance(500);
        QVERIFY(save(QStringLiteral("alert-over-screen")));
        // Answers the alert with its 确定 button before cleanup closes the window; the check fails
        // if no such button can be tapped.
        QVERIFY(UiDriver::tapAlertButton("确定"));
    }
};

QELUX_TEST_MAIN(gallery_Screens)
#include "gallery_Screens.moc"
