#pragma once

#include "platform/TableViewCell.h"

#include <QRectF>

class QLabel;

// A row of the settings list: the title on the left, the value right-aligned in the right half, the arrow
// at the right edge for rows that open something, a line under the row.
class SetTableViewCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("cellId1");

    SetTableViewCell();

    QLabel *LB() const { return m_LB; }
    QLabel *goImageView() const { return m_goImageView; }
    QWidget *separatorView() const { return m_view; }
    QLabel *rightLable() const { return m_rightLable; }

    // The title's grey; the cell's own is 0.5.
    void setTitleColor(const QColor &color);
    // Shows the arrow image "jt", or no image.
    void setArrowShown(bool shown);
    // The value's first `length` characters are never cut: a value too long for its place loses its end
    // after them, shown as "…" (when not even the prefix and the "…" fit, the whole value is elided).
    void setWholePrefix(int length);
    // The value as it is drawn.
    QString shownValue() const;

protected:
    void layoutSubviews() override;

    // The trading-password menu's rows: the value label across the row and a lighter line.
    struct Layout
    {
        double valueX;
        double valueWidthLess;
        QColor separatorColor;
    };
    explicit SetTableViewCell(const Layout &layout);

private:
    void placeValue();

    QRectF m_valueFrame;
    QLabel *m_LB = nullptr;
    QLabel *m_goImageView = nullptr;
    QWidget *m_view = nullptr;
    QLabel *m_rightLable = nullptr;
};
