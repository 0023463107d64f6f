/*
 * Builds the form screens from widgets placed by absolute frames, most sizes scaled by
 * widthFactor(). Boxed rows are QLabel boxes holding the pixmap "Registerkuang" with the label and
 * field as their children, so coordinates inside a row are relative to the box; nextRowTop,
 * addCodeButton and addSubmitButton read a row's box frame to place what follows. Buttons come
 * from one helper that draws a background image under a white title, and the submit, confirm and
 * main buttons are each registered as their view's Return button. The money form returns its
 * bottom so notes and the main button can be stacked below it.
 */
#include "FormRows.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/LTView.h"
#include "ui/common/Style.h"

#include "platform/Screen.h"
#include "platform/View.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace kit {

using util::widthFactor;

namespace {

constexpr double kDefaultFontSize = 17;

// A box "Registerkuang" across the view at top, 50 s high, not shown yet.
QLabel *inputBox(QWidget *view, double top)
{
    // The pixmap is stretched to the box's frame, so the box takes the full view width whatever
    // the image's own size.
    auto *box = new QLabel(view);
    box->setPixmap(imageNamed(QStringLiteral("Registerkuang")));
    box->setScaledContents(true);
    platform::setFrame(box, QRectF(0, top, view->width(), 50 * widthFactor()));
    return box;
}

// A button drawn by its background image with a white title, not placed or shown yet.
CustomButton *imageButton(QWidget *parent, const QString &image, const QString &title, double fontSize)
{
    auto *button = new CustomButton(parent);
    button->setBackgroundImage(imageNamed(image));
    button->setText(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(util::systemFont(fontSize));
    return button;
}

// A money form's caption, as wide as its text, at x in the box, centred in its height.
QLabel *caption(QLabel *inBox, const QString &text, double x, const QColor &colour)
{
    QLabel *label = util::makeLabel(inBox, text, {.size = kDefaultFontSize, .color = colour});
    // Two extra points are added to the measured text width. The label is centred in the box's
    // height: with a width factor of 1, a box 50 high and a label 20 high give y 15.
    const double width = QFontMetricsF(label->font()).horizontalAdvance(text) + 2;
    const double height = 20 * widthFactor();
    platform::setFrame(label, QRectF(x, (inBox->height() - height) / 2, width, height));
    return label;
}

} // namespace

FormRow addFormRow(QWidget *view, double top, const QString &labelText, double labelWidth,
                   const QString &placeholder, bool secure, int keyboardType)
{
    const double w = view->width();
    FormRow row;
    row.box = inputBox(view, top);
    row.box->show();

    const double boxH = row.box->height();
    row.label =
        util::labelWithFrame(row.box, QRectF(12, 15, labelWidth, boxH - 30), labelText, Qt::AlignLeft);
    platform::setTextColor(row.label, Qt::black);

    // The field starts 12 after the label, which itself starts 12 in: with labelWidth 80 the field
    // spans from x 104 to the view's right edge.
    const double fieldX = 12 + labelWidth + 12;
    row.field = util::textFieldWithFrame(row.box, QRectF(fieldX, 0, w - fieldX, boxH), placeholder, secure,
                                         keyboardType);
    // On a screen 320 wide the field font drops to 15.
    if (platform::Screen::main().width() == 320)
        row.field->setFont(util::systemFont(15));
    return row;
}

double nextRowTop(const FormRow &row)
{
    return platform::frame(row.box).bottom() + 10 * widthFactor();
}

CustomButton *addCodeButton(const FormRow &row)
{
    const double s = widthFactor();
    const QRectF box = platform::bounds(row.box);
    CustomButton *button =
        imageButton(row.box, QStringLiteral("Registerying"), QStringLiteral("获取验证码"), 15);
    button->setObjectName(QStringLiteral("codeButton"));
    // Right-aligned in the box: with s 1 and a box of 320×50 the button sits at (230, 10), 80×30.
    platform::setFrame(button, QRectF(box.width() - 10 - 80 * s, 10, 80 * s, box.height() - 20));
    button->show();
    return button;
}

CustomButton *addSubmitButton(QWidget *view, const FormRow &below, const QString &title)
{
    const double s = widthFactor();
    // frame() is in the view's coordinates, so the button, a child of the view, is centred on the
    // box: for a box 320 wide at x 0, w is 250 and x is 35.
    const QRectF box = platform::frame(below.box);
    const double w = box.width() - 70 * s;
    CustomButton *button = imageButton(view, QStringLiteral("Loginbtn"), title, kDefaultFontSize);
    button->setObjectName(QStringLiteral("submitButton"));
    platform::setFrame(button, QRectF(box.center().x() - w / 2, box.bottom() + 30 * s, w, 44));
    button->show();
    // The form's one main button: Return in the form presses it.
    platform::setReturnButton(view, button);
    return button;
}

void setupFormView(QWidget *form)
{
    platform::setFrame(form, platform::Screen::main().bounds());
    platform::setBackgroundColor(form, style::backgroundGrey());
}

QWidget *addBand(QWidget *form, double y)
{
    auto *band = new QWidget(form);
    platform::setFrame(band, QRectF(0, y, form->width(), 50));
    platform::setBackgroundColor(band, Qt::white);
    band->show();
    return band;
}

LTView *addBandRow(QWidget *form, double y, const QString &description, const QString &placeholder,
                   bool secure)
{
    // The row starts 10 in and is 95 % of the form's width: on a form 320 wide it spans 10 to 314.
    auto *row = new LTView(QRectF(10, y, 0.95 * form->width(), 28), description, placeholder, secure, form);
    row->show();
    return row;
}

CustomButton *addConfirmButton(QWidget *form, double y, const QString &title)
{
    CustomButton *button = imageButton(form, QStringLiteral("ModifyLoginbtn"), title, kDefaultFontSize);
    platform::setFrame(button, QRectF(40, y, form->width() - 80, 45));
    button->show();
    platform::setReturnButton(form, button);
    return button;
}

MoneyForm addMoneyForm(QWidget *view, const QString &amountCaption, const QString &placeholder)
{
    MoneyForm form;
    QLabel *balanceBox = inputBox(view, 64 + 10 * widthFactor());
    QLabel *balanceCaption = caption(balanceBox, QStringLiteral("账户余额(元)"), 12, style::darkGrey());
    form.menoryLable =
        util::makeLabel(balanceBox, QString(), {.size = kDefaultFontSize, .color = style::brandBlue()});
    form.menoryLable->setObjectName(QStringLiteral("menoryLable"));
    const QRectF captionFrame = platform::frame(balanceCaption);
    // The balance value begins 20 right of its caption and ends 12 short of the view's right edge,
    // on the caption's line.
    platform::setFrame(form.menoryLable,
                       QRectF(captionFrame.right() + 20, captionFrame.top(),
                              view->width() - captionFrame.right() - 32, captionFrame.height()));

    QLabel *amountBox = inputBox(view, platform::frame(balanceBox).bottom() + 1);
    QLabel *amount = caption(amountBox, amountCaption, 12, style::darkGrey());
    const double fieldX = platform::frame(amount).right() + 20;
    form.codeTextField = util::textFieldWithFrame(
        amountBox, QRectF(fieldX, 0, amountBox->width() - fieldX, amountBox->height()), placeholder, false,
        util::KeyboardTypeDecimalPad);
    form.codeTextField->setObjectName(QStringLiteral("codeTextField"));
    form.codeTextField->setFont(util::systemFont(kDefaultFontSize));
    form.bottom = platform::frame(amountBox).bottom();
    return form;
}

double addNotes(QWidget *view, double top, const QStringList &notes, const QList<int> &maxLines)
{
    double bottom = top;
    const double width = view->width() - 12;
    for (qsizetype i = 0; i < notes.size(); ++i) {
        QLabel *label = util::makeLabel(
            view, notes.at(i),
            {.color = style::lightGrey(), .alignment = Qt::AlignLeft | Qt::AlignTop, .wordWrap = true});
        // maxLines is read per note: a missing entry or 1 gives one line at height 20, 0 or a
        // negative count gives as many lines as the text needs, and any other count caps the
        // height at that many line spacings; a wrapped height never goes below 20.
        const int lines = i < maxLines.size() ? maxLines.at(i) : 1;
        const QFontMetricsF metrics(label->font());
        double height = 20;
        if (lines != 1) {
            const QRectF needed =
                metrics.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, notes.at(i));
            const double most = lines > 0 ? lines * metrics.lineSpacing() : needed.height();
            height = std::max(20.0, std::min(needed.height(), most));
        }
        platform::setFrame(label, QRectF(12, bottom + 10, width, height));
        bottom = platform::frame(label).bottom();
    }
    return bottom;
}

CustomButton *addMainButton(QWidget *view, double top, const QString &title)
{
    const double s = widthFactor();
    CustomButton *button = imageButton(view, QStringLiteral("Loginbtn"), title, kDefaultFontSize);
    button->setObjectName(QStringLiteral("loginButton"));
    // Inset 30 s on each side: with s 1 on a view 320 wide the button is 260 wide at x 30.
    platform::setFrame(button, QRectF(30 * s, top, view->width() - 60 * s, 44));
    // The money form's one main button: Return after the amount presses it.
    platform::setReturnButton(view, button);
    return button;
}

} // namespace kit
