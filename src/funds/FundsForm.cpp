/*
 * Lays out the top-up and withdrawal form as children of the given view, placing every widget by
 * an absolute frame scaled by util::widthFactor. addMoneyForm stacks the balance box and the
 * amount box and returns their widgets plus the amount box's bottom. The caller passes that bottom
 * to addNotes, whose returned bottom in turn places addMainButton. The helpers keep no state, and
 * each widget is parented to the view or a box, which owns it.
 */
#include "FundsForm.h"

#include "FundsStyle.h"

#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/ViewGeometry.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/View.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>

namespace fundsform {

namespace {

constexpr double kDefaultFontSize = 17;

QLabel *box(QWidget *view, double top)
{
    auto *label = new QLabel(view);
    label->setPixmap(imageNamed(QStringLiteral("Registerkuang")));
    label->setScaledContents(true);
    // The box spans the full view width and its height scales: with a factor of 1.2 it is 60 high.
    platform::setFrame(label, QRectF(0, top, view->width(), 50 * util::widthFactor()));
    return label;
}

// A caption as wide as its text, 12 from the box's left, centred in its height.
QLabel *caption(QLabel *inBox, const QString &text, double x, const QColor &colour)
{
    auto *label = new QLabel(text, inBox);
    label->setFont(util::systemFont(kDefaultFontSize));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    // The width is the text's advance plus 2. The height is 20 s, centred in the box: in a 60-high
    // box a 24-high caption gets a top of (60 - 24) / 2 = 18.
    const double width = QFontMetricsF(label->font()).horizontalAdvance(text) + 2;
    const double height = 20 * util::widthFactor();
    platform::setFrame(label, QRectF(x, (inBox->height() - height) / 2, width, height));
    return label;
}

} // namespace

MoneyForm addMoneyForm(QWidget *view, const QString &amountCaption, const QString &placeholder)
{
    const double s = util::widthFactor();
    MoneyForm form;
    // The first box starts 64 + 10 s from the top, which is 74 when s is 1.
    QLabel *balanceBox = box(view, 64 + 10 * s);
    QLabel *balanceCaption = caption(balanceBox, QStringLiteral("账户余额(元)"), 12, fundsstyle::textGrey());
    form.menoryLable = new QLabel(balanceBox);
    form.menoryLable->setObjectName(QStringLiteral("menoryLable"));
    form.menoryLable->setFont(util::systemFont(kDefaultFontSize));
    form.menoryLable->setTextFormat(Qt::PlainText);
    form.menoryLable->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(style::brandBlue().name()));
    const QRectF captionFrame = platform::frame(balanceCaption);
    // The balance label starts 20 right of the caption, shares its top and height, and ends 12
    // short of the view's right edge: (W - 12) - (right + 20) = W - right - 32.
    platform::setFrame(form.menoryLable,
                       QRectF(captionFrame.right() + 20, captionFrame.top(),
                              view->width() - captionFrame.right() - 32, captionFrame.height()));

    // The amount box sits 1 below the balance box's bottom, so the two boxes do not touch.
    QLabel *amountBox = box(view, platform::frame(balanceBox).bottom() + 1);
    QLabel *amount = caption(amountBox, amountCaption, 12, fundsstyle::textGrey());
    // The field runs from 20 past the caption to the box's right edge and takes the box's full
    // height.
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
        auto *label = new QLabel(notes.at(i), view);
        label->setFont(util::systemFont(15));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(fundsstyle::noteGrey().name()));
        // maxLines entries that are missing count as 1. For a value of 1 the height is a fixed 20.
        // Above 1, the wrapped height is capped at that many line spacings. At 0 or below, the
        // full wrapped height is used. Every result is floored at 20. For example, the
        // withdrawal's {1, 2, 1, -1} makes the first and third notes 20 high, caps the second at
        // two lines, and gives the fourth all it needs.
        const int lines = i < maxLines.size() ? maxLines.at(i) : 1;
        const QFontMetricsF metrics(label->font());
        double height = 20;
        if (lines != 1) {
            // The 10000-high rectangle leaves the height practically unbounded, so the measured
            // height is the whole wrapped text at the fixed width.
            const QRectF needed =
                metrics.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, notes.at(i));
            const double most = lines > 0 ? lines * metrics.lineSpacing() : needed.height();
            height = std::max(20.0, std::min(needed.height(), most));
        }
        // The width W - 12 starting at x 12 carries each note to the view's right edge.
        platform::setFrame(label, QRectF(12, bottom + 10, width, height));
        bottom = platform::frame(label).bottom();
    }
    return bottom;
}

CustomButton *addMainButton(QWidget *view, double top, const QString &title)
{
    const double s = util::widthFactor();
    auto *button = new CustomButton(view);
    button->setObjectName(QStringLiteral("loginButton"));
    button->setBackgroundImage(imageNamed(QStringLiteral("Loginbtn")));
    button->setText(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(util::systemFont(17));
    // The sides scale with s, but the height stays 44 whatever the factor.
    platform::setFrame(button, QRectF(30 * s, top, view->width() - 60 * s, 44));
    return button;
}

} // namespace fundsform
