#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonObject>

#include <functional>
#include <memory>

class ModifyReferenceView;
namespace platform {
class AlertView;
}

// "修改推荐人": the phone number or invitation code of the person who recommended the user. A change is
// reported to the opener at once; the screen closes when its success alert is acknowledged.
class ModifyReferenceVC final : public BaseViewController
{
    Q_OBJECT
public:
    ModifyReferenceVC();

    // Runs after a change with the referrer as typed.
    using Block = std::function<void(const QString &recommender)>;
    Block block() const { return m_block; }
    void setBlock(Block block) { m_block = std::move(block); }

    ModifyReferenceView *modifyReferenceView() const { return m_modifyReferenceView; }

    void confirm();
    void confirmClik();

protected:
    void viewDidLoad() override;

private:
    void recommenderChanged(const QJsonObject &answer);
    // The change's answer was lost: the account's referrer, as the server holds it, tells whether it took.
    kit::LostAnswer::Verdict changeVerdict(const QJsonObject &truth) const;

    ModifyReferenceView *m_modifyReferenceView = nullptr;
    std::shared_ptr<platform::AlertView> m_alert;
    Block m_block;
    ScreenRequest m_updateRecommender{this, QStringLiteral("Cas"), QStringLiteral("UpdateRecommender"),
                                      &ModifyReferenceVC::recommenderChanged};
    kit::LostAnswer m_outcome{this};
    QString m_sentRecommender;
};
