#include "PagedList.h"

#include "CompactRows.h"
#include "ListPlaceholder.h"
#include "QVRefreshFooterView.h"
#include "RequestLock_p.h"
#include "ScrollViewRefresh.h"
#include "Tip.h"

#include "core/net/QVAfnNetworkAPI.h"
#include "core/net/ResponseEnvelope.h"
#include "core/util/JsonReaders.h"

#include "platform/TableView.h"

#include <QJsonDocument>

namespace {

const QString kDefaultLastPageText = QStringLiteral("没有更多数据了...");

} // namespace

struct PagedList::State
{
    QString app;
    QString action;
    Params params;
    Reader reader;
    QString statusKey = QStringLiteral("status");
    bool absentStatusIsSuccess = false;
    QString lastPageText = kDefaultLastPageText;
    bool lastUntilFirstPage = false;
    std::function<void()> rowsChanged;
    std::function<void(const QJsonObject &)> refused;
    std::function<void()> failedHandler;
    std::function<void()> pullDown;
    QString emptyText;
    bool hidesRowsOnPullDown = false;
    // A pull-down hid the rows and no page has come since.
    bool rowsHidden = false;

    QPointer<platform::TableView> table;
    std::weak_ptr<const void> owner;

    QJsonArray rows;
    bool compact = false;
    CompactRows packedRows;
    int page = 0;
    bool isLast = false;
    bool failed = false;
    // Held while a page loads; a newer request supersedes the one in flight.
    kit::RequestLock lock;

    void endRefreshing()
    {
        if (!table)
            return;
        headerEndRefreshing(table);
        footerEndRefreshing(table);
    }

    void showLastPage()
    {
        if (table && !lastPageText.isEmpty())
            setFooterRefreshingText(table, lastPageText);
    }

    bool isSuccess(const QJsonObject &answer) const
    {
        if (absentStatusIsSuccess && !answer.contains(statusKey))
            return true;
        return envelope::isSuccess(answer, statusKey);
    }

    void setRows(const QJsonArray &read, bool append)
    {
        if (!compact) {
            if (!append) {
                rows = read;
                return;
            }
            for (const QJsonValue &row : read)
                rows.append(row);
            return;
        }
        if (!append)
            packedRows.clear();
        for (const QJsonValue &row : read)
            packedRows.append(row);
    }

    void changeRows()
    {
        if (table)
            table->reloadData();
        if (rowsChanged)
            rowsChanged();
    }

    qsizetype rowCount() const { return compact ? packedRows.size() : rows.size(); }

    // Every row the list holds, hidden by a pull-down or not; for compact rows, made on each call.
    QJsonArray allRows() const
    {
        if (!compact)
            return rows;
        QJsonArray all;
        for (qsizetype i = 0; i < packedRows.size(); ++i)
            all.append(packedRows.at(i));
        return all;
    }

    // The rows a pull-down hid are still the list's: a load that brought no page shows them again.
    void showRowsAgain()
    {
        if (!rowsHidden)
            return;
        rowsHidden = false;
        if (table)
            table->reloadData();
    }

    // A load that brought no page (no answer, or a refusal): the rows shown stay; a list without rows trades
    // its empty-list row for the failure row.
    void loadHasFailed()
    {
        failed = true;
        if (rowCount() == 0 && table)
            table->reloadData();
    }
};

PagedList::PagedList(QString app, QString action) : m_state(std::make_shared<State>())
{
    m_state->app = std::move(app);
    m_state->action = std::move(action);
}

PagedList::~PagedList() = default;

PagedList::Page PagedList::contentPage(const QJsonObject &answer)
{
    const QJsonObject data = json::object(envelope::data(answer));
    return Page{json::list(data, QStringLiteral("content")),
                json::integer(data, QStringLiteral("currentpage")) >=
                    json::integer(data, QStringLiteral("totalpage"))};
}

void PagedList::setParams(Params params)
{
    m_state->params = std::move(params);
}

void PagedList::setReader(Reader reader)
{
    m_state->reader = std::move(reader);
}

void PagedList::setStatusKey(const QString &key)
{
    m_state->statusKey = key;
}

void PagedList::setAbsentStatusIsSuccess(bool on)
{
    m_state->absentStatusIsSuccess = on;
}

void PagedList::setLastPageText(const QString &text)
{
    m_state->lastPageText = text;
}

void PagedList::setLastUntilFirstPage(bool on)
{
    m_state->lastUntilFirstPage = on;
}

void PagedList::setRefusalHandler(std::function<void(const QJsonObject &answer)> refused)
{
    m_state->refused = std::move(refused);
}

void PagedList::setFailureHandler(std::function<void()> failed)
{
    m_state->failedHandler = std::move(failed);
}

void PagedList::setPullDownHandler(std::function<void()> pulled)
{
    m_state->pullDown = std::move(pulled);
}

void PagedList::setRowsChangedHandler(std::function<void()> rowsChanged)
{
    m_state->rowsChanged = std::move(rowsChanged);
}

