/*
 * Tests the platform TableView against a data source that is also its delegate. Each test first
 * reshapes the Rows fields (rows per section, a height function, a header height), then calls
 * makeTable to build a 320x400 table in a fresh window. It then scrolls, taps, drags or reloads,
 * and checks cell reuse, row geometry, pinned headers and selection callbacks. init resets Rows
 * and the window before every test. checkVisibleCells is the shared check that the visible cells
 * match the layout after each move.
 */
#include "support/TestMain.h"
#include "support/UiDriver.h"

#include "platform/TableView.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QLabel>

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using testsupport::UiDriver;

// Lets QTest::addColumn and QFETCH carry a TableViewStyle in data-driven rows.
Q_DECLARE_METATYPE(platform::TableViewStyle)

namespace {

// Gives "section-row" text, e.g. {0, 4} gives "0-4", so a cell's label tells which row it was last
// filled for.
QString nameOf(const IndexPath &indexPath)
{
    return QStringLiteral("%1-%2").arg(indexPath.section).arg(indexPath.row);
}

// A screen's table: sections of numbered rows, reusing one kind of cell.
class Rows final : public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    // Holds the row count of each section; the brace form makes one section of 1000 rows, not 1000
    // sections.
    std::vector<int> rows{1000};
    // When empty, rows report -1 and the tests then expect 44-point rows.
    std::function<qreal(const IndexPath &)> height;
    // A value of -1 or 0 also stops viewForHeaderInSection from making header views.
    qreal headerHeight = -1;
    // Counts only the cells built after a dequeue miss, so comparing it with cellCount shows
    // whether cells are being reused.
    int made = 0;
    QList<IndexPath> selected;
    QList<IndexPath> deselected;

    int numberOfSections(TableView *) override { return int(rows.size()); }
    int numberOfRowsInSection(TableView *, int section) override { return rows[size_t(section)]; }
    // Asks the table for a spare "row" cell first and builds one only when none is free; either
    // way it relabels the cell for this index path.
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell) {
            cell = new TableViewCell(platform::TableViewCellStyle::Value1, QStringLiteral("row"));
            ++made;
        }
        cell->textLabel()->setText(nameOf(indexPath));
        cell->detailTextLabel()->setText(QStringLiteral("详情"));
        return cell;
    }
    qreal heightForRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        return height ? height(indexPath) : -1;
    }
    qreal heightForHeaderInSection(TableView *, int) override { return headerHeight; }
    QWidget *viewForHeaderInSection(TableView *, int section) override
    {
        if (headerHeight <= 0)
            return nullptr;
        auto *label = new QLabel(QStringLiteral("第%1组").arg(section));
        // The header's object name lets tests find it with UiDriver::findByName.
        label->setObjectName(QStringLiteral("header%1").arg(section));
        platform::setBackgroundColor(label, QColor(230, 230, 230));
        return label;
    }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath) override { selected << indexPath; }
    void didDeselectRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        deselected << indexPath;
    }
};

} // namespace

class tst_TableView : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::Window> m_window;
    // Replaced wholesale in init; the table keeps a pointer to it as both data source and
    // delegate.
    Rows m_rows;
    TableView *m_table = nullptr;

    // Places the table 64 points down and 400 points tall, then processes events so the first
    // layout has run before any check.
    void makeTable(platform::TableViewStyle style = platform::TableViewStyle::Plain)
    {
        m_table = new TableView(style, m_window.get());
        platform::setFrame(m_table, QRectF(0, 64, 320, 400));
        m_table->setDataSource(&m_rows);
        m_table->setDelegate(&m_rows);
        m_table->show();
        UiDriver::processEvents();
    }

    // Every visible cell shows its own row, at its row's place.
    void checkVisibleCells()
    {
        const QList<IndexPath> paths = m_table->indexPathsForVisibleRows();
        QVERIFY(!paths.isEmpty());
        for (const IndexPath &path : paths) {
            TableViewCell *cell = m_table->cellForRowAtIndexPath(path);
            QCOMPARE(cell->textLabel()->text(), nameOf(path));
            // The row rect is rounded with toRect because the cell frame is compared in whole
            // pixels.
            QCOMPARE(platform::frame(cell), m_table->rectForRowAtIndexPath(path).toRect());
            QVERIFY(cell->isVisible());
        }
        // No row on screen is missing above the first.
        const IndexPath first = paths.first();
        // The row just above the first visible one must end at or above the content offset;
        // otherwise a row on screen would have no cell.
        if (first.row > 0)
            QVERIFY(m_table->rectForRowAtIndexPath({first.section, first.row - 1}).bottom() <=
                    m_table->contentOffset().y());
    }

