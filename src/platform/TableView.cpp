/*
 * Implements a scrolling list that turns only the rows in view into cells. reloadData asks the
 * data source and delegate for counts and heights, and computeGeometry turns them into per-section
 * offsets. layoutRows then uses those offsets to pick the rows between the content offset and the
 * view's bottom edge. It keeps cells already shown, asks the data source for new ones, and returns
 * cells that left view to the reuse pools, while layoutSupplements places section headers and
 * footers, pinned in plain style. Views given up pass through retire, which keeps a bounded list
 * before deleting, and adopt, which takes one back; m_inLayout stops these passes from nesting,
 * and a reload asked for during one runs when it ends.
 */
#include "TableView.h"

#include "View.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace platform {

namespace {

// Rows a section may claim; a data source that reports more (bad data) is cut here.
constexpr int kMaxRowsPerSection = 1000000;
// Views the screen handed over that are kept, hidden, after they left the screen.
constexpr size_t kRetiredKept = 32;
// Property set on a retired view once deleteLater has been posted for it, so adopt can tell that
// the pending deletion must be cancelled.
constexpr const char *kEvicted = "qv_tableEvicted";

// The header or footer made from a section's title.
QWidget *titleView(const QString &title, TableViewStyle style, bool header)
{
    // The label is stored as the "qv_titleLabel" property so that layoutSupplements can size it to
    // the section's width and height on each pass.
    auto *view = new QWidget;
    auto *label = new QLabel(title, view);
    label->setObjectName(header ? QStringLiteral("sectionHeaderTitle")
                                : QStringLiteral("sectionFooterTitle"));
    QFont font = label->font();
    font.setPixelSize(style == TableViewStyle::Plain ? 14 : 13);
    font.setBold(style == TableViewStyle::Plain);
    label->setFont(font);
    platform::setTextColor(label, QColor(109, 109, 114));
    // Plain headers, and footers of either style, are centred vertically; grouped headers sit at
    // the bottom, next to their rows. Only footers wrap.
    label->setAlignment(Qt::AlignLeft |
                        (style == TableViewStyle::Plain || !header ? Qt::AlignVCenter : Qt::AlignBottom));
    label->setWordWrap(!header);
    // Only plain titles get a background, because pinned plain headers pass over rows and must
    // hide them.
    if (style == TableViewStyle::Plain)
        setBackgroundColor(view, QColor(247, 247, 247));
    view->setProperty("qv_titleLabel", QVariant::fromValue<QObject *>(label));
    return view;
}

} // namespace

int TableViewDataSource::numberOfSections(TableView *)
{
    // The defaults give one empty section, so a table whose data source overrides nothing shows
    // only its headers, footers and table views.
    return 1;
}

int TableViewDataSource::numberOfRowsInSection(TableView *, int)
{
    return 0;
}

TableViewCell *TableViewDataSource::cellForRowAtIndexPath(TableView *, const IndexPath &)
{
    return nullptr;
}

QString TableViewDataSource::titleForHeaderInSection(TableView *, int)
{
    return {};
}

QString TableViewDataSource::titleForFooterInSection(TableView *, int)
{
    return {};
}

qreal TableViewDelegate::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    // -1 tells the table to use its own default height: m_rowHeight, or the rules in
    // headerHeightFor and footerHeightFor.
    return -1;
}

qreal TableViewDelegate::heightForHeaderInSection(TableView *, int)
{
    return -1;
}

qreal TableViewDelegate::heightForFooterInSection(TableView *, int)
{
    return -1;
}

QWidget *TableViewDelegate::viewForHeaderInSection(TableView *, int)
{
    return nullptr;
}

QWidget *TableViewDelegate::viewForFooterInSection(TableView *, int)
{
    return nullptr;
}

void TableViewDelegate::willDisplayCell(TableView *, TableViewCell *, const IndexPath &) {}

void TableViewDelegate::didSelectRowAtIndexPath(TableView *, const IndexPath &) {}