void PagedList::attach(platform::TableView *table, std::weak_ptr<const void> owner)
{
    m_state->table = table;
    m_state->owner = std::move(owner);
    const std::weak_ptr<State> weakState = m_state;
    // The refresh views call back while the owner's table lives; the owner holds this list, so the state is
    // checked rather than assumed.
    addHeaderWithCallback(table, [this, weakState] {
        if (weakState.lock())
            pullDown();
    });
    addFooterWithCallback(table, [this, weakState] {
        if (weakState.lock())
            loadMore();
    });
}

void PagedList::setHidesRowsOnPullDown(bool on)
{
    m_state->hidesRowsOnPullDown = on;
}

void PagedList::pullDown()
{
    // Kept alive: what a pull-down asks may be the owner's, which could let go of this list.
    const std::shared_ptr<State> state = m_state;
    if (state->hidesRowsOnPullDown && !state->rowsHidden) {
        state->rowsHidden = true;
        if (state->table)
            state->table->reloadData();
    }
    if (state->pullDown)
        state->pullDown();
    else
        reload();
}

void PagedList::reload()
{
    request(1);
}

void PagedList::loadMore()
{
    if (m_state->lock.isHeld())
        return;
    if (m_state->isLast || (m_state->lastUntilFirstPage && m_state->page == 0)) {
        m_state->showLastPage();
        m_state->endRefreshing();
        return;
    }
    // A list pulled down since its end has pages again: the footer loads, it is not at the end.
    if (m_state->table)
        setFooterRefreshingText(m_state->table, QVRefreshFooterView::kLoadingText);
    request(m_state->page + 1);
}

void PagedList::dropPending()
{
    State &state = *m_state;
    if (!state.lock.isHeld())
        return;
    state.lock.drop();
    state.endRefreshing();
    state.showRowsAgain();
}

void PagedList::clearRows()
{
    State &state = *m_state;
    state.setRows({}, false);
    state.page = 0;
    state.isLast = false;
    state.failed = false;
    state.rowsHidden = false;
    state.changeRows();
}

void PagedList::request(int page)
{
    const auto blocks = kit::RequestLock::take<State>(
        m_state, m_state->owner,
        [page](State &s, const QJsonObject &answer) {
            s.endRefreshing();
            if (!s.isSuccess(answer)) {
                // A refused page did not load either: a list without rows says so, as after a lost answer,
                // never that it is empty.
                s.showRowsAgain();
                s.loadHasFailed();
                if (s.refused)
                    s.refused(answer);
                return;
            }
            const Page read = s.reader ? s.reader(answer) : Page();
            const bool failureShown = (s.failed && s.rowCount() == 0) || s.rowsHidden;
            s.failed = false;
            s.rowsHidden = false;
            s.setRows(read.rows, page != 1);
            s.page = page;
            s.isLast = read.isLast;
            if (read.isLast)
                s.showLastPage();
            if (page == 1 || !read.rows.isEmpty() || failureShown)
                s.changeRows();
        },
        [](State &s, const QVAfnNetworkAPI::Failure &failure) {
            // The page is asked again by the next pull: the counter moves only with an answer.
            s.endRefreshing();
            s.showRowsAgain();
            s.loadHasFailed();
            kit::tellFailure(failure, {.failed = s.failedHandler});
        });
    if (!blocks)
        return;
    // Every list shows the progress indicator while a page loads.
    QVAfnNetworkAPI::baseHomePageAdByAppName(m_state->app, m_state->action,
                                             m_state->params ? m_state->params(page) : QVariantMap(),
                                             blocks.answered, blocks.failed, true);
}

void PagedList::setCompactRows(bool on)
{
    State &state = *m_state;
    if (state.compact == on)
        return;
    const QJsonArray kept = state.allRows();
    state.rows = {};
    state.packedRows.clear();
    state.compact = on;
    state.setRows(kept, false);
}

QJsonArray PagedList::rows() const
{
    return m_state->rowsHidden ? QJsonArray() : m_state->allRows();
}

qsizetype PagedList::rowCount() const
{
    return m_state->rowsHidden ? 0 : m_state->rowCount();
}

QJsonValue PagedList::row(qsizetype index) const
{
    const State &state = *m_state;
    if (index < 0 || index >= rowCount())
        return QJsonValue(QJsonValue::Undefined);
    if (!state.compact)
        return state.rows.at(index);
    return state.packedRows.at(index);
}

int PagedList::page() const
{
    return m_state->page;
}

bool PagedList::isLastPage() const
{
    return m_state->isLast;
}

bool PagedList::isLoading() const
{
    return m_state->lock.isHeld();
}

void PagedList::setEmptyText(const QString &text)
{
    m_state->emptyText = text;
}

bool PagedList::loadFailed() const
{
    return m_state->failed;
}

bool PagedList::showsPlaceholder() const
{
    return !m_state->rowsHidden && rowCount() == 0 && (m_state->failed || !m_state->emptyText.isEmpty());
}

int PagedList::shownRowCount() const
{
    return showsPlaceholder() ? 1 : int(rowCount());
}

platform::TableViewCell *PagedList::placeholderCell(platform::TableView *table) const
{
    return kit::placeholderCell(table, m_state->failed ? kit::loadFailedText() : m_state->emptyText);
}

platform::TableView *PagedList::table() const
{
    return m_state->table;
}
