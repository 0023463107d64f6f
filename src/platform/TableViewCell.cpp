/*
 * Implements one table row as a widget: the standard labels and image view are made on first use
 * inside a content view, while the drawn accessory, any accessory or background view and a
 * one-pixel separator are children of the cell itself. Every setter that changes geometry ends in
 * layoutSubviews(). That method places the accessory first, narrows the content view to the width
 * left, lays the labels out by style and finishes with updateSeparator(). The table passes in its
 * separator settings through attach(). Taps run press, move, release, and a release inside the row
 * calls the table's cellTapped(); selection and highlight only trigger a repaint.
 */
#include "TableViewCell.h"

#include "TableView.h"
#include "View.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {

// Width of the drawn accessory's strip, which layoutSubviews sets 5 more pixels in from the right
// edge: on a 320-wide cell it spans x 282 to 315, and the content ends at 282.
constexpr qreal kAccessoryWidth = 33;

// Text colour of the Value1 style's right-aligned detail label.
QColor detailGrey()
{
    return QColor(142, 142, 147);
}

// The standard accessories, drawn: the disclosure chevron, the check mark, the info button.
class Accessory final : public QWidget
{
public:
    explicit Accessory(QWidget *parent) : QWidget(parent)
    {
        // Mouse events fall through to the cell, so a press on the chevron or check still
        // highlights and taps the row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("cellAccessory"));
    }
    // Set by TableViewCell::setAccessoryType through a static_cast, which holds because
    // m_accessory is only ever assigned an Accessory; None paints nothing.
    TableViewCellAccessoryType type = TableViewCellAccessoryType::None;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Every glyph is placed relative to the centre, so it stays vertically centred whatever
        // row height the strip is given.
        const QPointF c = QRectF(rect()).center();
        switch (type) {
        case TableViewCellAccessoryType::None:
            break;
        case TableViewCellAccessoryType::DisclosureIndicator: {
            QPen pen(QColor(199, 199, 204), 2.0);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
            // The chevron's point sits 3 pixels right of centre, with arms running 6 left and 6.5
            // up and down from it.
            const QPointF tip(c.x() + 3, c.y());
            p.drawPolyline(QPolygonF({tip + QPointF(-6, -6.5), tip, tip + QPointF(-6, 6.5)}));
            break;
        }
        case TableViewCellAccessoryType::Checkmark: {
            QPen pen(QColor(0, 122, 255), 2.0);
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            // A short stroke from 6 left of centre down to 2 left and 4.5 below, then a long one
            // up to 6 right and 5 above.
            p.drawPolyline(QPolygonF({c + QPointF(-6, 0), c + QPointF(-2, 4.5), c + QPointF(6, -5)}));
            break;
        }
        case TableViewCellAccessoryType::DetailDisclosureButton: {
            p.setPen(QPen(QColor(0, 122, 255), 1.2));
            // A circle of radius 10, matching the 20-by-20 square the letter is centred in below.
            p.drawEllipse(c, 10, 10);
            QFont font;
            font.setPixelSize(13);
            font.setBold(true);
            font.setItalic(true);
            p.setFont(font);
            p.drawText(QRectF(c.x() - 10, c.y() - 10, 20, 20), Qt::AlignCenter, QStringLiteral("i"));
            break;
        }
        }
    }
};

} // namespace

// Builds only the content view and the hidden separator; labels, image view and accessory appear
// when first asked for, each followed by a fresh layout.
TableViewCell::TableViewCell(TableViewCellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_style(style), m_reuseIdentifier(reuseIdentifier)
{
    setObjectName(QStringLiteral("tableViewCell"));
    setBackgroundColor(this, Qt::white);
    // A starting size, so the first layout has a non-zero width and height to divide.
    resize(320, 44);
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("cellContentView"));
    m_separator = new QWidget(this);
    // The line under the row must not swallow presses on it; it stays hidden until attach() turns
    // separators on.
    m_separator->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_separator->setAutoFillBackground(true);
    m_separator->hide();
    layoutSubviews();
}