void TableViewDelegate::didDeselectRowAtIndexPath(TableView *, const IndexPath &) {}

TableView::TableView(TableViewStyle style, QWidget *parent)
    : ScrollView(parent), m_style(style), m_sectionHeaderHeight(style == TableViewStyle::Plain ? 22 : 18),
      m_sectionFooterHeight(style == TableViewStyle::Plain ? 22 : 18)
{
    setObjectName(QStringLiteral("tableView"));
    setAlwaysBounceVertical(true);
    if (style == TableViewStyle::Grouped)
        setBackgroundColor(this, QColor(239, 239, 244));
}

TableView::~TableView()
{
    m_dataSource = nullptr;
    m_delegate = nullptr;
}

namespace {

// A view made without a frame has none, as on the phone; Qt would give it a window's default size,
// and an empty footer would end the list with that much blank.
void giveFrameIfNone(QWidget *view)
{
    if (!view->testAttribute(Qt::WA_Resized))
        setFrame(view, QRectF());
}

} // namespace

void TableView::setTableHeaderView(QWidget *view)
{
    // Setting the same view again must not send it to deleteLater.
    if (m_tableHeaderView == view)
        return;
    // The old view is deleted later, so a caller still running code on it during this event is not
    // left with a dangling widget.
    if (m_tableHeaderView)
        m_tableHeaderView->deleteLater();
    m_tableHeaderView = view;
    if (view) {
        giveFrameIfNone(view);
        addSubview(contentView(), view);
    }
    // Before the first load, nothing needs redoing: the first reloadData counts this view's height
    // anyway.
    if (m_loaded)
        reloadData();
}

void TableView::setTableFooterView(QWidget *view)
{
    if (m_tableFooterView == view)
        return;
    if (m_tableFooterView)
        m_tableFooterView->deleteLater();
    m_tableFooterView = view;
    if (view) {
        giveFrameIfNone(view);
        addSubview(contentView(), view);
    }
    if (m_loaded)
        reloadData();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style)
{
    m_separatorStyle = style;
    applySeparatorSettings();
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    applySeparatorSettings();
}

void TableView::setSeparatorInset(const EdgeInsets &inset)
{
    m_separatorInset = inset;
    applySeparatorSettings();
}

void TableView::applySeparatorSettings()
{
    // Only cells on screen are updated here; pooled cells are given the current settings by attach
    // in layoutRows when they are shown again.
    for (const auto &[indexPath, cell] : m_visible)
        cell->attach(this, m_separatorStyle != TableViewCellSeparatorStyle::None, m_separatorColor,
                     m_separatorInset);
}

qreal TableView::headerHeightFor(int section)
{
    // A delegate height of 0 or more wins, even 0, which hides the header.
    const qreal asked = m_delegate ? m_delegate->heightForHeaderInSection(this, section) : -1;
    if (asked >= 0)
        return asked;
    const bool titled = m_dataSource && !m_dataSource->titleForHeaderInSection(this, section).isEmpty();
    if (m_style == TableViewStyle::Plain)
        return titled ? m_sectionHeaderHeight : 0;
    if (titled)
        return qMax<qreal>(m_sectionHeaderHeight, 38);
    // Untitled grouped headers still leave a gap. With the default 18, section 0 gets 35 and later
    // sections 18; a titled one gets at least 38.
    return section == 0 ? 35 : m_sectionHeaderHeight;
}

qreal TableView::footerHeightFor(int section)
{
    const qreal asked = m_delegate ? m_delegate->heightForFooterInSection(this, section) : -1;
    if (asked >= 0)
        return asked;
    const bool titled = m_dataSource && !m_dataSource->titleForFooterInSection(this, section).isEmpty();
    if (m_style == TableViewStyle::Plain)
        return titled ? m_sectionFooterHeight : 0;
    // Grouped footers always take space, titled or not, so sections stay apart; plain untitled
    // footers take none.
    return titled ? qMax<qreal>(m_sectionFooterHeight, 38) : m_sectionFooterHeight;
}

