#include "ZhaoShangBankViewController.h"

#include "ui/common/Style.h"

#include "platform/View.h"
#include "platform/WebView.h"

namespace {

// What the binding form gave the bank as its return address.
const QString kReturnMarker = QStringLiteral("qwert");

} // namespace

ZhaoShangBankViewController::ZhaoShangBankViewController()
{
    // The page is presented over the binding form; back closes it without its block.
    setBackStyle(Back::Dismiss);
}

void ZhaoShangBankViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(m_titleStr, view(), true);
    m_webViewt = new platform::WebView(view());
    const QRectF bounds = platform::bounds(view());
    platform::setFrame(m_webViewt, QRectF(0, 64, bounds.width(), bounds.height() - 64));
    platform::addSubview(view(), m_webViewt);
    m_webViewt->setShouldStartLoad([this](const QUrl &url) { return shouldStartLoadWithRequest(url); });
    // The bank's form needs its own scripts.
    m_webViewt->loadScriptedHTMLString(m_WebViewStr);
}

bool ZhaoShangBankViewController::shouldStartLoadWithRequest(const QUrl &url)
{
    if (!url.toString().contains(kReturnMarker))
        return true;
    // A second address on the way back (a redirect after the first) closes nothing twice.
    if (m_returned)
        return false;
    m_returned = true;
    const std::function<void()> block = m_block;
    dismissViewController(true, [block] {
        if (block)
            block();
    });
    return false;
}