TableViewCell::~TableViewCell() = default;

// Shared by textLabel() and detailTextLabel(): a shown label in the content view with the given
// pixel size and colour that lets mouse events through to the cell.
QLabel *TableViewCell::makeLabel(int pixelSize, const QColor &color)
{
    auto *label = new QLabel(m_contentView);
    // A row's texts are shown as they stand, never read as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    platform::setTextColor(label, color);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->show();
    return label;
}

QLabel *TableViewCell::textLabel()
{
    // Value2 gets a 12-pixel, right-aligned label for its narrow left column; every other style
    // gets a 17-pixel black one. Laying out again at once puts the new label in place.
    if (!m_textLabel) {
        const bool small = m_style == TableViewCellStyle::Value2;
        m_textLabel = makeLabel(small ? 12 : 17, small ? QColor(0, 122, 255) : QColor(Qt::black));
        m_textLabel->setObjectName(QStringLiteral("textLabel"));
        if (small)
            m_textLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layoutSubviews();
    }
    return m_textLabel;
}

QLabel *TableViewCell::detailTextLabel()
{
    // No label is ever made for Default, so callers must handle null; Subtitle falls to the
    // default branch and gets the 12-pixel detail below the text.
    if (m_style == TableViewCellStyle::Default)
        return nullptr;
    if (!m_detailTextLabel) {
        switch (m_style) {
        case TableViewCellStyle::Value1:
            m_detailTextLabel = makeLabel(17, detailGrey());
            m_detailTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case TableViewCellStyle::Value2:
            m_detailTextLabel = makeLabel(15, Qt::black);
            break;
        default:
            m_detailTextLabel = makeLabel(12, Qt::black);
            break;
        }
        m_detailTextLabel->setObjectName(QStringLiteral("detailTextLabel"));
        layoutSubviews();
    }
    return m_detailTextLabel;
}

QLabel *TableViewCell::imageView()
{
    // Takes space in layoutSubviews only once it holds a non-null pixmap; until then it gets an
    // empty frame.
    if (!m_imageView) {
        m_imageView = new QLabel(m_contentView);
        m_imageView->setObjectName(QStringLiteral("imageView"));
        m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_imageView->setAlignment(Qt::AlignCenter);
        m_imageView->show();
        layoutSubviews();
    }
    return m_imageView;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    m_accessoryType = type;
    // The drawn accessory is made the first time a type other than None is set and is kept from
    // then on; setting None afterwards only hides it at the next layout.
    if (type != TableViewCellAccessoryType::None && !m_accessory)
        m_accessory = new Accessory(this);
    if (m_accessory) {
        static_cast<Accessory *>(m_accessory)->type = type;
        m_accessory->update();
    }
    layoutSubviews();
}

void TableViewCell::setAccessoryView(QWidget *view)
{
    if (m_accessoryView == view)
        return;
    // deleteLater lets the old view finish any event it is handling; setting the same view again
    // returns early above, so it is never deleted while still in use. While a view is set, the
    // drawn accessory is hidden.
    if (m_accessoryView)
        m_accessoryView->deleteLater();
    m_accessoryView = view;
    if (view)
        addSubview(this, view);
    layoutSubviews();
}

