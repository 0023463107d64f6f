#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// Told which of the four share buttons was tapped: "0" WeChat friends, "1" QQ friends, "2" moments,
// "3" SMS.
class shareDelegate
{
public:
    virtual ~shareDelegate() = default;
    virtual void shareButton(const QString &index) = 0;
};

// The panel of four share buttons ("微信好友", "QQ好友", "朋友圈", "手机短信"), laid out for the main
// screen's size. Its users place and move it themselves; its background stays clear. While it shows it holds
// the keyboard, as a dialog does.
class shareView final : public QWidget
{
    Q_OBJECT
public:
    explicit shareView(const QRectF &frame, QWidget *parent = nullptr);

    // Not owned.
    shareDelegate *delegate() const { return m_delegate; }
    void setDelegate(shareDelegate *delegate) { m_delegate = delegate; }

    void shareButtonClick(QWidget *button);

    // What closes the panel, as a tap on the dimming around it does: Escape does it too.
    void setDismissAction(std::function<void()> dismiss);

private:
    void createUI();

    shareDelegate *m_delegate = nullptr;
};
