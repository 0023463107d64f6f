/*
 * Lists the user's messages in one table section fed by m_newsList, which asks "Cas"/"GetNewsList"
 * with the stored user id and reads each answer's data as its rows. Each row is a
 * MessageTableViewCell that fits its title into the space left of the day. A tap stores the row's
 * record in m_opening and sends "GetNewsContent" through m_newsContent. Only when that answers
 * does contentLoaded push an AboutUsViewController, built from the stored record rather than the
 * answer. Leaving through popVCAction first runs the refresh closure that setTarget built for the
 * opener, then pops back.
 */
#include "MessageViewController.h"

#include "AboutUsViewController.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

namespace {

// Given to each MessageTableViewCell and used to dequeue; the dynamic_cast in
// cellForRowAtIndexPath turns a cell of any other class under this name into null, and then a new
// cell is made.
const QString kCellIdentifier = QStringLiteral("cell");
// dateText reads ctime with this layout.
const QString kServerTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A row: the title on the left, the day on the right of the same line, a line below.
class MessageTableViewCell final : public platform::TableViewCell
{
public:
    MessageTableViewCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kCellIdentifier)
    {
        // Both labels start at x 10. The date label is w - 20 wide and right-aligned, so its text
        // ends 10 points before the screen's right edge. The title's frame here is only a start:
        // setDict narrows it for each record.
        const double w = platform::Screen::main().width();
        setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        platform::setBackgroundColor(this, Qt::transparent);
        platform::setBackgroundColor(contentView(), Qt::transparent);
        m_title = util::makeLabel(contentView(), QRectF(10, 5, w - 10, 20), QString(),
                                  {.size = 17, .color = style::darkGrey()});
        m_title->setObjectName(QStringLiteral("messageTitle"));
        m_date = util::makeLabel(contentView(), QRectF(10, 5, w - 20, 20), QString(),
                                 {.size = 13, .color = style::lightGrey(), .alignment = Qt::AlignRight});
        m_date->setObjectName(QStringLiteral("messageDate"));
        auto *line = new QWidget(contentView());
        // A 1-point line at y 49 is the last line of the 50-point row that heightForRowAtIndexPath
        // gives.
        platform::setFrame(line, QRectF(0, 49, w, 1));
        platform::setBackgroundColor(line, QColor(234, 234, 234));
    }

    QJsonObject dict() const { return m_dict; }
    void setDict(const QJsonObject &dict)
    {
        m_dict = dict;
        m_title->setText(json::text(m_dict, QStringLiteral("news_title")));
        m_date->setText(MessageViewController::dateText(json::text(m_dict, QStringLiteral("ctime"))));
        // One line that ends in "…" 10 points before the day, never under it.
        const double w = platform::Screen::main().width();
        // ceil rounds a fractional advance up, so the title never reaches into the day. Example: w
        // 375 and a day 80 wide give a title 255 wide, from x 10 to 265, while the day starts at
        // 285. qMax keeps the width at 0 when the day is wider than the screen allows.
        const double dateWidth = std::ceil(QFontMetricsF(m_date->font()).horizontalAdvance(m_date->text()));
        platform::setFrame(m_title, QRectF(10, 5, qMax(0.0, w - 20 - dateWidth - 10 - 10), 20));
    }

private:
    QJsonObject m_dict;
    QLabel *m_title;
    QLabel *m_date;
};

} // namespace

MessageViewController::MessageViewController()
{
    // The page number is ignored. storedUserId is read at each request, so a reload sends whoever
    // is logged in at that time.
    m_newsList.setParams([](int) { return QVariantMap{{QStringLiteral("userid"), util::storedUserId()}}; });
    m_newsList.setReader([](const QJsonObject &answer) {
        return PagedList::Page{json::list(envelope::data(answer)), true};
    });
    m_newsList.setLastPageText(QString());
    // A refusal shows the server's own message as a tip.
    m_newsList.setRefusalHandler([](const QJsonObject &answer) { kit::showTip(envelope::message(answer)); });
}

// The table may outlive this controller. Clearing its data source and delegate stops callbacks
// into a destroyed object. The QPointer is null if the table has already gone.
MessageViewController::~MessageViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void MessageViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("消息列表"), view(), true);
    platform::setBackgroundColor(view(), style::backgroundGrey());
    // The table starts 64 points down, below the navigation bar drawn by the line above, and fills
    // the rest of the view.
    m_tableView = getTableView(QRectF(0, 64, view()->width(), view()->height() - 64));
    m_tableView->setObjectName(QStringLiteral("messageTableView"));
    platform::addSubview(view(), m_tableView);
    // The list gets the table before reload so the rows it loads have a place to show. It gets a
    // weak handle, so it does not keep this controller alive.
    m_newsList.attach(m_tableView, weak_from_this());
    m_newsList.reload();
}

// A ctime in the yyyy-MM-dd HH:mm:ss layout comes back as its yyyy-MM-dd part. When the conversion
// gives 0, the text is returned as received.
QString MessageViewController::dateText(const QString &ctime)
{
    const CMManager &manager = CMManager::sharedCMManager();
    const qint64 seconds = manager.changeCommonTimeToTimestamp(ctime, kServerTimeFormat);
    if (seconds == 0)
        return ctime;
    return manager.changeTimestampToCommonTime(seconds, QStringLiteral("yyyy-MM-dd"));
}

int MessageViewController::numberOfRowsInSection(platform::TableView *, int)
{
    // shownRowCount, not rowCount: while the list shows its placeholder, the table still gets a
    // row, and the height and cell methods then answer for it as the placeholder.
    return m_newsList.shownRowCount();
}

qreal MessageViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return m_newsList.showsPlaceholder() ? kit::kPlaceholderRowHeight : 50;
}

platform::TableViewCell *MessageViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                      const platform::IndexPath &indexPath)
{
    if (m_newsList.showsPlaceholder())
        return m_newsList.placeholderCell(tableView);
    auto *cell =
        dynamic_cast<MessageTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = new MessageTableViewCell;
    cell->setDict(json::object(m_newsList.row(indexPath.row)));
    return cell;
}

void MessageViewController::didSelectRowAtIndexPath(platform::TableView *,
                                                    const platform::IndexPath &indexPath)
{
    // The rowCount bound keeps a tap on the placeholder row from reading a record. Taps are also
    // ignored while a content request runs, so m_opening cannot change before its answer arrives.
    if (indexPath.row < 0 || indexPath.row >= m_newsList.rowCount() || m_newsContent.isInFlight())
        return;
    m_opening = json::object(m_newsList.row(indexPath.row));
    m_newsContent.send({{QStringLiteral("news_id"), json::text(m_opening, QStringLiteral("news_id"))}});
}

// The answer itself is not read; its arrival alone opens the page.
void MessageViewController::contentLoaded(const QJsonObject &)
{
    // The page shows the list's own record; the answer only says the message may be opened (and is read).
    auto page = std::make_shared<AboutUsViewController>();
    page->setTitleStr(json::text(m_opening, QStringLiteral("news_title")));
    page->setUrlStr(json::text(m_opening, QStringLiteral("news_content")));
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(page, true);
}

void MessageViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    // The opener is locked first, so the same pointer is refreshed and then popped to. The refresh
    // runs before the pop so the opener is up to date when it shows. With no root navigation or no
    // live opener, only one screen is popped.
    const std::shared_ptr<platform::ViewController> target = m_target.lock();
    if (m_updataPoint)
        m_updataPoint();
    shell::tabBarAnimateShow();
    const std::shared_ptr<platform::NavigationController> root = shell::rootNavigation();
    if (root && target)
        root->popToViewController(target.get(), true);
    else if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