void TableViewCell::setBackgroundView(QWidget *view)
{
    if (m_backgroundView == view)
        return;
    if (m_backgroundView)
        m_backgroundView->deleteLater();
    m_backgroundView = view;
    if (view) {
        addSubview(this, view);
        // Lowered below the content view and the other children, so it sits behind the labels.
        view->lower();
    }
    layoutSubviews();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    // animated is ignored; an unchanged state returns early so no repaint is queued.
    Q_UNUSED(animated);
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    Q_UNUSED(animated);
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

EdgeInsets TableViewCell::separatorInset() const
{
    // A cell's own inset wins; otherwise the table's, as last passed to attach().
    return m_separatorInset.value_or(m_tableSeparatorInset);
}

void TableViewCell::setSeparatorInset(const EdgeInsets &inset)
{
    m_separatorInset = inset;
    updateSeparator();
}

void TableViewCell::setLayoutMargins(const EdgeInsets &margins)
{
    m_layoutMargins = margins;
    layoutSubviews();
}

// Clears a pending press as well as highlight and selection, so a reused row cannot turn a press
// begun on its last row into a tap; texts, image and accessory are left as they were.
void TableViewCell::prepareForReuse()
{
    m_pressed = false;
    setHighlighted(false);
    setSelected(false);
}

TableView *TableViewCell::tableView() const
{
    // attach() is the only place m_table is set, always with a TableView, which makes the downcast
    // hold; the weak pointer reads null once the table is gone.
    return static_cast<TableView *>(m_table.data());
}

QColor TableViewCell::highlightColor()
{
    return QColor(217, 217, 217);
}

// Called by the table, a friend class, to hand over its separator settings; updating at once
// applies them without waiting for a layout.
void TableViewCell::attach(TableView *table, bool separatorShown, const QColor &separatorColor,
                           const EdgeInsets &tableInset)
{
    m_table = table;
    m_separatorShown = separatorShown;
    m_separatorColor = separatorColor;
    m_tableSeparatorInset = tableInset;
    updateSeparator();
}

void TableViewCell::updateSeparator()
{
    // Hidden until attach() enables separators.
    if (!m_separatorShown) {
        m_separator->hide();
        return;
    }
    const EdgeInsets inset = separatorInset();
    QPalette palette = m_separator->palette();
    palette.setColor(QPalette::Window, m_separatorColor);
    m_separator->setPalette(palette);
    const qreal left = inset.left;
    // Width clamped at zero: on a 320-wide cell with 15 left and 0 right inset, the line starts at
    // x 15 and is 305 wide.
    const qreal w = qMax<qreal>(0, width() - left - inset.right);
    setFrame(m_separator, QRectF(left, height() - 1, w, 1));
    m_separator->show();
    // Raised on every call, so it stays above background or accessory views added since.
    m_separator->raise();
}

void TableViewCell::layoutSubviews()
{
    const qreal w = width();
    const qreal h = height();
    // True for a custom view or any drawn type but None; it decides whether the labels keep the
    // right margin.
    const bool hasAccessory = m_accessoryView || m_accessoryType != TableViewCellAccessoryType::None;
    qreal contentWidth = w;
    // A custom view keeps its own size, sits against the right margin and is centred vertically;
    // the content view ends where it begins.
    if (m_accessoryView) {
        const QSizeF size = QSizeF(m_accessoryView->size());
        setFrame(m_accessoryView, QRectF(w - m_layoutMargins.right - size.width(), (h - size.height()) / 2,
                                         size.width(), size.height()));
        contentWidth = w - m_layoutMargins.right - size.width();
        if (m_accessory)
            m_accessory->hide();
    } else if (m_accessory) {
        m_accessory->setVisible(m_accessoryType != TableViewCellAccessoryType::None);
        setFrame(m_accessory, QRectF(w - kAccessoryWidth - 5, 0, kAccessoryWidth, h));
        // A drawn accessory set back to None is hidden and gives its strip back to the content.
        if (hasAccessory)
            contentWidth = w - kAccessoryWidth - 5;
    }
    setFrame(m_contentView, QRectF(0, 0, contentWidth, h));
    if (m_backgroundView)
        setFrame(m_backgroundView, QRectF(0, 0, w, h));

    qreal left = m_layoutMargins.left;
    // With an accessory the labels run up to it; without one they keep the right margin. With
    // margins of 15 on a 320-wide cell and no accessory, they span x 15 to 305, 290 wide.
    const qreal right = contentWidth - (hasAccessory ? 0 : m_layoutMargins.right);
    if (m_imageView && !m_imageView->pixmap().isNull()) {
        // Sized by the pixmap's device-independent size, so a high-density pixmap is not drawn at
        // twice its size.
        const QSizeF size = m_imageView->pixmap().deviceIndependentSize();
        setFrame(m_imageView, QRectF(left, (h - size.height()) / 2, size.width(), size.height()));
        // Text starts 15 pixels after the image's right edge.
        left += size.width() + 15;
    } else if (m_imageView) {
        setFrame(m_imageView, QRectF());
    }
    const qreal span = qMax<qreal>(0, right - left);
    switch (m_style) {
    case TableViewCellStyle::Default:
        if (m_textLabel)
            setFrame(m_textLabel, QRectF(left, 0, span, h));
        break;
    case TableViewCellStyle::Value1: {
        // The detail gets its preferred width, capped at 60% of the span, and the text keeps 8
        // pixels clear of it. With a span of 290 from x 15 and a detail hint of 200, the detail is
        // 174 wide at x 131 and the text 108 wide.
        const qreal detailWidth =
            m_detailTextLabel ? qMin<qreal>(span * 0.6, m_detailTextLabel->sizeHint().width()) : 0;
        if (m_textLabel)
            setFrame(m_textLabel, QRectF(left, 0, qMax<qreal>(0, span - detailWidth - 8), h));
        if (m_detailTextLabel)
            setFrame(m_detailTextLabel, QRectF(right - detailWidth, 0, detailWidth, h));
        break;
    }
    case TableViewCellStyle::Value2:
        // A fixed 67-wide text column, with the detail starting 73 after it, which leaves a
        // 6-pixel gap.
        if (m_textLabel)
            setFrame(m_textLabel, QRectF(left, 0, 67, h));
        if (m_detailTextLabel)
            setFrame(m_detailTextLabel, QRectF(left + 73, 0, qMax<qreal>(0, span - 73), h));
        break;
    case TableViewCellStyle::Subtitle:
        // Both labels are stacked around the middle: on a 44-high row the text spans y 1 to 23 and
        // the detail y 24 to 40.
        if (m_textLabel)
            setFrame(m_textLabel, QRectF(left, h / 2 - 21, span, 22));
        if (m_detailTextLabel)
            setFrame(m_detailTextLabel, QRectF(left, h / 2 + 2, span, 16));
        break;
    }
    // Last, so the separator's width follows the size just laid out.
    updateSeparator();
}

void TableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void TableViewCell::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Blue, Gray and Default all fill with the same highlight colour; only None and the
    // unselected, unhighlighted state skip it.
    if (!(m_selected || m_highlighted) || m_selectionStyle == TableViewCellSelectionStyle::None)
        return;
    QPainter p(this);
    p.fillRect(rect(), highlightColor());
}

