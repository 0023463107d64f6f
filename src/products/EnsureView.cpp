/*
 * Holds an order summary strip: the constructor makes four labels as children, and each setter
 * stores its value and then calls layoutTexts, which places nothing yet.
 */
#include "EnsureView.h"

#include "platform/View.h"

EnsureView::EnsureView(const QRectF &frame, QWidget *parent)
    : QWidget(parent), m_projectName(new QLabel(this)), m_profitLabel(new QLabel(this)),
      m_dateLabel(new QLabel(this)), m_payLabel(new QLabel(this))
{
    platform::setFrame(this, frame);
    platform::setBackgroundColor(this, Qt::white);
    layoutTexts();
}

void EnsureView::setIsFirst(bool isFirst)
{
    // Any setter may be called in any order, since each reruns layoutTexts over all the stored
    // values.
    m_isFirst = isFirst;
    layoutTexts();
}

void EnsureView::setProfitNumber(const QString &value)
{
    m_profitNumber = value;
    layoutTexts();
}

void EnsureView::setDateNumber(const QString &value)
{
    m_dateNumber = value;
    layoutTexts();
}

void EnsureView::setPayNumber(const QString &value)
{
    m_payNumber = value;
    layoutTexts();
}

void EnsureView::layoutTexts()
{
    // Not drawn yet: the purchase road's work fills in the look.
}
