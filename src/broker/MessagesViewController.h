#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/CustomButton.h"
#include "ui/common/ServerPage.h"

#include "platform/MessageComposeViewController.h"
#include "platform/WebView.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

// The SMS promotion "短信推广": the platform's promotion text for this user, shown under a field for a
// friend's number, sent as a text message through the SMS composer ("免费发送短信").
class MessagesViewController final : public BaseViewController,
                                     public platform::MessageComposeViewControllerDelegate
{
    Q_OBJECT
public:
    MessagesViewController();

    QJsonObject contentDict() const { return m_contentDict; }
    // Null until the promotion text has arrived.
    QLineEdit *showTextField() const { return m_showTextField; }
    platform::WebView *showWebView() const { return m_showWebView; }
    CustomButton *showButton() const { return m_showButton; }

    // The promotion's visible text: tags, styles and links dropped, entities read, line breaks kept.
    // Nothing the HTML names (pictures, style sheets) is fetched or read.
    static QString plainText(const QString &html);

    void loadData();
    void createUI();
    void showButtonClick();
    void showMessageView();

    // MessageComposeViewControllerDelegate
    void messageComposeViewControllerDidFinishWithResult(platform::MessageComposeViewController *controller,
                                                         Result result) override;

protected:
    void viewDidLoad() override;

private:
    void promotionLoaded(const QJsonObject &page);

    QJsonObject m_contentDict;
    QPointer<QLineEdit> m_showTextField;
    QPointer<platform::WebView> m_showWebView;
    QPointer<CustomButton> m_showButton;

    ServerPage m_promotion{this, &MessagesViewController::promotionLoaded};
};
