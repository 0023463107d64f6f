/*
 * Shows the "更多" list, whose five rows come from a fixed table, with the logout button in the
 * list's footer. Rows 0 and 2 push local screens. Rows 1, 3 and 4 ask m_page for a server page of
 * a known type. When pageLoaded gets the answer, it stores it, looks up the title and key again
 * from the type m_page reports, and pushes a page built from the text read under that key. Logging
 * out clears the stored login and presents the login screen, which on completion shows the tab bar
 * and selects the first tab.
 */
#include "MoreViewController.h"

#include "info/AboutUsViewController.h"
#include "info/AboutViewController.h"
#include "info/HelpCenterViewController.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/ServerPages.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

#include <optional>

namespace {

// The same identifier is used to dequeue cells and to construct them, so reused cells are found
// again.
const QString kCellIdentifier = QStringLiteral("cellId1");

// Light grey with 242/255 in each channel, used for both the list background and each row's bottom
// line.
QColor rowGrey()
{
    return platform::rgba(242 / 255.0, 242 / 255.0, 242 / 255.0);
}

struct MoreRow
{
    QString icon;
    QString caption;
};

// The order is significant because didSelectRowAtIndexPath switches on the row index. Reordering
// these entries needs the same change there. The count also sets the footer's height in getUI.
const QList<MoreRow> &rows()
{
    static const QList<MoreRow> list{
        {QStringLiteral("moreGy"), QStringLiteral("关于我们")},
        {QStringLiteral("moreGs"), QStringLiteral("公司介绍")},
        {QStringLiteral("morebz"), QStringLiteral("帮助中心")},
        {QStringLiteral("aqBtn"), QStringLiteral("安全保障")},
        {QStringLiteral("morelx"), QStringLiteral("联系我们")},
    };
    return list;
}

// The page rows: their type, title and the key of their text.
struct PageRow
{
    int type;
    QString title;
    QString key;
};

// Only these three types are known. Any other type gives nullopt, so loadDatawithtype sends
// nothing and pageLoaded drops the answer.
std::optional<PageRow> pageOfType(int type)
{
    switch (type) {
    case serverpages::CompanyIntroduction:
        return PageRow{type, QStringLiteral("公司介绍"), QStringLiteral("company_introduce")};
    case serverpages::SecurityAssurance:
        return PageRow{type, QStringLiteral("安全保障"), QStringLiteral("security_assurance")};
    case serverpages::ContactUs:
        return PageRow{type, QStringLiteral("联系我们"), QStringLiteral("contact_us")};
    default:
        return std::nullopt;
    }
}

// A row of the list: icon, caption, arrow and the line below.
class MoreTableViewCell final : public platform::TableViewCell
{
public:
    MoreTableViewCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kCellIdentifier)
    {
        const double w = platform::Screen::main().width();
        // s scales x positions from a 320-wide layout. On a 375-wide screen s is about 1.17, the
        // icon sits at x≈14 and the arrow at x≈351.6. The caption stays at an unscaled x of 60.
        const double s = w / 320;
        setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        signImageView = new QLabel(contentView());
        platform::setFrame(signImageView, QRectF(12 * s, 7, 35, 35));
        signImageView->setScaledContents(true);
        LB = util::makeLabel(contentView(), QRectF(60, 15, 130, 20), QString(),
                             {.size = 17, .color = style::mediumGrey()});
        goImageView = new QLabel(contentView());
        platform::setFrame(goImageView, QRectF(300 * s, 12, 10, 20));
        goImageView->setScaledContents(true);
        goImageView->setPixmap(imageNamed(QStringLiteral("jt")));
        view = new QWidget(contentView());
        // The line is placed at y 50, the height heightForRowAtIndexPath returns for every row.
        platform::setFrame(view, QRectF(0, 50, w, 1));
        platform::setBackgroundColor(view, rowGrey());
    }

    QLabel *signImageView;
    QLabel *LB;
    QLabel *goImageView;
    QWidget *view;
};

} // namespace

MoreViewController::MoreViewController() = default;

