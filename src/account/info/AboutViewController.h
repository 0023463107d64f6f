#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/ServerPage.h"

#include <QJsonObject>
#include <QPointer>

#include <array>

namespace platform {
class WebView;
}

// "关于我们": the platform's introduction, vision and management philosophy, three sections whose HTML texts
// each show in a web view as high as its content.
class AboutViewController final : public BaseViewController
{
    Q_OBJECT
public:
    AboutViewController();
    ~AboutViewController() override;

    QJsonObject dataDict() const { return m_dataDict; }
    QString showStr() const { return m_texts[0]; }
    QString willStr() const { return m_texts[1]; }
    QString ideaStr() const { return m_texts[2]; }
    double showHeight() const { return m_heights[0]; }
    double willHeight() const { return m_heights[1]; }
    double ideaHeight() const { return m_heights[2]; }
    platform::TableView *tableview() const { return m_tableview; }
    // How often the table was reloaded after a measurement.
    int measuredReloads() const { return m_measuredReloads; }

    void loadData();
    void createTableview();
    void webViewDidFinishLoad(platform::WebView *webView);

    // The script that measures a page's content height.
    static QString heightScript();

    // TableView data source and delegate.
    int numberOfSections(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;

private:
    void pageLoaded(const QJsonObject &page);
    void heightMeasured(int section, platform::WebView *webView, double height);

    QJsonObject m_dataDict;
    std::array<QString, 3> m_texts;
    std::array<double, 3> m_heights{0, 0, 0};
    QPointer<platform::TableView> m_tableview;
    int m_measuredReloads = 0;
    ServerPage m_page{this, &AboutViewController::pageLoaded};
};
