/*
 * Declares the trading-password menu screen, which answers its own table's row count, height, cell
 * and tap calls through the overridden methods. The table and the row titles exist only after
 * viewDidLoad.
 */
#pragma once

#include "ui/common/BaseViewController.h"

#include <QPointer>
#include <QStringList>

// "管理交易密码": the menu of an account that has a trading password: change it, or reset a forgotten one.
class ModifyPaymentPasswordVC final : public BaseViewController
{
    Q_OBJECT
public:
    ModifyPaymentPasswordVC();

    platform::TableView *showTable() const { return m_showTable; }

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
    // Guarded pointer: it reads null once the table is destroyed.
    QPointer<platform::TableView> m_showTable;
    // Row titles, empty until viewDidLoad; the row count is their count.
    QStringList m_numArr;
};
