#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A button drawn from what it is given and nothing else: an optional background image stretched over it,
// an optional image fitted inside it keeping its proportions, and an optional title. It has no frame and
// does not dim while pressed; "selected" picks the selected image and title colour. With nothing set it
// is a clear tap target.
class CustomButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CustomButton(QWidget *parent = nullptr);

    void setImage(const QPixmap &normal, const QPixmap &selected = {});
    QPixmap image() const { return m_image; }
    void setBackgroundImage(const QPixmap &image);
    // A plain fill under everything else, its corners rounded by radius points.
    void setBackgroundColor(const QColor &color, qreal radius = 0);

    void setTitleColor(const QColor &normal, const QColor &selected = {});
    void setTitleFont(const QFont &font);
    void setTitleAlignment(Qt::Alignment alignment);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
    QPixmap m_selectedImage;
    QPixmap m_background;
    QColor m_backgroundColor;
    qreal m_backgroundRadius = 0;
    QColor m_titleColor;
    QColor m_selectedTitleColor;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    bool m_selected = false;
};
