/*
 * Lists the help entries in one grouped section, each row a title and the first line of its HTML
 * answer, and opens an entry's whole answer on a tap. m_helpList loads the entries, takes each
 * answer's data list as the rows, is attached to the table once it is built, and decides when a
 * placeholder row stands in for the entries. The answer line is a RichLineLabel drawing a
 * NoResourceDocument from answerDocument, cut with "…" to the label's width. A tap pushes
 * AboutUsViewController with the entry's HTML, on the root navigation when there is one.
 */
#include "HelpCenterViewController.h"

#include "AboutUsViewController.h"
#include "account/AccountLayout.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"

#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <memory>

namespace {

// All rows share one layout, so one reuse identifier serves them.
const QString kCellIdentifier = QStringLiteral("cellID");

// A document that loads nothing the HTML names: no pictures, no style sheets, no files.
class NoResourceDocument final : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    // Every resource request gets an empty QVariant, so nothing the HTML names is fetched.
    QVariant loadResource(int, const QUrl &) override { return QVariant(); }
};

// One line of styled text: the first line of the document; a line wider than the label ends in "…" where
// it would leave the label, as the settings rows do, so that no glyph is cut at the edge. The "text"
// property holds what is drawn.
class RichLineLabel final : public QWidget
{
public:
    explicit RichLineLabel(QWidget *parent) : QWidget(parent) {}

    QTextDocument *document() const { return m_document.get(); }
    // Starts over from the HTML on each call: the old document and any cut are dropped, and elide
    // works on a fresh one.
    void setHtml(const QString &html, const QFont &font)
    {
        m_html = html;
        m_font = font;
        m_document.reset(HelpCenterViewController::answerDocument(html));
        m_document->setDefaultFont(font);
        QTextOption option = m_document->defaultTextOption();
        // No wrapping keeps the whole first block on one line, whose width elide compares with the
        // label's.
        option.setWrapMode(QTextOption::NoWrap);
        m_document->setDefaultTextOption(option);
        // With no margin the text starts at the label's left edge, so the measured line width is
        // the drawn one.
        m_document->setDocumentMargin(0);
        // The uncut first block, from which elide puts back the characters it tried cutting.
        m_fullText = m_document->firstBlock().text();
        m_elidedAt = -1;
        elide();
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // A cut made for the old width starts again from the whole line.
        if (m_elidedAt >= 0)
            setHtml(m_html, m_font);
        else
            elide();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!m_document || m_document->isEmpty())
            return;
        // The first line only, centred in the label's height.
        m_document->size();
        // The size() call just above forces the layout, so the first block has its lines here.
        const QTextBlock first = m_document->firstBlock();
        const QTextLayout *layout = first.layout();
        // With no laid-out line, the whole document's height stands in for the line's.
        const double lineHeight =
            layout && layout->lineCount() > 0 ? layout->lineAt(0).height() : m_document->size().height();
        // Centres the line: a 30-high label with a 20-high line draws it from 5 down.
        painter.translate(0, (height() - lineHeight) / 2);
        QAbstractTextDocumentLayout::PaintContext context;
        // The clip keeps any further lines or blocks of the answer from drawing below the first.
        context.clip = QRectF(0, 0, width(), lineHeight);
        painter.setClipRect(context.clip);
        m_document->documentLayout()->draw(&painter, context);
    }

private:
    double firstLineWidth() const
    {
        // size() lays the document out before the line is read; with no line the width is 0.
        m_document->size();
        const QTextLayout *layout = m_document->firstBlock().layout();
        return layout && layout->lineCount() > 0 ? layout->lineAt(0).naturalTextWidth() : 0;
    }

    void elide()
    {
        if (!m_document)
            return;
        const QString ellipsis = QStringLiteral("…");
        const QTextBlock first = m_document->firstBlock();
        if (firstLineWidth() > width()) {
            // The room left for text once a "…" in the default font ends the line: a 100-wide
            // label and a 10-wide "…" leave 90.
            const double room =
                width() - QFontMetricsF(m_document->defaultFont()).horizontalAdvance(ellipsis);
            // The character at that x is where the cut starts; a negative room is read as 0.
            int at = first.layout()->lineAt(0).xToCursor(qMax(0.0, room), QTextLine::CursorOnCharacter);
            // Back off a character while the line with its "…" still runs past the edge (a bold or larger
            // run is wider than the default font's "…").
            while (at >= 0) {
                QTextCursor cursor(m_document.get());
                cursor.setPosition(first.position() + at);
                cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                // Everything from at to the block's end becomes "…", and the line is measured
                // again.
                cursor.insertText(ellipsis);
                if (firstLineWidth() <= width() || at == 0)
                    break;
                cursor.setPosition(first.position() + at);
                cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                // Still too wide: the cut tail is put back from m_fullText and the cut starts one
                // character earlier, e.g. 11 after 12; at 0 the line is "…" alone and the loop
                // stops.
                cursor.insertText(m_fullText.mid(at));
                --at;
            }
            m_elidedAt = at;
        }
        // Set on every call, cut or not, so it matches what paintEvent draws.
        setProperty("text", m_document->firstBlock().text());
        update();
    }

    std::unique_ptr<QTextDocument> m_document;
    QString m_html;
    QFont m_font;
    QString m_fullText;
    // Where the "…" stands in the first line; -1 while the whole line is shown.
    int m_elidedAt = -1;
};