void TableView::computeGeometry()
{
    m_sections.clear();
    // A negative count from the data source counts as 0. When count > 0, m_dataSource is non-null,
    // so the loop below may use it.
    const int count = m_dataSource ? qMax(0, m_dataSource->numberOfSections(this)) : 0;
    m_sections.reserve(size_t(count));
    // Sections start below the table header view, whose frame height giveFrameIfNone set to 0 if
    // it had none.
    qreal y = m_tableHeaderView ? m_tableHeaderView->height() : 0;
    for (int s = 0; s < count; ++s) {
        Section section;
        section.top = y;
        section.headerHeight = headerHeightFor(s);
        const int rows = qBound(0, m_dataSource->numberOfRowsInSection(this, s), kMaxRowsPerSection);
        section.rowTops.reserve(size_t(rows) + 1);
        qreal rowY = 0;
        // rowTops holds running sums: heights 44 and 60 give {0, 44, 104}, so a row's top is
        // rowTops[r], its bottom rowTops[r+1], and rows() is 2.
        for (int r = 0; r < rows; ++r) {
            qreal h = m_delegate ? m_delegate->heightForRowAtIndexPath(this, {s, r}) : -1;
            if (h < 0)
                h = m_rowHeight;
            rowY += h;
            section.rowTops.push_back(rowY);
        }
        section.footerHeight = footerHeightFor(s);
        y = section.bottom();
        m_sections.push_back(std::move(section));
    }
    if (m_tableFooterView)
        y += m_tableFooterView->height();
    // The content is as wide as the table, so it never scrolls sideways.
    setContentSize(QSizeF(width(), y));
}

void TableView::placeTableViews()
{
    if (m_tableHeaderView)
        setFrame(m_tableHeaderView, QRectF(0, 0, width(), m_tableHeaderView->height()));
    if (m_tableFooterView) {
        const qreal h = m_tableFooterView->height();
        // The footer view is placed from the content height, so computeGeometry must run first.
        setFrame(m_tableFooterView, QRectF(0, contentSize().height() - h, width(), h));
    }
}

void TableView::reloadData()
{
    // A call made while m_inLayout is set, from a data-source or delegate call, only marks the
    // table stale; layoutRows reloads again when its pass ends.
    if (m_inLayout) {
        // Asked from inside a data-source call: once the present pass has finished.
        m_loaded = false;
        return;
    }
    m_inLayout = true;
    m_loaded = true;
    // Iterates over a copy because enqueue erases each cell from m_visible.
    for (const auto &[indexPath, cell] : std::map<IndexPath, TableViewCell *>(m_visible))
        enqueue(cell);
    // Supplements are rebuilt from scratch, since titles, views and heights may all have changed.
    for (auto &[key, supplement] : m_supplements)
        retire(supplement.view);
    m_supplements.clear();
    computeGeometry();
    placeTableViews();
    // A selection pointing past the new rows is dropped, so later lookups never index a section or
    // row that no longer exists.
    if (m_selected.isValid() && (m_selected.section >= numberOfSections() ||
                                 m_selected.row >= numberOfRowsInSection(m_selected.section)))
        m_selected = {};
    // Cleared before layoutRows, which itself returns at once while m_inLayout is set.
    m_inLayout = false;
    layoutRows(true);
}

void TableView::reloadRowsAtIndexPaths(const QList<IndexPath> &indexPaths, TableViewRowAnimation animation)
{
    Q_UNUSED(indexPaths);
    Q_UNUSED(animation);
    // The listed rows and the animation are not used: the whole table is reloaded at once.
    reloadData();
}

void TableView::reloadSections(const QList<int> &sections, TableViewRowAnimation animation)
{
    Q_UNUSED(sections);
    Q_UNUSED(animation);
    reloadData();
}

