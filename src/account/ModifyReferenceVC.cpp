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
    m_updateRecommender.setUnknownOutcomeHandler([this] { changeUnknown(); });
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
    if (m_changeUnknown) {
        askTruth();
        return;
    }
    const QString recommender = m_modifyReferenceView->ReferenceV()->text();
    if (m_updateRecommender.send({{QStringLiteral("userid"), UserModel::sharedModel().use_id()},
                                  {QStringLiteral("recommender"), recommender}}))
        m_sentRecommender = recommender;
}

void ModifyReferenceVC::recommenderChanged(const QJsonObject &answer)
{
    SetModel::sharedModel().setUse_recommender(
        json::text(json::object(answer, QStringLiteral("data")), QStringLiteral("recommender")));
    if (m_block)
        m_block(m_modifyReferenceView->ReferenceV()->text());
    m_alert = platform::AlertView::create(QStringLiteral("温馨提示"), QStringLiteral("修改成功"), {},
                                          QStringLiteral("确定"));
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

void ModifyReferenceVC::changeUnknown()
{
    m_changeUnknown = true;
    askTruth();
}

void ModifyReferenceVC::askTruth()
{
    m_truth.send({{QStringLiteral("userid"), UserModel::sharedModel().use_id()}});
}

void ModifyReferenceVC::truthLoaded(const QJsonObject &answer)
{
    m_changeUnknown = false;
    // The server keeps the referrer it was sent, trimmed.
    const QString held =
        json::text(json::object(answer, QStringLiteral("data")), QStringLiteral("recommender"));
    if (!held.isEmpty() && held == m_sentRecommender.trimmed()) {
        const std::weak_ptr<ModifyReferenceVC> weak = weakThis<ModifyReferenceVC>();
        const QJsonObject echo{{QStringLiteral("data"), QJsonObject{{QStringLiteral("recommender"), held}}}};
        kit::afterUnknownOutcome([weak, echo] {
            if (const auto editor = weak.lock())
                editor->recommenderChanged(echo);
        });
        return;
    }
    kit::afterUnknownOutcome([] { kit::showTip(QStringLiteral("推荐人未修改成功，请重新修改")); });
}