private Q_SLOTS:
    void init()
    {
        // Also clears made and the recorded selections, so counts never carry over between tests.
        m_rows = Rows();
        m_window = std::make_unique<platform::Window>();
        m_window->makeKeyAndVisible();
    }

    void cleanup()
    {
        // Lets pending scrolling and animations run out before the window and the table inside it
        // go away; m_table is only cleared.
        UiDriver::advance(2000);
        m_window.reset();
        m_table = nullptr;
    }

    void onlyTheVisibleRowsHaveCells()
    {
        makeTable();
        // 1000 rows at 44 points each give a content height of 44000.
        QCOMPARE(m_table->contentSize(), QSizeF(320, 1000 * 44));
        // 400 / 44 ≈ 9.1, so at offset 0 rows 0 to 9 are on screen, with row 9 cut off at 396 to
        // 440.
        QCOMPARE(m_table->visibleCells().size(), 10);
        checkVisibleCells();

        for (qreal y = 0; y <= m_table->maximumContentOffset().y(); y += 40) {
            m_table->setContentOffset(QPointF(0, y));
            // A 400-point viewport that is not aligned to 44 can cut rows at both ends, e.g. an
            // offset of 43 shows rows 0 to 10, so 11 is the most.
            QVERIFY(m_table->visibleCells().size() <= 11);
        }
        checkVisibleCells();
        QCOMPARE(m_table->indexPathsForVisibleRows().last(), (IndexPath{0, 999}));
        // Allows at most one cell beyond the 11 visible ones; the message prints the actual count
        // on failure.
        QVERIFY2(m_table->cellCount() <= 12, qPrintable(QString::number(m_table->cellCount())));
        QCOMPARE(m_rows.made, m_table->cellCount());

        // Dragging through the list by hand reuses them as well.
        UiDriver::drag(m_table, QPoint(160, 50), QPoint(160, 350), 6, 16);
        // Gives the drag's momentum time to settle before the layout is checked.
        UiDriver::advance(3000);
        checkVisibleCells();
        QVERIFY(m_table->cellCount() <= 12);
    }

    void rowsOfDifferentHeights()
    {
        m_rows.rows = {30};
        // Heights cycle 30, 50, 70, so each group of three rows spans 150.
        m_rows.height = [](const IndexPath &p) { return 30.0 + (p.row % 3) * 20; };
        makeTable();
        QCOMPARE(m_table->contentSize().height(), 10 * (30.0 + 50 + 70));
        // Row 4 starts after one full cycle (150) and row 3 (30), at 180; 4 % 3 = 1 gives it
        // height 50.
        QCOMPARE(m_table->rectForRowAtIndexPath({0, 4}), QRectF(0, 150 + 30, 320, 50));
        QCOMPARE(m_table->indexPathForRowAtPoint(QPointF(10, 179)), (IndexPath{0, 3}));
        // Row 3 covers 150 to 180 half-open, so 179 falls in row 3 and 180 in row 4.
        QCOMPARE(m_table->indexPathForRowAtPoint(QPointF(10, 180)), (IndexPath{0, 4}));
        // 1500 is the content height itself, one point past the last row.
        QVERIFY(!m_table->indexPathForRowAtPoint(QPointF(10, 1500)).isValid());
        m_table->scrollToRowAtIndexPath({0, 20}, platform::TableViewScrollPosition::Top, false);
        // Rows 0 to 17 make six cycles (900), then row 18 (30) and row 19 (50) put row 20's top at
        // 980.
        QCOMPARE(m_table->contentOffset().y(), 6 * 150.0 + 30 + 50);
        checkVisibleCells();
    }

    void sectionHeadersPinOnlyInPlainTables_data()
    {
        QTest::addColumn<platform::TableViewStyle>("style");
        QTest::addColumn<qreal>("pinnedY");
        QTest::addColumn<qreal>("pushedY");
        // Section 1 starts at 470 (30 + 10 rows of 44) and ends at 940.
        QTest::newRow("plain") << platform::TableViewStyle::Plain << 500.0 << 910.0;
        QTest::newRow("grouped") << platform::TableViewStyle::Grouped << 470.0 << 470.0;
    }

    void sectionHeadersPinOnlyInPlainTables()
    {
        QFETCH(platform::TableViewStyle, style);
        QFETCH(qreal, pinnedY);
        QFETCH(qreal, pushedY);
        m_rows.rows = {10, 10, 10};
        m_rows.headerHeight = 30;
        makeTable(style);
        // Grouped tables are expected to add 18 points between sections, shifting section 1 and
        // every offset used below.
        const qreal footers = style == platform::TableViewStyle::Grouped ? 18 : 0;
        QCOMPARE(m_table->rectForSection(1).top(), 470.0 + footers);
        m_table->setContentOffset(QPointF(0, 500 + footers));
        QWidget *header = UiDriver::findByName(QStringLiteral("header1"), m_table);
        QVERIFY(header);
        QCOMPARE(platform::frame(header).top(), pinnedY + footers);
        QCOMPARE(platform::frame(header).height(), 30.0);
        // Near the end of its section the next section pushes it up.
        m_table->setContentOffset(QPointF(0, 930 + footers));
        QCOMPARE(platform::frame(header).top(), pushedY + footers);
        // Headers live only while their section is on screen.
        m_table->setContentOffset(QPointF(0, 0));
        // Events run before the search so that headers for sections no longer on screen can be
        // removed; section 2 starts beyond the 400-point viewport.
        UiDriver::processEvents();
        QVERIFY(!UiDriver::findByName(QStringLiteral("header2"), m_table));
    }

    void aTapSelectsARowAndADragDoesNot()
    {
        m_rows.rows = {20};
        makeTable();
        TableViewCell *third = m_table->cellForRowAtIndexPath({0, 2});
        QVERIFY(UiDriver::tap(third));
        QCOMPARE(m_rows.selected, (QList<IndexPath>{{0, 2}}));
        QVERIFY(third->isSelected());
        QCOMPARE(m_table->indexPathForSelectedRow(), (IndexPath{0, 2}));

        // With one selection allowed, tapping row 4 deselects row 2 and reports it through
        // didDeselectRowAtIndexPath.
        QVERIFY(UiDriver::tap(m_table->cellForRowAtIndexPath({0, 4})));
        QCOMPARE(m_rows.deselected, (QList<IndexPath>{{0, 2}}));
        QVERIFY(!third->isSelected());
        m_table->deselectRowAtIndexPath({0, 4}, true);
        QVERIFY(!m_table->indexPathForSelectedRow().isValid());
        QVERIFY(!m_table->cellForRowAtIndexPath({0, 4})->isSelected());

        m_rows.selected.clear();
        // The 100-point move over five steps must be taken as a scroll, so no row ends up selected
        // or highlighted.
        UiDriver::drag(m_table, QPoint(160, 200), QPoint(160, 100), 5, 100);
        UiDriver::advance(2000);
        QVERIFY(m_rows.selected.isEmpty());
        for (TableViewCell *cell : m_table->visibleCells())
            QVERIFY(!cell->isHighlighted() && !cell->isSelected());
    }

    void reloadingFewerRowsKeepsTheListInRange()
    {
        makeTable();
        m_table->scrollToRowAtIndexPath({0, 999}, platform::TableViewScrollPosition::Bottom, false);
        m_table->selectRowAtIndexPath({0, 995}, false, platform::TableViewScrollPosition::None);
        // Five rows (220 points) fit inside the viewport, so the offset is expected to snap to 0,
        // and row 995 no longer exists, so the selection is dropped.
        m_rows.rows = {5};
        m_table->reloadData();
        QCOMPARE(m_table->contentOffset().y(), 0.0);
        QCOMPARE(m_table->visibleCells().size(), 5);
        QVERIFY(!m_table->indexPathForSelectedRow().isValid());
        checkVisibleCells();

        // An empty vector means zero sections, not one empty section.
        m_rows.rows = {};
        m_table->reloadData();
        QVERIFY(m_table->visibleCells().isEmpty());
        QCOMPARE(m_table->numberOfSections(), 0);
    }

    void headerAndFooterViewsFrameTheRows()
    {
        m_rows.rows = {3};
        makeTable();
        auto *header = new QLabel(QStringLiteral("头部"));
        header->resize(100, 60);
        auto *footer = new QLabel(QStringLiteral("尾部"));
        footer->resize(100, 40);
        m_table->setTableHeaderView(header);
        m_table->setTableFooterView(footer);
        // The header is stretched to the table's 320-point width but keeps its own 60-point
        // height; the rows and the footer (60 + 132 = 192) stack below it.
        QCOMPARE(platform::frame(header), QRectF(0, 0, 320, 60));
        QCOMPARE(m_table->rectForRowAtIndexPath({0, 0}).top(), 60.0);
        QCOMPARE(platform::frame(footer), QRectF(0, 60 + 3 * 44, 320, 40));
        QCOMPARE(m_table->contentSize().height(), 60.0 + 3 * 44 + 40);
        checkVisibleCells();
    }

    // A cell's labels show what they are given as it stands: markup in a row's text is not drawn.
    void aCellShowsItsTextsAsTheyStand()
    {
        // A standalone cell, with no table or data source, is enough to test how the labels
        // display text.
        TableViewCell cell(platform::TableViewCellStyle::Value1, QStringLiteral("row"));
        cell.textLabel()->setText(QStringLiteral("<b>名称</b>"));
        cell.detailTextLabel()->setText(QStringLiteral("<img>详情"));
        QCOMPARE(UiDriver::shownText(cell.textLabel()), QStringLiteral("<b>名称</b>"));
        QCOMPARE(UiDriver::shownText(cell.detailTextLabel()), QStringLiteral("<img>详情"));
    }
};

QELUX_TEST_MAIN(tst_TableView)
#include "tst_TableView.moc"