void TableViewCell::mousePressEvent(QMouseEvent *event)
{
    // Only the left button starts a tap. Accepting the press makes the release come back to this
    // widget, and the row lights up only when the table allows selection.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    m_pressed = true;
    m_pressPos = event->position();
    if (m_table && tableView()->allowsSelection())
        setHighlighted(true);
}

void TableViewCell::mouseMoveEvent(QMouseEvent *event)
{
    // A drag that no list follows (sideways over a list that only scrolls up and down) is still a
    // drag, not a tap.
    const QPointF moved = event->position() - m_pressPos;
    // Cancels the tap once the pointer has moved the drag threshold along either axis; a selected
    // row keeps its fill.
    if (m_pressed && qMax(qAbs(moved.x()), qAbs(moved.y())) >= ScrollView::kDragThreshold) {
        m_pressed = false;
        if (!m_selected)
            setHighlighted(false);
    }
    QWidget::mouseMoveEvent(event);
}

void TableViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no tap pending, such as one after a drag, is passed on untouched.
    if (!m_pressed || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    event->accept();
    const bool inside = rect().contains(event->position().toPoint());
    if (!inside) {
        // The press became a drag, or the finger left the row.
        if (!m_selected)
            setHighlighted(false);
        return;
    }
    // The highlight is cleared before the table is told, so whatever cellTapped does with the
    // selection starts from an unhighlighted row.
    setHighlighted(false);
    if (m_table)
        tableView()->cellTapped(this);
}

} // namespace platform
