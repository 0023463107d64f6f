/*
 * Shows four share targets in a row, each a caption, an icon and a CustomButton over them, sized
 * from a 320-point-wide layout scaled to the main screen's width. The tag 100 + i that createUI
 * gives each button is what shareButtonClick turns back into the index it reports to the delegate.
 * The dismiss action goes to the platform's dialog actions with no accept action beside it.
 */
#include "shareView.h"

#include "CustomButton.h"
#include "Images.h"
#include "Style.h"

#include "core/util/ControlFactory.h"
#include "core/util/ViewGeometry.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QLabel>

namespace {

struct ShareButton
{
    const char *title;
    const char *image;
};

// The order here decides each entry's index: entry i gets tag 100 + i and is reported as the
// string "i".
const ShareButton kButtons[] = {
    {"微信好友", "sharewx"},
    {"QQ好友", "shareqq"},
    {"朋友圈", "sharepyq"},
    {"手机短信", "sharesj"},
};

} // namespace

shareView::shareView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    platform::setFrame(this, frame);
    platform::setDialogButtons(this, nullptr, nullptr);
    createUI();
}

void shareView::setDismissAction(std::function<void()> dismiss)
{
    platform::setDialogActions(this, {}, std::move(dismiss));
}

void shareView::createUI()
{
    const double w = platform::Screen::main().width();
    // Scale of the 320-wide layout: on a 375-wide screen s is about 1.17. Since w / 4 equals 80 *
    // s, the caption columns line up with the 80 * s steps of the icons and buttons.
    const double s = w / 320;
    const double iconY = 25 * util::heightFactor();
    for (int i = 0; i < 4; ++i) {
        util::makeLabel(this, QRectF(i * w / 4, 75 * s, w / 4, 20 * s), QString::fromUtf8(kButtons[i].title),
                        {.size = 13, .color = style::darkGrey(), .alignment = Qt::AlignCenter});

        auto *icon = new QLabel(this);
        // Each 40 * s icon sits 20 * s inside its 80 * s column, and each 60 * s button sits 10 *
        // s inside it, so both are centred under the caption.
        platform::setFrame(icon, QRectF(20 * s + i * 80 * s, iconY, 40 * s, 40 * s));
        icon->setPixmap(imageNamed(QString::fromLatin1(kButtons[i].image)));
        icon->setScaledContents(true);

        auto *target = new CustomButton(this);
        target->setObjectName(QStringLiteral("shareButton%1").arg(i));
        platform::setFrame(target, QRectF(10 * s + i * 80 * s, 40 * s, 60 * s, 60 * s));
        // Button 2 gets tag 102, which shareButtonClick reads back as "2".
        platform::setTag(target, 100 + i);
        // The button is captured so the handler can read the tag of the button that was tapped.
        connect(target, &QAbstractButton::clicked, this, [this, target] { shareButtonClick(target); });
    }
}

void shareView::shareButtonClick(QWidget *button)
{
    // With no delegate set, a tap does nothing.
    if (m_delegate)
        m_delegate->shareButton(QString::number(platform::tag(button) - 100));
}