TableViewCell *TableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    auto it = m_pools.find(identifier);
    // Null when the identifier has no pool or its pool is empty; the data source must then make a
    // new cell.
    if (it == m_pools.end() || it->empty())
        return nullptr;
    // Takes the cell returned most recently; prepareForReuse runs before the data source sees it.
    TableViewCell *cell = it->back();
    it->pop_back();
    cell->prepareForReuse();
    return cell;
}

int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return m_sections[size_t(section)].rows();
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath) const
{
    auto it = m_visible.find(indexPath);
    return it == m_visible.end() ? nullptr : it->second;
}

IndexPath TableView::indexPathForCell(const TableViewCell *cell) const
{
    // A linear search over cells on screen; a cell that sits in a pool gives an invalid IndexPath.
    for (const auto &[indexPath, visible] : m_visible) {
        if (visible == cell)
            return indexPath;
    }
    return {};
}

IndexPath TableView::indexPathForRowAtPoint(const QPointF &point) const
{
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section &section = m_sections[size_t(s)];
        const qreal y = point.y() - section.rowsTop();
        // Points in headers, footers, between sections or in sections with no rows match no row.
        if (y < 0 || y >= section.rowTops.back())
            continue;
        // With rowTops {0, 44, 104} and y 50, upper_bound stops at 104, index 2, so the row is 1.
        const auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), y);
        return {s, int(it - section.rowTops.begin()) - 1};
    }
    return {};
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewCell *> cells;
    for (const auto &[indexPath, cell] : m_visible)
        cells << cell;
    return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    QList<IndexPath> paths;
    for (const auto &[indexPath, cell] : m_visible)
        paths << indexPath;
    return paths;
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath &indexPath) const
{
    // A null rect means no such row; selectRowAtIndexPath and scrollToRowAtIndexPath use this as
    // their range check.
    if (!indexPath.isValid() || indexPath.section >= numberOfSections())
        return {};
    const Section &section = m_sections[size_t(indexPath.section)];
    if (indexPath.row >= section.rows())
        return {};
    const qreal top = section.rowsTop() + section.rowTops[size_t(indexPath.row)];
    return QRectF(0, top, width(),
                  section.rowTops[size_t(indexPath.row) + 1] - section.rowTops[size_t(indexPath.row)]);
}

