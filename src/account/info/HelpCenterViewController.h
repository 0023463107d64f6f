#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/PagedList.h"

#include <QJsonArray>
#include <QPointer>

class QTextDocument;

// "帮助中心": the platform's help entries, each a question with the first line of its answer; a tap opens
// the whole answer as the page "帮助详情".
class HelpCenterViewController final : public BaseViewController
{
    Q_OBJECT
public:
    HelpCenterViewController();
    ~HelpCenterViewController() override;

    QJsonArray titleArray() const { return m_helpList.rows(); }
    platform::TableView *tableView() const { return m_tableView; }

    void loadData();
    void createTableview();

    // Help HTML read as styled text: its markup becomes styles; nothing it names (pictures, style
    // sheets) is fetched and none of its scripts run. The caller owns the document.
    static QTextDocument *answerDocument(const QString &html);

    // TableView data source and delegate.
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView,
                                 const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // The entries come whole, in one answer; a pull-down asks again.
    PagedList m_helpList{QStringLiteral("Cas"), QStringLiteral("GetHelpList")};
    QPointer<platform::TableView> m_tableView;
};
