/*
 * Lays out the shared trading-password sheet and turns its buttons into outcomes. creatHUDUI
 * builds the box, the message, the password field and the buttons, then calls messageBuilt so a
 * subclass can fill the message. Confirm hands the subclass the MD5 of a non-blank password. Each
 * closing path removes the sheet: cancel directly, "忘记密码?" after the caller's block, and
 * outcomeUnknown before it.
 */
#include "TradingPasswordSheet.h"

#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/StringHelpers.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/Style.h"

#include "platform/View.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>

TradingPasswordSheet::TradingPasswordSheet(const QRectF &frame, QWidget *parent) : FundsPanel(frame, parent)
{}

void TradingPasswordSheet::creatHUDUI()
{
    const double w = platform::bounds(this).width();
    buildBox(220, QStringLiteral("确认支付"));
    m_titleLB = addMessageLabel();

    const QRectF boxFrame(10, 96, w - 80, 40);
    auto *passwordBox = new QLabel(backView());
    passwordBox->setObjectName(QStringLiteral("passwordBox"));
    platform::setFrame(passwordBox, boxFrame);
    passwordBox->setPixmap(imageNamed(QStringLiteral("HomePaykuang")));
    passwordBox->setScaledContents(true);

    const QString captionText = QStringLiteral("交易密码");
    // The caption is measured in its own font plus one point, so the field can start right after
    // it at box x + 10 + caption width + 10.
    const double captionWidth = QFontMetricsF(util::systemFont(15)).horizontalAdvance(captionText) + 1;
    util::makeLabel(backView(), QRectF(boxFrame.x() + 10, boxFrame.y(), captionWidth, 40), captionText,
                    {.size = 15, .color = style::darkGrey()});

    QLineEdit *field =
        addEntryField(QRectF(boxFrame.x() + 10 + captionWidth + 10, boxFrame.y(), boxFrame.width() - 80, 40),
                      QStringLiteral("请输入交易密码    "), style::lightGrey());
    // Typed characters are masked.
    field->setEchoMode(QLineEdit::Password);
    // The field lies on the box's picture.
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));

    auto *forgot = new CustomButton(backView());
    forgot->setObjectName(QStringLiteral("forgotButton"));
    forgot->setText(QStringLiteral("忘记密码?"));
    forgot->setTitleColor(style::brandBlue());
    forgot->setTitleFont(util::systemFont(15));
    const QFontMetricsF metrics(util::systemFont(15));
    // Sized to its text plus 4 on each axis and right-aligned just under the box.
    const QSizeF forgotSize(metrics.horizontalAdvance(forgot->text()) + 4, metrics.height() + 4);
    platform::setFrame(forgot, QRectF(boxFrame.right() - forgotSize.width(), boxFrame.bottom(),
                                      forgotSize.width(), forgotSize.height()));
    connect(forgot, &QAbstractButton::clicked, this, &TradingPasswordSheet::butClick);

    // Both bottom buttons report their tag to botBtnClick.
    addBottomButtons(181, [this](int tag) { botBtnClick(tag); });
    messageBuilt();
}

void TradingPasswordSheet::botBtnClick(int tag)
{
    // Tag 10 cancels. Any other tag is taken as confirm.
    if (tag == 10) {
        removeSelf();
        return;
    }
    // Without a field the password counts as empty, so the blank check below stops it.
    const QString password = firmTextField() ? firmTextField()->text() : QString();
    // A blank password stops here with a prompt, and nothing is sent.
    if (!kit::checksPass(
            {{!CMManager::sharedCMManager().isBlankString(password), QStringLiteral("请输入交易密码")}}))
        return;
    confirm(util::md5(password));
}

void TradingPasswordSheet::outcomeUnknown()
{
    // The block is copied first so it is still held once removeSelf has run.
    const std::function<void()> block = m_unknownOutcomeBlock;
    removeSelf();
    if (block)
        block();
}

void TradingPasswordSheet::butClick()
{
    // The caller's block runs while the sheet is still up; the sheet goes after it.
    if (m_passWordBlock)
        m_passWordBlock();
    removeSelf();
}
