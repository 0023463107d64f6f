#pragma once

#include "ScreenRequest.h"

#include <QJsonObject>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform {
class WebView;
} // namespace platform

// A page of HTML text that the server supplies (a type of ServerPages.h), kept as a member of the screen
// that asks for it:
//
//     ServerPage m_page{this, &RuleViewController::pageLoaded};
//     ...
//     m_page.load(serverpages::PromotionRules);
//
// - Asked for with the progress indicator, one at a time: a load while one is on its way sends nothing (a
//   second tap would open the page twice).
// - Only an answer that holds a page reaches the handler, with the page record (data[0]). A refusal and an
//   answer without a page show nothing; a transport failure is told by the kit's failure tip. The screen
//   stays as it was.
// - A type outside the table sends nothing.
//
// showHtml() is the one way server HTML is shown, whether it came as a page or inside another answer.
class ServerPage final
{
public:
    using Handler = std::function<void(const QJsonObject &page)>;

    template<class Owner>
    ServerPage(Owner *owner, void (Owner::*onPage)(const QJsonObject &page))
        : ServerPage([owner] { return std::weak_ptr<const void>(owner->weak_from_this()); },
                     [owner, onPage](const QJsonObject &page) { (owner->*onPage)(page); })
    {}
    ServerPage(std::function<std::weak_ptr<const void>()> lifetime, Handler onPage);

    ServerPage(const ServerPage &) = delete;
    ServerPage &operator=(const ServerPage &) = delete;

    // Runs when a load brings no page (a transport failure, a refusal, an answer without a page), after
    // the kit told what it tells: the screen shows that its page did not load, and how to ask again.
    void setNotLoadedHandler(std::function<void()> notLoaded);

    // False when the type is outside the table or a page is still on its way; nothing is sent then.
    bool load(int type);
    bool isLoading() const;
    // The type of the last load that was sent; 0 before the first.
    int type() const { return m_type; }
    // The last page record that arrived; empty until one has.
    QJsonObject page() const { return m_page; }

    // A clear web view at the frame, added to the parent, showing the HTML with no base address and
    // without running its scripts. After every finished load (a link followed inside the page too) the
    // body text is enlarged by textSizeScript().
    static platform::WebView *showHtml(QWidget *parent, const QRectF &frame, const QString &html);
    // The same, filling the screen below its 64-point bar.
    static platform::WebView *showHtmlBelowBar(QWidget *parent, const QString &html);
    // The body text at 260 %.
    static QString textSizeScript();

private:
    void answered(const QJsonObject &answer);

    Handler m_onPage;
    std::function<void()> m_notLoaded;
    int m_type = 0;
    QJsonObject m_page;
    ScreenRequest m_request;
};