QRectF TableView::rectForSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const Section &s = m_sections[size_t(section)];
    return QRectF(0, s.top, width(), s.bottom() - s.top);
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath, bool animated,
                                     TableViewScrollPosition position)
{
    // Only the cell is updated; no delegate callback fires for a selection made from code.
    if (m_selected.isValid()) {
        if (TableViewCell *old = cellForRowAtIndexPath(m_selected))
            old->setSelected(false, animated);
    }
    // An invalid or out-of-range path clears the selection instead of setting it.
    m_selected = rectForRowAtIndexPath(indexPath).isNull() ? IndexPath() : indexPath;
    if (TableViewCell *cell = cellForRowAtIndexPath(m_selected))
        cell->setSelected(true, animated);
    if (m_selected.isValid() && position != TableViewScrollPosition::None)
        scrollToRowAtIndexPath(m_selected, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    if (m_selected != indexPath)
        return;
    m_selected = {};
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

void TableView::scrollToRowAtIndexPath(const IndexPath &indexPath, TableViewScrollPosition position,
                                       bool animated)
{
    const QRectF row = rectForRowAtIndexPath(indexPath);
    if (row.isNull())
        return;
    const EdgeInsets inset = contentInset();
    QPointF target = contentOffset();
    switch (position) {
    case TableViewScrollPosition::Top:
        // Top and Bottom respect the content insets; Middle centres the row in the whole height
        // and ignores them.
        target.setY(row.top() - inset.top);
        break;
    case TableViewScrollPosition::Middle:
        target.setY(row.center().y() - height() / 2.0);
        break;
    case TableViewScrollPosition::Bottom:
        target.setY(row.bottom() - height() + inset.bottom);
        break;
    case TableViewScrollPosition::None:
        // None scrolls only as far as needed. With offset 0, height 400 and no insets, a row from
        // 420 to 464 gives a target of 64; a row already fully in view leaves the offset
        // unchanged.
        if (row.top() < target.y() + inset.top)
            target.setY(row.top() - inset.top);
        else if (row.bottom() > target.y() + height() - inset.bottom)
            target.setY(row.bottom() - height() + inset.bottom);
        break;
    }
    const QPointF lo = minimumContentOffset();
    const QPointF hi = maximumContentOffset();
    // Clamped so that a row near either end never scrolls the content past its limits.
    target.setY(qBound(lo.y(), target.y(), hi.y()));
    setContentOffset(target, animated);
}

int TableView::cellCount() const
{
    // Counts every cell still a direct child of the content view, so retired cells not yet deleted
    // count too.
    return int(contentView()->findChildren<TableViewCell *>(Qt::FindDirectChildrenOnly).size());
}

void TableView::layoutContent()
{
    if (m_inLayout)
        return;
    if (!m_loaded) {
        // A table not yet loaded loads only once it has a data source and is visible; until then,
        // layout passes do nothing.
        if (m_dataSource && isVisible())
            reloadData();
        return;
    }
    layoutRows(false);
}

void TableView::resizeEvent(QResizeEvent *event)
{
    // Only the width of the content follows the table; heights are not asked again, and rows get
    // the new width on the next layoutRows.
    if (m_loaded && !qFuzzyCompare(contentSize().width(), qreal(width()))) {
        setContentSize(QSizeF(width(), contentSize().height()));
        placeTableViews();
    }
    ScrollView::resizeEvent(event);
}

// A table asks for its rows the first time it comes on screen, unless the screen reloaded it before.
void TableView::showEvent(QShowEvent *event)
{
    ScrollView::showEvent(event);
    if (!m_loaded && m_dataSource)
        reloadData();
}

std::pair<int, int> TableView::visibleSections(qreal top, qreal bottom) const
{
    int first = -1;
    // first -1 and last -2 mean no section is in view; callers start at qMax(0, first), so their
    // loops up to last do not run.
    int last = -2;
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section &section = m_sections[size_t(s)];
        // Sections lie in order, so the first one starting at or below the bottom edge ends the
        // search.
        if (section.top >= bottom)
            break;
        // Sections of zero total height are never counted as in view, even when they lie at the
        // edge.
        if (section.bottom() <= top || section.bottom() <= section.top)
            continue;
        if (first < 0)
            first = s;
        last = s;
    }
    return {first, last};
}

void TableView::layoutRows(bool refresh)
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    const qreal top = contentOffset().y();
    const qreal bottom = top + height();
    const auto [first, last] = visibleSections(top, bottom);

    // Rows now on screen.
    std::vector<IndexPath> wanted;
    // A view with no size wants no rows, so all cells shown so far go back to the pools below.
    if (width() > 0 && height() > 0) {
        for (int s = qMax(0, first); s <= last; ++s) {
            const Section &section = m_sections[size_t(s)];
            const qreal from = top - section.rowsTop();
            const qreal to = bottom - section.rowsTop();
            // upper_bound minus one is the row that contains the top edge; rows of zero height and
            // rows ending at the top edge are skipped.
            auto begin = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), from);
            int row = qMax(0, int(begin - section.rowTops.begin()) - 1);
            for (; row < section.rows() && section.rowTops[size_t(row)] < to; ++row) {
                if (section.rowTops[size_t(row) + 1] > section.rowTops[size_t(row)] &&
                    section.rowTops[size_t(row) + 1] > from)
                    wanted.push_back({s, row});
            }
        }
    }
    // wanted is sorted, since sections and rows are added in ascending order, which binary_search
    // below needs.
    if (refresh) {
        // On refresh, every cell is given back, even for rows still in view, so the data source
        // fills each row anew and can dequeue the same cells.
        for (const auto &[indexPath, cell] : std::map<IndexPath, TableViewCell *>(m_visible))
            enqueue(cell);
    } else {
        for (const auto &[indexPath, cell] : std::map<IndexPath, TableViewCell *>(m_visible)) {
            if (!std::binary_search(wanted.begin(), wanted.end(), indexPath))
                enqueue(cell);
        }
    }
    const bool separators = m_separatorStyle != TableViewCellSeparatorStyle::None;
    for (const IndexPath &indexPath : wanted) {
        const QRectF rect = rectForRowAtIndexPath(indexPath);
        auto it = m_visible.find(indexPath);
        if (it != m_visible.end()) {
            // A row kept on screen is only moved, since its height or position may have changed.
            setFrame(it->second, rect);
            continue;
        }
        TableViewCell *cell = m_dataSource ? m_dataSource->cellForRowAtIndexPath(this, indexPath) : nullptr;
        // A row whose data source gives no cell still gets an empty cell, so the row's space is
        // filled.
        if (!cell)
            cell = new TableViewCell;
        // A cell that was retired or marked for deletion is taken back before it is shown again.
        adopt(cell);
        if (cell->parentWidget() != contentView())
            cell->setParent(contentView());
        cell->attach(this, separators, m_separatorColor, m_separatorInset);
        setFrame(cell, rect);
        // Every new cell gets its selected state set, so a reused cell does not keep the state of
        // its former row.
        cell->setSelected(indexPath == m_selected);
        m_visible[indexPath] = cell;
        // willDisplayCell runs after the frame and state are set and before the cell is shown.
        if (m_delegate)
            m_delegate->willDisplayCell(this, cell, indexPath);
        cell->show();
    }
    layoutSupplements(first, last, refresh);
    m_inLayout = false;
    // Runs the reload that a data-source or delegate call asked for during this pass.
    if (!m_loaded)
        reloadData();
}