class HelpCentreCell final : public platform::TableViewCell
{
public:
    // The title fills the top 40k band; the answer line overlaps its last 11k and is 30k high; a
    // k-high grey line sits at 59k, the bottom of the 60k row.
    HelpCentreCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kCellIdentifier)
    {
        const double w = platform::Screen::main().width();
        const double s = w / 320;
        const double k = util::heightFactor();
        const bool large = accountlayout::isLargestMode();
        setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        helptitle_label = util::makeLabel(contentView(), QRectF(10 * s, 0, w - 10 * s, 40 * k), QString(),
                                          {.size = large ? 19.0 : 17.0});
        helptitle_label->setObjectName(QStringLiteral("helptitle_label"));
        helpcontent_label = new RichLineLabel(contentView());
        helpcontent_label->setObjectName(QStringLiteral("helpcontent_label"));
        platform::setFrame(helpcontent_label, QRectF(10 * s, 40 * k - 11 * k, w - 20 * s, 30 * k));
        // Answers use 16-point type in the largest mode, else 14.
        m_answerFont = util::systemFont(large ? 16 : 14);
        auto *line = new QWidget(contentView());
        platform::setFrame(line, QRectF(0, 59 * k, w, k));
        platform::setBackgroundColor(line, style::backgroundGrey());
    }

    void setEntry(const QJsonObject &entry)
    {
        helptitle_label->setText(json::text(entry, QStringLiteral("help_title")));
        helpcontent_label->setHtml(json::text(entry, QStringLiteral("help_content")), m_answerFont);
    }

    QLabel *helptitle_label;
    RichLineLabel *helpcontent_label;

private:
    QFont m_answerFont;
};

} // namespace

HelpCenterViewController::HelpCenterViewController()
{
    m_helpList.setReader([](const QJsonObject &answer) {
        // Each answer's data, read as a list, gives the page's rows.
        return PagedList::Page{json::list(envelope::data(answer)), true};
    });
    m_helpList.setLastPageText(QString());
}

HelpCenterViewController::~HelpCenterViewController()
{
    // Detached first so that no call from the table reaches this controller once it is gone.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void HelpCenterViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("帮助中心"), QString(), view(), true);
    // The table comes before the load so the list is attached to it when the first answer arrives.
    createTableview();
    loadData();
}

void HelpCenterViewController::loadData()
{
    m_helpList.reload();
}

// The table stands from the start: a load that failed says so in it, and a pull-down asks again.
void HelpCenterViewController::createTableview()
{
    // A second call only reloads the existing table.
    if (m_tableView) {
        m_tableView->reloadData();
        return;
    }
    m_tableView = new platform::TableView(platform::TableViewStyle::Grouped);
    m_tableView->setObjectName(QStringLiteral("helpTableView"));
    platform::setFrame(m_tableView, QRectF(0, 64, view()->width(), view()->height() - 64));
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    platform::addSubview(view(), m_tableView);
    // The list gets the table and a weak handle to this screen, so it can fill the table without
    // keeping the screen alive.
    m_helpList.attach(m_tableView, weak_from_this());
}

QTextDocument *HelpCenterViewController::answerDocument(const QString &html)
{
    // The caller owns the new document; RichLineLabel holds it in a unique_ptr.
    auto *document = new NoResourceDocument;
    document->setHtml(html);
    return document;
}

int HelpCenterViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_helpList.shownRowCount();
}

qreal HelpCenterViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    // While the placeholder shows, each row takes its height; otherwise rows are 60k, matching the
    // cell's layout.
    return m_helpList.showsPlaceholder() ? kit::kPlaceholderRowHeight : 60 * util::heightFactor();
}

qreal HelpCenterViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return util::heightFactor();
}

platform::TableViewCell *HelpCenterViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                         const platform::IndexPath &indexPath)
{
    // While the placeholder shows, each row is the list's placeholder cell.
    if (m_helpList.showsPlaceholder())
        return m_helpList.placeholderCell(tableView);
    auto *cell =
        dynamic_cast<HelpCentreCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = new HelpCentreCell;
    // A reused cell takes the new entry's title and answer through setEntry.
    cell->setEntry(json::object(m_helpList.row(indexPath.row)));
    return cell;
}

void HelpCenterViewController::didSelectRowAtIndexPath(platform::TableView *,
                                                       const platform::IndexPath &indexPath)
{
    // Checked against rowCount, the loaded entries, so an index past them, such as a placeholder
    // row when there are none, opens nothing.
    if (indexPath.row < 0 || indexPath.row >= m_helpList.rowCount())
        return;
    auto page = std::make_shared<AboutUsViewController>();
    // The detail page gets the entry's full HTML, not the one cut line.
    page->setUrlStr(json::text(json::object(m_helpList.row(indexPath.row)), QStringLiteral("help_content")));
    page->setTitleStr(QStringLiteral("帮助详情"));
    // Pushed on the root navigation when the shell has one, else on this screen's own.
    if (const std::shared_ptr<platform::NavigationController> root = shell::rootNavigation())
        root->pushViewController(page, true);
    else if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(page, true);
}

void HelpCenterViewController::popVCAction(QObject *sender)
{
    Q_UNUSED(sender);
    shell::tabBarAnimateHidden();
    if (platform::NavigationController *nav = navigationController())
        nav->popViewController(true);
}
