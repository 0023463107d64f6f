#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;

namespace platform {

// What an alert and an action sheet share: a panel of buttons laid inside the key window over the content,
// kept alive by the window while it is up. A tap on a button closes the panel, then tells the panel's
// delegate and runs the completion with the button's index.
class ModalPanel : public QObject, public std::enable_shared_from_this<ModalPanel>
{
    Q_OBJECT
public:
    QString title() const { return m_title; }
    // The buttons' titles in index order.
    virtual QStringList buttonTitles() const = 0;
    int numberOfButtons() const { return int(buttonTitles().size()); }
    // The button Escape presses, -1 when there is none.
    virtual int cancelButtonIndex() const = 0;
    // The button Enter presses, -1 when Enter presses none.
    virtual int defaultButtonIndex() const { return -1; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Runs after the delegate with the tapped index.
    void setCompletion(std::function<void(int)> completion) { m_completion = std::move(completion); }

    void show();
    bool isVisible() const { return m_visible; }
    // What a tap on a button does: close the panel, tell the delegate, run the completion.
    void clickButtonAtIndex(int index);
    void dismiss();

    QWidget *widget() const { return m_widget; }

protected:
    ModalPanel() = default;

    // The panel's widgets over the whole of parent (the window), the dimmed backdrop named objectName;
    // the panel builds its content into it.
    QWidget *makeBackdrop(QWidget *parent, const QString &objectName);
    // Names the button objectName + index and makes a tap on it click the button at index.
    void wireButton(QPushButton *button, const QString &objectName, int index);

    QString m_title;
    // The titles the panel was made with: its cancel button's (empty for none) and the others'.
    QString m_cancelTitle;
    QStringList m_otherTitles;

private:
    friend class Window;
    virtual QWidget *buildWidget(QWidget *parent) = 0;
    // Tells the panel's delegate, if it still lives, which button was tapped.
    virtual void tellDelegate(int index) = 0;

    int m_tag = 0;
    std::function<void(int)> m_completion;
    QPointer<QWidget> m_widget;
    bool m_visible = false;
};

} // namespace platform
