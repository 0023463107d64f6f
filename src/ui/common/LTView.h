#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

// A form row: a description on the left and a text field that starts inside the description's right part
// and ends at the row's right edge. The return key closes the keyboard.
class LTView final : public QWidget
{
    Q_OBJECT
public:
    // The row of the form screens.
    LTView(const QRectF &frame, const QString &description, const QString &placeholder, bool secureTextEntry,
           QWidget *parent = nullptr);
    // The same with secure entry off.
    LTView(const QRectF &frame, const QString &description, const QString &placeholder,
           QWidget *parent = nullptr);
    // The older row: the label in the left third, the field in the rest, with a clear button.
    explicit LTView(const QRectF &frame, QWidget *parent = nullptr);
    // The older row showing a title.
    static LTView *initWithTitleName(const QString &titleName, const QRectF &frame,
                                     QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    QLineEdit *textField() const { return m_textField; }

    QString text() const;
    void setText(const QString &text);

    // The field gives up the keyboard.
    bool textFieldShouldReturn();

private:
    void connectReturn();

    QLabel *m_label = nullptr;
    QLineEdit *m_textField = nullptr;
};
