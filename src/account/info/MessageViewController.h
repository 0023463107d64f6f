#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/PagedList.h"
#include "ui/common/ScreenRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <functional>
#include <memory>

// The list "消息列表" of the platform's messages to the user. A tapped message opens as a page; leaving the
// list tells the opener (its target) to refresh its unread mark.
class MessageViewController final : public BaseViewController
{
    Q_OBJECT
public:
    MessageViewController();
    ~MessageViewController() override;

    // The opener, held weakly: it lies below the list and outlives it. Its UpdataPoint() refreshes the unread
    // mark as the list closes, and the list pops back to it.
    std::weak_ptr<platform::ViewController> target() const { return m_target; }
    template<class Opener> void setTarget(const std::shared_ptr<Opener> &target)
    {
        const std::weak_ptr<Opener> opener = target;
        m_target = opener;
        m_updataPoint = [opener] {
            if (const std::shared_ptr<Opener> alive = opener.lock())
                alive->UpdataPoint();
        };
    }

    QJsonArray dataArr() const { return m_newsList.rows(); }
    platform::TableView *tableView() const { return m_tableView; }

    // "ctime" as the list shows it: the day, in the China time zone; a time that does not read as one is
    // shown as sent.
    static QString dateText(const QString &ctime);

    void popVCAction(QObject *sender) override;

    // TableView data source and delegate.
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView,
                                 const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void contentLoaded(const QJsonObject &answer);

    // The messages come whole, in one answer; a pull-down asks again.
    PagedList m_newsList{QStringLiteral("Cas"), QStringLiteral("GetNewsList")};
    ScreenRequest m_newsContent{this, QStringLiteral("Cas"), QStringLiteral("GetNewsContent"),
                                &MessageViewController::contentLoaded};

    std::weak_ptr<platform::ViewController> m_target;
    std::function<void()> m_updataPoint;
    // The record of the message being opened.
    QJsonObject m_opening;
    QPointer<platform::TableView> m_tableView;
};