MoreViewController::~MoreViewController()
{
    // The table is held by QPointer and may already be gone. If it still exists, its callbacks are
    // cleared so it does not call back into this destroyed controller.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void MoreViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    getUI();
}

void MoreViewController::getUI()
{
    const double w = view()->width();
    const double h = view()->height();
    // The table starts at 64, under the navigation bar drawn below.
    m_tableView = getTableView(QRectF(0, 64, w, h - 50));
    m_tableView->setObjectName(QStringLiteral("moreTableView"));
    platform::setBackgroundColor(m_tableView, rowGrey());
    platform::addSubview(view(), m_tableView);

    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("更多"), QString(), view(), true);

    // The button lies in the list's content below the fifth row, so it scrolls with the rows.
    const double rowsBottom = 50.0 * rows().size();
    auto *footer = new QWidget;
    platform::setFrame(footer, QRectF(0, 0, w, 310 + 50 + 10 - rowsBottom));
    m_logoutButton = new CustomButton(footer);
    m_logoutButton->setObjectName(QStringLiteral("logoutButton"));
    platform::setFrame(m_logoutButton, QRectF(40, 310 - rowsBottom, w - 80, 50));
    m_logoutButton->setBackgroundImage(imageNamed(QStringLiteral("moreBtn")));
    m_logoutButton->setText(QStringLiteral("退出登录"));
    m_logoutButton->setTitleColor(Qt::white);
    m_logoutButton->setTitleFont(util::systemFont(17));
    connect(m_logoutButton, &QAbstractButton::clicked, this, &MoreViewController::ClicklogOut);
    m_tableView->setTableFooterView(footer);
}

int MoreViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(rows().size());
}

qreal MoreViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return 50;
}

platform::TableViewCell *MoreViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                   const platform::IndexPath &indexPath)
{
    // dynamic_cast gives null when there is no reusable cell or it is another type, and a new cell
    // is made then.
    auto *cell =
        dynamic_cast<MoreTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = new MoreTableViewCell;
    // value() returns an empty icon and caption for an out-of-range row instead of failing.
    const MoreRow row = rows().value(indexPath.row);
    cell->signImageView->setPixmap(imageNamed(row.icon));
    cell->LB->setText(row.caption);
    return cell;
}

void MoreViewController::didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    platform::NavigationController *nav = navigationController();
    // The cases follow rows(): 0 about, 1 company, 2 help, 3 security, 4 contact. Without a
    // navigation controller, rows 0 and 2 do nothing.
    switch (indexPath.row) {
    case 0:
        if (nav)
            nav->pushViewController(std::make_shared<AboutViewController>(), true);
        break;
    case 1:
        loadDatawithtype(serverpages::CompanyIntroduction);
        break;
    case 2: {
        auto help = std::make_shared<HelpCenterViewController>();
        help->setTitle(QStringLiteral("帮助中心"));
        if (nav)
            nav->pushViewController(help, true);
        break;
    }
    case 3:
        loadDatawithtype(serverpages::SecurityAssurance);
        break;
    case 4:
        loadDatawithtype(serverpages::ContactUs);
        break;
    }
}

void MoreViewController::loadDatawithtype(int type)
{
    // A type without a known title and key is never requested.
    if (pageOfType(type))
        m_page.load(type);
}

void MoreViewController::pageLoaded(const QJsonObject &page)
{
    // The type comes from m_page rather than from the answer, because the answer is only the page
    // object.
    const std::optional<PageRow> row = pageOfType(m_page.type());
    if (!row)
        return;
    // The answer is stored even when there is no navigation controller to push onto.
    m_contentDict = page;
    auto about = std::make_shared<AboutUsViewController>();
    about->setTitleStr(row->title);
    about->setUrlStr(json::text(page, row->key));
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(about, true);
}

void MoreViewController::ClicklogOut()
{
    // The login is cleared before the login screen appears. The completion ignores its value and
    // only shows the tab bar and selects tab 0.
    util::clearLoginState();
    shell::presentLogin(
        [](const QJsonValue &) {
            shell::tabBarAnimateShow();
            shell::selectTab(0);
        },
        true);
}
