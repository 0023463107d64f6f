/*
 * A withdrawal confirmation sheet. Construction sends the bound-card query. When both the card and
 * the sheet's title label exist, the title names the bank and highlights the card's tail number.
 * Confirming with the password digest sends the withdrawal only when a block is set, and every
 * answer goes to that block before the sheet removes itself. However the card query ends, it calls
 * releaseIfIdle, and isBusy reports true while either request is in flight.
 */
#include "AffirmPayView.h"

#include "BankCardRecord.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/Fonts.h"
#include "core/util/LoginState.h"
#include "core/util/StringHelpers.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include <QLabel>

// Both requests are tied to lifetime(), and their callbacks capture this.
AffirmPayView::AffirmPayView(const QRectF &frame, QWidget *parent)
    : TradingPasswordSheet(frame, parent),
      m_card(QStringLiteral("Cas"), QStringLiteral("MyBankcard"), lifetime(),
             [this](const QJsonObject &answer) { cardLoaded(answer); }),
      m_withdraw(QStringLiteral("Cas"), QStringLiteral("WithdrawDeposit"), lifetime(),
                 [this](const QJsonObject &answer) { withdrawn(answer); })
{
    setObjectName(QStringLiteral("AffirmPayView"));
    // Whatever the withdrawal's answer, the caller is told, not the user.
    m_withdraw.setRefusalHandler([this](const QJsonObject &answer) { withdrawn(answer); });
    m_withdraw.setUnknownOutcomeHandler([this] { outcomeUnknown(); });
    // A refused card query shows the server's message as a tip. Success and failure also end in
    // releaseIfIdle.
    m_card.setRefusalHandler([this](const QJsonObject &answer) {
        kit::showTip(envelope::message(answer));
        releaseIfIdle();
    });
    m_card.setFailureHandler([this] { releaseIfIdle(); });
    initBaseData();
}

void AffirmPayView::initBaseData()
{
    m_card.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void AffirmPayView::cardLoaded(const QJsonObject &answer)
{
    // No card bound leaves the message empty, as a refused query does.
    if (const auto card = BankCardRecord::firstOf(answer)) {
        // Only the first card of the answer is used.
        m_hasCard = true;
        m_bankName = card->bank_name();
        m_bankNo = card->bank_no();
        // The title label may not exist yet. messageBuilt calls showTarget again, so the text
        // appears whichever of the two comes first.
        showTarget();
    }
    releaseIfIdle();
}

void AffirmPayView::messageBuilt()
{
    showTarget();
}

void AffirmPayView::showTarget()
{
    if (!titleLB() || !m_hasCard)
        return;
    // With bank_no "1234", the highlighted part is "(尾号1234)". It is the target passed below, so
    // only it takes the brand colour.
    const QString tail = QStringLiteral("(尾号%1)").arg(m_bankNo);
    titleLB()->setTextFormat(Qt::RichText);
    titleLB()->setText(
        util::attributStrWithTargetStr(QStringLiteral("金额将自动打入%1%2的卡").arg(m_bankName, tail), tail,
                                       style::brandBlue(), util::systemFont(15)));
}

void AffirmPayView::confirm(const QString &payPwdDigest)
{
    // Without a block there is nowhere to report the outcome, so no withdrawal is sent.
    if (!m_block)
        return;
    QVariantMap params{{QStringLiteral("userid"), util::storedUserId()},
                       {QStringLiteral("pay_pwd"), payPwdDigest}};
    if (!CMManager::sharedCMManager().isBlankString(m_tixianMoney))
        params.insert(QStringLiteral("withdraw_money"), m_tixianMoney);
    m_withdraw.send(params);
}

void AffirmPayView::withdrawn(const QJsonObject &answer)
{
    const bool done = envelope::isSuccess(answer);
    // Success passes ("0", empty). A refusal passes ("1", server message).
    if (m_block)
        m_block(done ? QStringLiteral("0") : QStringLiteral("1"),
                done ? QString() : envelope::message(answer));
    // The sheet closes even when no block was set.
    removeSelf();
}

bool AffirmPayView::isBusy() const
{
    return m_card.isInFlight() || m_withdraw.isInFlight();
}
