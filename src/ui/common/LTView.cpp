#include "LTView.h"

#include "core/util/ControlFactory.h"
#include "platform/View.h"

#include <QLabel>
#include <QLineEdit>

LTView::LTView(const QRectF &frame, const QString &description, const QString &placeholder,
               bool secureTextEntry, QWidget *parent)
    : QWidget(parent)
{
    platform::setFrame(this, frame);
    const double w = frame.width();
    const double h = frame.height();
    m_label = util::labelWithFrame(this, QRectF(0, 0, 0.3 * w, h), description, Qt::AlignLeft);
    // The field starts inside the label's right part and ends at the row's edge: a field reaching past what
    // shows of it would hide the end of a long entry, and the caret with it, where no one sees them.
    m_textField =
        util::textFieldWithFrame(this, QRectF(0.27 * w, 0, w - 0.27 * w, h), placeholder, secureTextEntry);
    connectReturn();
}

LTView::LTView(const QRectF &frame, const QString &description, const QString &placeholder, QWidget *parent)
    : LTView(frame, description, placeholder, false, parent)
{}

LTView::LTView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    platform::setFrame(this, frame);
    const double third = (frame.width() - 15) / 3;
    const double h = frame.height();
    m_label = util::labelWithFrame(this, QRectF(5, 2, third, h - 4), QString(), Qt::AlignLeft);
    m_textField = util::textFieldWithFrame(this, QRectF(third + 10, 2, 2 * third, h - 4), QString(), false);
    m_textField->setClearButtonEnabled(true);
    connectReturn();
}

LTView *LTView::initWithTitleName(const QString &titleName, const QRectF &frame, QWidget *parent)
{
    auto *row = new LTView(frame, parent);
    row->m_label->setText(titleName);
    return row;
}

void LTView::connectReturn()
{
    // Return in the row closes the keyboard; the form's main button waits for its own tap.
    platform::setReturnAction(m_textField, [this] { textFieldShouldReturn(); });
    connect(m_textField, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(); });
}

QString LTView::text() const
{
    return m_textField->text();
}

void LTView::setText(const QString &text)
{
    m_textField->setText(text);
}

bool LTView::textFieldShouldReturn()
{
    m_textField->clearFocus();
    return true;
}
