#include "SetTableViewCell.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "ui/common/Images.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QColor grey(double level)
{
    return platform::rgba(level, level, level);
}

// A value longer than its place ends in "…" rather than being cut at its start; the label keeps the whole
// text. What is left out always shows as "…": the prefix gives way only when not even it and the "…" fit.
class ElidingLabel final : public QLabel
{
public:
    using QLabel::QLabel;

    int wholePrefix = 0;

    QString shownText() const
    {
        const int width = contentsRect().width();
        const QFontMetrics metrics = fontMetrics();
        const QString shown = metrics.elidedText(text(), Qt::ElideRight, width);
        const QString whole = text().left(wholePrefix);
        if (shown.startsWith(whole))
            return shown;
        const QString rest = metrics.elidedText(text().mid(wholePrefix), Qt::ElideRight,
                                                width - metrics.horizontalAdvance(whole));
        if (!rest.isEmpty() && metrics.horizontalAdvance(whole + rest) <= width)
            return whole + rest;
        return shown;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(contentsRect(), int(alignment()), shownText());
    }
};

} // namespace

SetTableViewCell::SetTableViewCell()
    : SetTableViewCell(Layout{platform::Screen::main().width() / 2, platform::Screen::main().width() / 2 + 35,
                              grey(242.0 / 255)})
{}

SetTableViewCell::SetTableViewCell(const Layout &layout)
    : platform::TableViewCell(platform::TableViewCellStyle::Value1, kReuseIdentifier)
{
    const double w = platform::Screen::main().width();
    const double s = w / 320;
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    QWidget *content = contentView();

    m_LB = util::makeLabel(content, QRectF(12 * s, 15, 130, 20), QString(), {.size = 17, .color = grey(0.5)});
    m_LB->setObjectName(QStringLiteral("cellTitle"));

    m_rightLable = new ElidingLabel(content);
    m_rightLable->setObjectName(QStringLiteral("cellValue"));
    m_rightLable->setFont(util::systemFont(17));
    m_rightLable->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // It may stretch over the title's unused room: a click there is the row's, as on the title.
    m_rightLable->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_valueFrame = QRectF(layout.valueX, 15, w - layout.valueWidthLess, 20);
    platform::setFrame(m_rightLable, m_valueFrame);
    platform::setTextColor(m_rightLable, grey(0.5));

    m_goImageView = new QLabel(content);
    m_goImageView->setObjectName(QStringLiteral("cellArrow"));
    m_goImageView->setScaledContents(true);
    platform::setFrame(m_goImageView, QRectF(300 * s, 15, 10, 20));

    // The line closes the row at its bottom edge (a row is 50 high, and a child outside it would be cut).
    m_view = new QWidget(content);
    platform::setFrame(m_view, QRectF(0, 49, w, 1));
    platform::setBackgroundColor(m_view, layout.separatorColor);
}

void SetTableViewCell::setArrowShown(bool shown)
{
    m_goImageView->setPixmap(shown ? imageNamed(QStringLiteral("jt")) : QPixmap());
}

void SetTableViewCell::setWholePrefix(int length)
{
    static_cast<ElidingLabel *>(m_rightLable)->wholePrefix = length;
    placeValue();
    m_rightLable->update();
}

void SetTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    placeValue();
}

void SetTableViewCell::placeValue()
{
    if (!m_rightLable || !m_LB)
        return;
    // The value is right-aligned: the room between the title and it is the value's too, so that a long
    // one (the identity number and the name) shows whole where the half row cannot hold it.
    const double titleEnd =
        platform::frame(m_LB).left() + QFontMetricsF(m_LB->font()).horizontalAdvance(m_LB->text());
    QRectF frame = m_valueFrame;
    frame.setLeft(std::min(frame.left(), std::ceil(titleEnd) + 10));
    platform::setFrame(m_rightLable, frame);
}

QString SetTableViewCell::shownValue() const
{
    return static_cast<const ElidingLabel *>(m_rightLable)->shownText();
}

void SetTableViewCell::setTitleColor(const QColor &color)
{
    platform::setTextColor(m_LB, color);
}