void TableView::layoutSupplements(int first, int last, bool refresh)
{
    for (auto it = m_supplements.begin(); it != m_supplements.end();) {
        const int section = it->first.first;
        // On refresh every supplement goes; otherwise only those of sections that left view, so
        // the rest keep their views.
        if (refresh || section < first || section > last) {
            retire(it->second.view);
            it = m_supplements.erase(it);
        } else {
            ++it;
        }
    }
    // The pinning edges lie inside the content insets, so a pinned header stays clear of a bar
    // that covers the table's top.
    const qreal top = contentOffset().y() + contentInset().top;
    const qreal bottom = contentOffset().y() + height() - contentInset().bottom;
    for (int s = qMax(0, first); s <= last; ++s) {
        const Section &section = m_sections[size_t(s)];
        for (bool header : {true, false}) {
            const qreal h = header ? section.headerHeight : section.footerHeight;
            if (h <= 0)
                continue;
            auto key = std::make_pair(s, header);
            auto it = m_supplements.find(key);
            if (it == m_supplements.end())
                it = m_supplements.emplace(key, Supplement{makeSupplement(s, header), header}).first;
            QWidget *view = it->second.view;
            if (!view)
                continue;
            qreal y = header ? section.top : section.bottom() - h;
            if (m_style == TableViewStyle::Plain) {
                // The top section's header stays in sight while its rows pass under it; the bottom
                // section's footer likewise at the bottom.
                if (header)
                    y = qMin(qMax(y, top), section.bottom() - h - section.footerHeight);
                else
                    y = qMax(qMin(y, bottom - h), section.rowsTop());
            }
            setFrame(view, QRectF(0, y, width(), h));
            if (QObject *label = view->property("qv_titleLabel").value<QObject *>())
                setFrame(static_cast<QWidget *>(label), QRectF(15, 0, width() - 30, header ? h - 6 : h));
            view->show();
            // Raised so headers and footers stay above the cells they pass over.
            view->raise();
        }
    }
}

