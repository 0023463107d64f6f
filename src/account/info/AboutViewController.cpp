/*
 * Shows the "关于我们" page as three grouped sections of one cell each, whose HTML texts come from one
 * server page. m_page loads the page; pageLoaded copies each section's text by its key and creates
 * the table once. cellForRowAtIndexPath loads a section's text into its cell's web view only when
 * that view does not show it yet. When a load finishes, a script measures the content height;
 * heightMeasured stores it and reloads the table if it changed, and the shown-section check keeps
 * that reload from loading texts again, so the reloads stop once the heights settle.
 */
#include "AboutViewController.h"

#include "account/AccountLayout.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/Images.h"
#include "ui/common/ServerPages.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/WebView.h"

#include <QLabel>

namespace {

// One reuse identifier per section: a reload hands each section the cell that already shows its text, so
// no text is loaded twice.
QString cellIdentifier(int section)
{
    return QStringLiteral("cellID%1").arg(section);
}
// The section a web view shows, kept on the view so a reused cell knows whether to load again.
const char *const kShownSection = "shownSection";

// A section's icon image name, its caption and the key of its HTML text in the server page.
struct Section
{
    QString icon;
    QString caption;
    QString key;
};

// The order here is the index into m_texts and m_heights, and so into the show, will and idea
// accessors.
const std::array<Section, 3> &sections()
{
    static const std::array<Section, 3> list{{
        {QStringLiteral("aboutpt"), QStringLiteral("平台介绍"), QStringLiteral("platform_introduce")},
        {QStringLiteral("aboutyj"), QStringLiteral("我们的愿景"), QStringLiteral("our_vision")},
        {QStringLiteral("aboutll"), QStringLiteral("我们的经营"), QStringLiteral("management_idea")},
    }};
    return list;
}

class AboutTableViewCell final : public platform::TableViewCell
{
public:
    // Puts the icon and caption in a 40k-high band at the top and the web view below it, 30k high
    // until its section's height is measured; s scales widths to a 320-wide screen, k scales
    // heights.
    explicit AboutTableViewCell(int section)
        : platform::TableViewCell(platform::TableViewCellStyle::Default, cellIdentifier(section))
    {
        const double w = platform::Screen::main().width();
        const double s = w / 320;
        const double k = util::heightFactor();
        setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        dian_image = new QLabel(contentView());
        platform::setFrame(dian_image, QRectF(10 * s, 5 * k, 30 * k, 30 * k));
        dian_image->setScaledContents(true);
        const double captionLeft = 10 * s + 30 * k + 5;
        // The caption starts 5 past the icon's right edge and runs to the screen's edge, in
        // 19-point type in the largest mode, else 17.
        canshu_label = util::makeLabel(contentView(), QRectF(captionLeft, 0, w - captionLeft, 40 * k),
                                       QString(), {.size = accountlayout::isLargestMode() ? 19.0 : 17.0});
        canshu_label->setObjectName(QStringLiteral("canshu_label"));
        content_web = new platform::WebView(contentView());
        content_web->setObjectName(QStringLiteral("content_web"));
        platform::setFrame(content_web, QRectF(10 * s, 40 * k, w - 20 * s, 30 * k));
        platform::setBackgroundColor(content_web, Qt::white);
    }

    QLabel *dian_image;
    QLabel *canshu_label;
    platform::WebView *content_web;
};

} // namespace

AboutViewController::AboutViewController()
{
    // Back to the "更多" list, which has no tab bar.
    setBackStyle(Back::KeepTabBarHidden);
}

AboutViewController::~AboutViewController()
{
    // The table is detached before this controller goes, so that no later call from it reaches
    // this object.
    if (m_tableview) {
        m_tableview->setDataSource(nullptr);
        m_tableview->setDelegate(nullptr);
    }
}

QString AboutViewController::heightScript()
{
    // Math.ceil rounds a fractional height up, e.g. 240.3 to 241, so the view is never shorter
    // than its content.
    return QStringLiteral("Math.ceil(document.documentElement.getBoundingClientRect().height)");
}

void AboutViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("关于我们"), QString(), view(), true);
    loadData();
}

void AboutViewController::loadData()
{
    m_page.load(serverpages::AboutUs);
}

void AboutViewController::pageLoaded(const QJsonObject &page)
{
    m_dataDict = page;
    // Each section takes the text under its own key, in the order of sections().
    for (std::size_t i = 0; i < sections().size(); ++i)
        m_texts[i] = json::text(page, sections()[i].key);
    // Only the first answer builds the table: createTableview returns at once when it exists.
    createTableview();
}

