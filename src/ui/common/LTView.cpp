#include "LTView.h"

#include "Style.h"

#include "platform/View.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// TODO: use the label and text-field factories of core/util once they land.
QLabel *makeLabel(const QRectF &frame, const QString &text, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    platform::setFrame(label, frame);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFont(style::systemFont(15));
    return label;
}

QLineEdit *makeField(const QRectF &frame, const QString &placeholder, bool secure, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    platform::setFrame(field, frame);
    field->setText(QString());
    field->setPlaceholderText(placeholder);
    field->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    field->setFrame(false);
    field->setFont(style::systemFont(15));
    field->setStyleSheet(QStringLiteral("background: transparent;"));
    field->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    return field;
}

} // namespace

LTView::LTView(const QRectF &frame, const QString &description, const QString &placeholder,
               bool secureTextEntry, QWidget *parent)
    : QWidget(parent)
{
    platform::setFrame(this, frame);
    const double w = frame.width();
    const double h = frame.height();
    m_label = makeLabel(QRectF(0, 0, 0.3 * w, h), description, Qt::AlignLeft, this);
    // The field starts inside the label's right part and reaches past the row's edge, as the forms are
    // laid out.
    m_textField = makeField(QRectF(0.27 * w, 0, 0.9 * w, h), placeholder, secureTextEntry, this);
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
    m_label = makeLabel(QRectF(5, 2, third, h - 4), QString(), Qt::AlignLeft, this);
    m_textField = makeField(QRectF(third + 10, 2, 2 * third, h - 4), QString(), false, this);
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
