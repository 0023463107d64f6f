#pragma once

#include "ScrollView.h"
#include "TableViewCell.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>

#include <compare>
#include <map>
#include <vector>

namespace platform {

struct IndexPath
{
    int section = -1;
    int row = -1;
    bool isValid() const { return section >= 0 && row >= 0; }
    auto operator<=>(const IndexPath &) const = default;
};

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };

class TableView;

// What a table shows. The screen implements what it needs; the rest has the defaults below.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView *tableView);
    virtual int numberOfRowsInSection(TableView *tableView, int section);
    // A new cell, or one from dequeueReusableCellWithIdentifier(); the table takes it. Null gives an
    // empty row.
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
    // A plain text header or footer, used when the delegate gives no view.
    virtual QString titleForHeaderInSection(TableView *tableView, int section);
    virtual QString titleForFooterInSection(TableView *tableView, int section);
};

// How a table lays out and what it tells the screen. Heights below 0 mean "the table's default".
class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;
    virtual qreal heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
    virtual qreal heightForHeaderInSection(TableView *tableView, int section);
    virtual qreal heightForFooterInSection(TableView *tableView, int section);
    // A view for the section's header or footer; the table takes it and shows it while the section is
    // on screen. A screen that keeps a pointer to it holds a QPointer.
    virtual QWidget *viewForHeaderInSection(TableView *tableView, int section);
    virtual QWidget *viewForFooterInSection(TableView *tableView, int section);
    virtual void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath);
    virtual void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
    virtual void didDeselectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
};

// A list of rows in sections on a scroll view. Only the rows on screen exist as cells; a row that scrolls
// away gives its cell back to the pool of its reuse identifier, and the data source takes it out again
// with dequeueReusableCellWithIdentifier(). Plain tables keep the header of the top section pinned to
// the top while its rows pass; grouped tables scroll headers with their rows.
class TableView : public ScrollView
{
    Q_OBJECT
public:
    explicit TableView(TableViewStyle style = TableViewStyle::Plain, QWidget *parent = nullptr);
    ~TableView() override;

    TableViewStyle style() const { return m_style; }

    // Neither is owned; a screen that goes away before its table sets them back to null.
    TableViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource *dataSource) { m_dataSource = dataSource; }
    TableViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TableViewDelegate *delegate) { m_delegate = delegate; }

    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height) { m_rowHeight = height; }
    qreal sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(qreal height) { m_sectionHeaderHeight = height; }
    qreal sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(qreal height) { m_sectionFooterHeight = height; }

    // Views above the first and below the last section, as wide as the table, as high as their frame.
    // The table takes them.
    QWidget *tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(QWidget *view);

    TableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);
    EdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const EdgeInsets &inset);

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }

    // Asks the data source and delegate again for everything and shows the rows at the present offset.
    void reloadData();
    void reloadRowsAtIndexPaths(const QList<IndexPath> &indexPaths, TableViewRowAnimation animation);
    void reloadSections(const QList<int> &sections, TableViewRowAnimation animation);

    TableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier);

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // The cell of a row on screen, else null.
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath) const;
    IndexPath indexPathForCell(const TableViewCell *cell) const;
    // A point in content coordinates.
    IndexPath indexPathForRowAtPoint(const QPointF &point) const;
    QList<TableViewCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    // In content coordinates.
    QRectF rectForRowAtIndexPath(const IndexPath &indexPath) const;
    QRectF rectForSection(int section) const;

    IndexPath indexPathForSelectedRow() const { return m_selected; }
    void selectRowAtIndexPath(const IndexPath &indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath &indexPath, bool animated);
    void scrollToRowAtIndexPath(const IndexPath &indexPath, TableViewScrollPosition position, bool animated);

    // Cells made so far, on screen or waiting in the pools.
    int cellCount() const;

protected:
    void layoutContent() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class TableViewCell;
    struct Section
    {
        qreal top = 0;
        qreal headerHeight = 0;
        qreal footerHeight = 0;
        // Tops of the rows relative to the end of the header, one more than there are rows.
        std::vector<qreal> rowTops{0};
        int rows() const { return int(rowTops.size()) - 1; }
        qreal rowsTop() const { return top + headerHeight; }
        qreal bottom() const { return rowsTop() + rowTops.back() + footerHeight; }
    };
    struct Supplement
    {
        QPointer<QWidget> view;
        bool header = true;
    };

    void computeGeometry();
    qreal headerHeightFor(int section);
    qreal footerHeightFor(int section);
    void placeTableViews();
    void layoutRows(bool refresh);
    void layoutSupplements(int first, int last, bool refresh);
    QWidget *makeSupplement(int section, bool header);
    void enqueue(TableViewCell *cell);
    void retire(QWidget *view);
    void adopt(QWidget *view);
    void cellTapped(TableViewCell *cell);
    void applySeparatorSettings();
    std::pair<int, int> visibleSections(qreal top, qreal bottom) const;

    TableViewStyle m_style;
    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    qreal m_rowHeight = 44;
    qreal m_sectionHeaderHeight;
    qreal m_sectionFooterHeight;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableFooterView;
    TableViewCellSeparatorStyle m_separatorStyle = TableViewCellSeparatorStyle::SingleLine;
    QColor m_separatorColor{200, 199, 204};
    EdgeInsets m_separatorInset{0, 15, 0, 0};
    bool m_allowsSelection = true;

    std::vector<Section> m_sections;
    bool m_loaded = false;
    bool m_inLayout = false;
    std::map<IndexPath, TableViewCell *> m_visible;
    QHash<QString, std::vector<TableViewCell *>> m_pools;
    std::map<std::pair<int, bool>, Supplement> m_supplements; // (section, is header)
    // Views the screen handed over and that left the screen; kept a while in case the screen hands
    // the same one over again.
    std::vector<QPointer<QWidget>> m_retired;
    IndexPath m_selected;
};

} // namespace platform
