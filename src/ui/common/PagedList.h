#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace platform {
class TableView;
class TableViewCell;
} // namespace platform

// A paged server list on a table with the pull-to-refresh header and footer, kept as a member of its screen.
// Pull-down (or reload()) asks page 1 and replaces the rows; pull-up (or loadMore()) asks the page after the
// last one loaded, and nothing once the screen's reading says the last page is in, where the footer shows
// the last-page text. Every outcome ends the refresh; a page that failed is asked again by the next
// pull-up, never skipped; an answer to a request that a newer reload superseded (a pull-down, another
// category, tab or sort) is dropped. The table reloads whenever the rows change.
//
// A load that fails keeps the rows shown. A transport failure is told as the kit's one failure tip, a
// refusal is the server's word, shown as the screen says; either way a list left without rows shows the
// failure row rather than its empty-list row: it never says it is empty when it could not be loaded. The
// screen's table asks the list for its shown rows:
//
//     int numberOfRowsInSection(...)       { return m_list.shownRowCount(); }
//     TableViewCell *cellForRowAtIndexPath(table, indexPath)
//         { if (m_list.showsPlaceholder()) return m_list.placeholderCell(table); ... }
//
// The screen says how a page is asked (params) and read (reader), since every list names its counters and
// rows its own way:
//
//     m_list.setParams([this](int page) { return QVariantMap{{"p", QString::number(page)}, ...}; });
//     m_list.setReader([](const QJsonObject &answer) {
//         const QJsonObject data = json::object(envelope::data(answer));
//         return PagedList::Page{json::list(data, "info"), false};
//     });
//     m_list.attach(table, weakThis());
//     m_list.reload();
class PagedList final
{
public:
    struct Page
    {
        QJsonArray rows;
        // This page is the last one: a pull-up then asks nothing.
        bool isLast = false;
    };
    using Params = std::function<QVariantMap(int page)>;
    using Reader = std::function<Page(const QJsonObject &answer)>;

    PagedList(QString app, QString action);
    ~PagedList();

    PagedList(const PagedList &) = delete;
    PagedList &operator=(const PagedList &) = delete;

    // The platform's usual page: rows in "data"."content", the last once "currentpage" reaches
    // "totalpage" (both 0 when missing).
    static Page contentPage(const QJsonObject &answer);

    void setParams(Params params);
    void setReader(Reader reader);
    // The key that carries the status ("state" for the commission lists).
    void setStatusKey(const QString &key);
    // An answer without the status key is taken as a success (the commission lists answer so).
    void setAbsentStatusIsSuccess(bool on);
    // The footer's text once the last page is in; an empty text leaves the footer's own.
    void setLastPageText(const QString &text);
    // Until a page has arrived, a pull-up asks nothing and ends as on the last page: the server has not
    // said yet that there is a page after none.
    void setLastUntilFirstPage(bool on);
    // Runs with the answer when a page is refused (a status other than success), after a list without rows
    // has traded its empty-list row for the failure row; the rows stay as they were. No tip is shown unless
    // the screen says so here.
    void setRefusalHandler(std::function<void(const QJsonObject &answer)> refused);
    // The text of the one row the table shows while the list loaded and has no rows ("暂无数据"); without
    // one an empty list shows no row. A list whose load failed shows the failure row whatever this says.
    void setEmptyText(const QString &text);
    // Runs after a load that brought no answer (a transport failure), after the table reloaded; the rows
    // stay as they were.
    void setFailureHandler(std::function<void()> failed);
    // What a pull-down asks, when a screen asks something else first (a figure above the list) and then
    // reloads the list; reload() unless set.
    void setPullDownHandler(std::function<void()> pulled);
    // A pull-down hides the rows at once, so that nothing of an older load stays tappable while it reloads:
    // the table shows no row until a page comes, and the rows come back when it brings none (a transport
    // failure, a refusal, a request let go).
    void setHidesRowsOnPullDown(bool on);
    // Runs after every change of the rows, after the table reloaded.
    void setRowsChangedHandler(std::function<void()> rowsChanged);
    // Keeps each row compact (CompactRows), made again when asked for: a parsed row costs several times
    // its text, which counts for a list that grows to thousands of rows.
    void setCompactRows(bool on);

    // Adds the header and footer to the table. Answers reach the list only while owner lives.
    void attach(platform::TableView *table, std::weak_ptr<const void> owner);

    // What the header's pull does: hides the rows when the list is set so, then asks as a pull-down asks.
    void pullDown();
    // Page 1, superseding whatever is in flight.
    void reload();
    // The next page, unless the last is in or a request is in flight.
    void loadMore();
    // The answer on its way, if any, no longer counts and the refresh views let go: the list is no
    // longer the one shown. The rows stay.
    void dropPending();
    // Drops every row at once, as when the list is asked for something else (another category or sort):
    // rows of the last request never stand under the next one, even when that one fails. What is in
    // flight stays; a pull-up then asks page 1.
    void clearRows();

    // Every row; for compact rows, made on each call. None while a pull-down hides them.
    QJsonArray rows() const;
    qsizetype rowCount() const;
    // The row at index, or an undefined value outside the rows (or while a pull-down hides them).
    QJsonValue row(qsizetype index) const;
    // The last page loaded, 0 before the first answer.
    int page() const;
    bool isLastPage() const;
    bool isLoading() const;
    // The last load that counted brought no page (a transport failure or a refusal); the next page that
    // arrives clears it.
    bool loadFailed() const;
    // The table shows one placeholder row in place of rows: the list has none, and either its last load
    // failed or it has an empty text.
    bool showsPlaceholder() const;
    // The rows the table shows: one per row, or the one placeholder row; none while a pull-down hides them.
    int shownRowCount() const;
    // The placeholder row: the failure text after a failed load, else the empty text.
    platform::TableViewCell *placeholderCell(platform::TableView *table) const;
    platform::TableView *table() const;

private:
    struct State;
    void request(int page);
    std::shared_ptr<State> m_state;
};
