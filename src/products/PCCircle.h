#pragma once

#include <QColor>
#include <QLabel>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

// The featured product's gauge on the home tab: a grey arc of 240 degrees open at the bottom, a thicker
// blue arc over it for the share already sold, the yield in the middle, the name with a red "推荐" mark,
// the term on a small badge, the buyers under the arc and the labels 0 and 100% at its ends.
class PCCircle final : public QWidget
{
    Q_OBJECT
public:
    explicit PCCircle(const QRectF &frame, QWidget *parent = nullptr);

    float startAngle() const { return m_startAngle; }
    void setStartAngle(float degrees) { m_startAngle = degrees; }
    float endInnerAngle() const { return m_endInnerAngle; }
    void setEndInnerAngle(float degrees) { m_endInnerAngle = degrees; }
    float lineWith() const { return m_lineWith; }
    void setLineWith(float width) { m_lineWith = width; }
    float percentage() const { return m_percentage; }
    void setPercentage(float fraction) { m_percentage = fraction; }
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color) { m_fillColor = color; }
    QColor unfillColor() const { return m_unfillColor; }
    void setUnfillColor(const QColor &color) { m_unfillColor = color; }
    QString peopleStr() const { return m_peopleStr; }
    void setPeopleStr(const QString &text) { m_peopleStr = text; }
    QString dayStr() const { return m_dayStr; }
    void setDayStr(const QString &text) { m_dayStr = text; }
    QString titleStr() const { return m_titleStr; }
    void setTitleStr(const QString &text) { m_titleStr = text; }

    QLabel *centerLable() const { return m_centerLable; }
    QLabel *zeroPercentLable() const { return m_zeroPercentLable; }
    QLabel *hundredPercentLable() const { return m_hundredPercentLable; }
    QLabel *peoplePercentLable() const { return m_peoplePercentLable; }
    QWidget *timeView() const { return m_timeView; }
    QLabel *timeLable() const { return m_timeLable; }
    QLabel *thingLable() const { return m_thingLable; }
    float radius() const { return m_radius; }

    // Creates and places the labels and the badge; once, after the properties are set. The gauge shows
    // no figure yet: an empty centre, no term badge and no mark until getData.
    void initData();
    // Copies the name, the term and the buyers into their labels and shows the badge and the mark: the
    // product has arrived.
    void getData();

    // The sold fraction the blue arc shows: the percentage, or the user model's share when it is 0, held
    // to 0..1 so that an oversold or negative figure never draws past the grey arc. None before getData:
    // the share an earlier home screen left is not this product's figure.
    double drawnFraction() const;
    // The blue arc's sweep in degrees, clockwise from 150.
    double blueArcSweep() const { return drawnFraction() * 240; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawMiddlecircle(class QPainter &p) const;
    void drawOutCCircle(class QPainter &p) const;
    void placeName();

    float m_startAngle = 150;
    float m_endInnerAngle = 390;
    float m_endAngle = 390;
    float m_lineWith = 15;
    float m_percentage = 0;
    bool m_hasProduct = false;
    float m_radius = 0;
    QColor m_fillColor;
    QColor m_unfillColor;
    QString m_peopleStr;
    QString m_dayStr;
    QString m_titleStr;

    QPointer<QLabel> m_centerLable;
    QPointer<QLabel> m_zeroPercentLable;
    QPointer<QLabel> m_hundredPercentLable;
    QPointer<QLabel> m_peoplePercentLable;
    QPointer<QWidget> m_timeView;
    QPointer<QLabel> m_timeLable;
    QPointer<QLabel> m_thingLable;
    QPointer<QLabel> m_markLable;
};
