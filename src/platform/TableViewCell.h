#pragma once

#include "ScrollView.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace platform {

class TableView;

enum class TableViewCellStyle {
    Default,  // a text label, an optional image on the left
    Value1,   // text on the left, grey detail right-aligned
    Value2,   // small blue text in a left column, detail beside it
    Subtitle, // text with a smaller detail below it
};

enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };

enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

// One row of a table: a real widget. Put subviews into contentView(); the standard labels and image view
// are made on first use and laid out by the style. The table owns the cell, reuses it for other rows
// when it has a reuse identifier, and calls prepareForReuse() before it hands it out again.
class TableViewCell : public QWidget
{
    Q_OBJECT
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           const QString &reuseIdentifier = {}, QWidget *parent = nullptr);
    ~TableViewCell() override;

    TableViewCellStyle style() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    QWidget *contentView() const { return m_contentView; }
    QLabel *textLabel();
    // None for the default style, which has no detail.
    QLabel *detailTextLabel();
    // A label that shows a pixmap.
    QLabel *imageView();

    TableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(TableViewCellAccessoryType type);
    // A widget in place of the standard accessory; the cell takes it.
    QWidget *accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget *view);
    // A view behind the content, the cell's full size; the cell takes it.
    QWidget *backgroundView() const { return m_backgroundView; }
    void setBackgroundView(QWidget *view);

    TableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // Where the line under the row starts and ends; the table's until set here.
    EdgeInsets separatorInset() const;
    void setSeparatorInset(const EdgeInsets &inset);
    // The gap the standard labels keep from the edges.
    EdgeInsets layoutMargins() const { return m_layoutMargins; }
    void setLayoutMargins(const EdgeInsets &margins);

    // Resets what a screen set for the last row before the cell serves another.
    virtual void prepareForReuse();

    TableView *tableView() const;

    static QColor highlightColor();

protected:
    // Places the content view, the standard labels and the accessory; runs on every size change.
    virtual void layoutSubviews();
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class TableView;
    void attach(TableView *table, bool separatorShown, const QColor &separatorColor,
                const EdgeInsets &tableInset);
    void updateSeparator();
    QLabel *makeLabel(int pixelSize, const QColor &color);

    TableViewCellStyle m_style;
    QString m_reuseIdentifier;
    QWidget *m_contentView = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_detailTextLabel = nullptr;
    QLabel *m_imageView = nullptr;
    QWidget *m_accessory = nullptr;
    QPointer<QWidget> m_accessoryView;
    QPointer<QWidget> m_backgroundView;
    QWidget *m_separator = nullptr;
    TableViewCellAccessoryType m_accessoryType = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle m_selectionStyle = TableViewCellSelectionStyle::Default;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_pressed = false;
    QPointF m_pressPos;
    std::optional<EdgeInsets> m_separatorInset;
    EdgeInsets m_tableSeparatorInset{0, 15, 0, 0};
    bool m_separatorShown = false;
    QColor m_separatorColor;
    EdgeInsets m_layoutMargins{8, 15, 8, 15};
    QPointer<ScrollView> m_table; // the table, weakly
};

} // namespace platform
