/*
 * Runs the referrer change. confirm rejects a blank entry, and confirmClik sends the entry through
 * the lost-answer helper. A success updates the shared settings model, tells the opener, and pops
 * after the alert. When an answer is lost, the helper asks GetUserInfo for the account's current
 * referrer, and changeVerdict compares it with what was sent; a match is fed to recommenderChanged
 * as if it were the answer.
 */
#include "ModifyReferenceVC.h"

#include "ModifyReferenceView.h"

#include "core/model/SetModel.h"
#include "core/model/UserModel.h"
#include "core/util/AlertBlocks.h"
#include "core/util/CMManager.h"
#include "core/util/JsonReaders.h"
#include "ui/common/CheckList.h"
#include "ui/common/CustomButton.h"
#include "ui/common/LTView.h"
#include "ui/common/Shell.h"
#include "ui/common/Tip.h"

#include "platform/AlertView.h"
#include "platform/NavigationController.h"

ModifyReferenceVC::ModifyReferenceVC()
{
    // Back leads to the settings list: the tab bar stays out of sight.
    setBackStyle(Back::KeepTabBarHidden);
    m_outcome.setAction(&m_updateRecommender);
    m_outcome.setTruth(
        QStringLiteral("Cas"), QStringLiteral("GetUserInfo"),
        [] {
            return QVariantMap{{QStringLiteral("userid"), UserModel::sharedModel().use_id()}};
        },
        [this](const QJsonObject &truth) { return changeVerdict(truth); });
    m_outcome.setTexts({.notDone = QStringLiteral("推荐人未修改成功，请重新修改")});
    // Rewraps the held referrer as data.recommender, the shape recommenderChanged reads from a
    // normal answer.
    m_outcome.setDoneHandler([this](const QJsonObject &truth) {
        const QString held =
            json::text(json::object(truth, QStringLiteral("data")), QStringLiteral("recommender"));
        recommenderChanged(
            QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("recommender"), held}}}});
    });
}

void ModifyReferenceVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The opener pushes without moving the bar: this screen hides it.
    shell::tabBarAnimateHide();
    m_modifyReferenceView = new ModifyReferenceView;
    setView(m_modifyReferenceView);
    connect(m_modifyReferenceView->trading(), &QAbstractButton::clicked, this, &ModifyReferenceVC::confirm);
    TshowNavBarWithTwoBtnHUDByNavTitle(QStringLiteral("修改推荐人"), QString(), view(), true);
}

void ModifyReferenceVC::confirm()
{
    if (!kit::checksPass(
            {{!CMManager::sharedCMManager().isBlankString(m_modifyReferenceView->ReferenceV()->text()),
              QStringLiteral("请输入手机号码或者邀请码")}}))
        return;
    confirmClik();
}

void ModifyReferenceVC::confirmClik()
{
    const QString recommender = m_modifyReferenceView->ReferenceV()->text();
    // While the last outcome is unknown, the send carries no fields and m_sentRecommender keeps
    // the earlier value, so a later verdict still compares against the earlier send.
    if (m_outcome.isUnknown()) {
        m_outcome.send({});
        return;
    }
    // The sent value is recorded only when send reports true.
    if (m_outcome.send({{QStringLiteral("userid"), UserModel::sharedModel().use_id()},
                        {QStringLiteral("recommender"), recommender}}))
        m_sentRecommender = recommender;
}

void ModifyReferenceVC::recommenderChanged(const QJsonObject &answer)
{
    SetModel::sharedModel().setUse_recommender(
        json::text(json::object(answer, QStringLiteral("data")), QStringLiteral("recommender")));
    // The block gets the text still in the field, not the server's copy.
    if (m_block)
        m_block(m_modifyReferenceView->ReferenceV()->text());
    // Kept in m_alert until its completion handler resets it.
    m_alert = platform::AlertView::create(QStringLiteral("温馨提示"), QStringLiteral("修改成功"), {},
                                          QStringLiteral("确定"));
    // Weak, so a screen already destroyed when the alert is acknowledged is neither kept alive nor
    // touched.
    std::weak_ptr<ModifyReferenceVC> self = weakThis<ModifyReferenceVC>();
    util::showWithCompletionHandler(m_alert, [self](int) {
        auto screen = self.lock();
        if (!screen)
            return;
        screen->m_alert.reset();
        if (platform::NavigationController *nav = screen->navigationController())
            nav->popViewController(true);
    });
}

kit::LostAnswer::Verdict ModifyReferenceVC::changeVerdict(const QJsonObject &truth) const
{
    // The server keeps the referrer it was sent, trimmed.
    const QString held =
        json::text(json::object(truth, QStringLiteral("data")), QStringLiteral("recommender"));
    // Example: a sent "ab12 " trims to "ab12"; a held "ab12" is Done, while an empty or different
    // value is NotDone.
    return !held.isEmpty() && held == m_sentRecommender.trimmed() ? kit::LostAnswer::Verdict::Done
                                                                  : kit::LostAnswer::Verdict::NotDone;
}
