#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/PagedList.h"

#include <QPointer>
#include <QStringList>

#include <functional>

// "银行卡选择": the banks a card can be bound with, each with its limits; a tap hands the bank's name back to
// the binding form and closes the list.
class XuanZeBankViewController final : public BaseViewController
{
    Q_OBJECT
public:
    XuanZeBankViewController();

    std::function<void(const QString &bank)> block() const { return m_block; }
    void setBlock(std::function<void(const QString &bank)> block) { m_block = std::move(block); }

    platform::TableView *showTableView() const { return m_showTableView; }
    QStringList nameArr() const;
    QStringList imageArr() const;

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
    void creatTableView();
    std::function<void(const QString &bank)> m_block;
    QPointer<platform::TableView> m_showTableView;

    // The banks come whole, in one answer, one row per bank with its limits; a pull-down asks again.
    PagedList m_banks{QStringLiteral("Cas"), QStringLiteral("BankcardList")};
};