void AboutViewController::createTableview()
{
    if (m_tableview)
        return;
    m_tableview = new platform::TableView(platform::TableViewStyle::Grouped);
    m_tableview->setObjectName(QStringLiteral("aboutTableView"));
    platform::setFrame(m_tableview, QRectF(0, 64, view()->width(), view()->height() - 64));
    m_tableview->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_tableview->setShowsVerticalScrollIndicator(false);
    m_tableview->setShowsHorizontalScrollIndicator(false);
    m_tableview->setDataSource(this);
    m_tableview->setDelegate(this);
    platform::addSubview(view(), m_tableview);
}

int AboutViewController::numberOfSections(platform::TableView *)
{
    return int(sections().size());
}

int AboutViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return 1;
}

qreal AboutViewController::heightForRowAtIndexPath(platform::TableView *,
                                                   const platform::IndexPath &indexPath)
{
    // The row is the 40k caption band plus the text height, which is 0 until measured: with k = 1
    // and a measured 240 the row is 280.
    return m_heights.at(std::size_t(indexPath.section)) + 40 * util::heightFactor();
}

qreal AboutViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return util::heightFactor();
}

qreal AboutViewController::heightForFooterInSection(platform::TableView *, int)
{
    // Sections are set apart by this 10k footer; the header is only k high.
    return 10 * util::heightFactor();
}

platform::TableViewCell *AboutViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                    const platform::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<AboutTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(cellIdentifier(indexPath.section)));
    if (!cell) {
        // A new cell's web view reports each finished load here; a reused cell keeps the
        // connection it was made with.
        cell = new AboutTableViewCell(indexPath.section);
        platform::WebView *web = cell->content_web;
        connect(web, &platform::WebView::didFinishLoad, this, [this, web] { webViewDidFinishLoad(web); });
    }
    const auto section = std::size_t(indexPath.section);
    cell->dian_image->setPixmap(imageNamed(sections()[section].icon));
    cell->canshu_label->setText(sections()[section].caption);
    platform::WebView *web = cell->content_web;
    platform::setTag(web, indexPath.section);
    const QRectF frame = platform::frame(web);
    // A measured height goes to the web view; with none yet it keeps the 30k it was built with.
    if (m_heights[section] > 0)
        platform::setFrame(web, QRectF(frame.topLeft(), QSizeF(frame.width(), m_heights[section])));
    // A reload configures the cells again; a web view that already shows its section's text keeps it.
    if (web->property(kShownSection).toInt() != indexPath.section + 1) {
        // section + 1 is stored so that 0, the value of a view that never loaded, means none.
        web->setProperty(kShownSection, indexPath.section + 1);
        web->loadHTMLString(m_texts[section]);
    }
    return cell;
}

void AboutViewController::webViewDidFinishLoad(platform::WebView *webView)
{
    // A view with no section marked gives -1 here and is ignored.
    const int section = webView->property(kShownSection).toInt() - 1;
    if (section < 0 || section >= int(sections().size()))
        return;
    const QRectF frame = platform::frame(webView);
    // The view is set 1 high before the script runs; heightMeasured then gives it the measured
    // height.
    platform::setFrame(webView, QRectF(frame.topLeft(), QSizeF(frame.width(), 1)));
    // The script answers later: the weak screen pointer and the QPointer let that answer drop if
    // the screen or the view is gone by then.
    QPointer<platform::WebView> web = webView;
    std::weak_ptr<AboutViewController> self = weakThis<AboutViewController>();
    webView->evaluateJavaScript(heightScript(), [self, web, section](const QVariant &result) {
        auto screen = self.lock();
        if (!screen || !web)
            return;
        screen->heightMeasured(section, web, result.toDouble());
    });
}

void AboutViewController::heightMeasured(int section, platform::WebView *webView, double height)
{
    const QRectF frame = platform::frame(webView);
    // The view takes the measured height even if it now shows another section, but only the height
    // of its current section is stored.
    platform::setFrame(webView, QRectF(frame.topLeft(), QSizeF(frame.width(), height)));
    if (webView->property(kShownSection).toInt() != section + 1)
        return;
    double &stored = m_heights.at(std::size_t(section));
    // Adding 1 to both sides lets qFuzzyCompare work when a value is 0; an unchanged height stops
    // the reload cycle here.
    if (qFuzzyCompare(stored + 1, height + 1))
        return;
    stored = height;
    ++m_measuredReloads;
    if (m_tableview)
        m_tableview->reloadData();
}