QWidget *TableView::makeSupplement(int section, bool header)
{
    QWidget *view = nullptr;
    // A view from the delegate comes first; the data source's title is used only when the delegate
    // gives none.
    if (m_delegate)
        view = header ? m_delegate->viewForHeaderInSection(this, section)
                      : m_delegate->viewForFooterInSection(this, section);
    if (!view && m_dataSource) {
        const QString title = header ? m_dataSource->titleForHeaderInSection(this, section)
                                     : m_dataSource->titleForFooterInSection(this, section);
        if (!title.isEmpty())
            view = titleView(title, m_style, header);
    }
    if (!view)
        return nullptr;
    // A view handed over again after it was retired must leave the retired list before being
    // shown.
    adopt(view);
    if (view->parentWidget() != contentView())
        view->setParent(contentView());
    return view;
}

void TableView::enqueue(TableViewCell *cell)
{
    // Removes the cell from m_visible by value, since callers have only the cell, not its index
    // path.
    for (auto it = m_visible.begin(); it != m_visible.end(); ++it) {
        if (it->second == cell) {
            m_visible.erase(it);
            break;
        }
    }
    cell->hide();
    cell->setHighlighted(false);
    // A cell without a reuse identifier could never be dequeued, so it is retired instead of
    // pooled.
    if (cell->reuseIdentifier().isEmpty()) {
        retire(cell);
        return;
    }
    std::vector<TableViewCell *> &pool = m_pools[cell->reuseIdentifier()];
    // A cell already in its pool is not added twice, so it cannot be handed out to two rows.
    if (std::find(pool.begin(), pool.end(), cell) == pool.end())
        pool.push_back(cell);
}

void TableView::retire(QWidget *view)
{
    if (!view)
        return;
    view->hide();
    // Hidden every time, but listed only once, so the oldest-first order holds.
    if (std::find(m_retired.begin(), m_retired.end(), view) != m_retired.end())
        return;
    m_retired.emplace_back(view);
    // Keeps at most kRetiredKept views; older ones are marked and sent to deleteLater. A QPointer
    // that is already null needs nothing more.
    while (m_retired.size() > kRetiredKept) {
        QPointer<QWidget> oldest = m_retired.front();
        m_retired.erase(m_retired.begin());
        if (oldest) {
            oldest->setProperty(kEvicted, true);
            oldest->deleteLater();
        }
    }
}

void TableView::adopt(QWidget *view)
{
    // Leaving the retired list keeps a later retire from evicting this view while it is in use.
    m_retired.erase(std::remove(m_retired.begin(), m_retired.end(), QPointer<QWidget>(view)),
                    m_retired.end());
    if (view->property(kEvicted).toBool()) {
        // Handed over again after it was let go: keep it after all.
        QCoreApplication::removePostedEvents(view, QEvent::DeferredDelete);
        view->setProperty(kEvicted, QVariant());
    }
}

void TableView::cellTapped(TableViewCell *cell)
{
    const IndexPath indexPath = indexPathForCell(cell);
    // Taps on cells not on screen, or on a table with selection turned off, change nothing.
    if (!indexPath.isValid() || !m_allowsSelection)
        return;
    if (m_selected.isValid() && m_selected != indexPath) {
        const IndexPath old = m_selected;
        // The selection is cleared before the old cell and the delegate hear of it, so during
        // didDeselectRowAtIndexPath no row is selected.
        m_selected = {};
        if (TableViewCell *oldCell = cellForRowAtIndexPath(old))
            oldCell->setSelected(false);
        if (m_delegate)
            m_delegate->didDeselectRowAtIndexPath(this, old);
    }
    // Tapping the selected row again calls didSelectRowAtIndexPath again without a deselect.
    m_selected = indexPath;
    cell->setSelected(true);
    // The screen may reload, push or close from here: nothing of the table is used afterwards.
    if (m_delegate)
        m_delegate->didSelectRowAtIndexPath(this, indexPath);
}

} // namespace platform
