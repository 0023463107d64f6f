#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <QWidget>

namespace platform {

class ActionSheet;

class ActionSheetDelegate
{
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet *sheet, int buttonIndex) = 0;
};

// A choice sliding up from the bottom of the window. Button indices: the destructive button (when given)
// is 0, then the other buttons in order, then the cancel button last.
class ActionSheet final : public QObject, public std::enable_shared_from_this<ActionSheet>
{
    Q_OBJECT
public:
    static std::shared_ptr<ActionSheet> create(const QString &title,
                                               std::weak_ptr<ActionSheetDelegate> delegate,
                                               const QString &cancelButtonTitle,
                                               const QString &destructiveButtonTitle,
                                               const QStringList &otherButtonTitles);

    QString title() const { return m_title; }
    QStringList buttonTitles() const;
    int cancelButtonIndex() const;
    int destructiveButtonIndex() const { return m_destructiveTitle.isEmpty() ? -1 : 0; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { m_delegate = std::move(delegate); }
    void setCompletion(std::function<void(int)> completion) { m_completion = std::move(completion); }

    void show();
    bool isVisible() const { return m_visible; }
    void clickButtonAtIndex(int index);
    void dismiss();
    QWidget *widget() const { return m_widget; }

private:
    ActionSheet() = default;
    QWidget *buildWidget(QWidget *parent);
    friend class Window;

    QString m_title;
    QString m_cancelTitle;
    QString m_destructiveTitle;
    QStringList m_otherTitles;
    int m_tag = 0;
    std::weak_ptr<ActionSheetDelegate> m_delegate;
    std::function<void(int)> m_completion;
    QPointer<QWidget> m_widget;
    bool m_visible = false;
};

} // namespace platform
