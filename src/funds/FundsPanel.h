#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CustomButton;
class QLabel;
class QLineEdit;

// A full-screen panel or sheet of a payment that its caller creates for one attempt and lays over its own
// view, and that removes itself. Once removed it lives on while it is still busy (a request of its own in
// flight, a polling running), so that the answer still reaches it, and goes as soon as it is idle.
//
// The look they share: a white box titled in grey over the screen dimmed by a full-screen button (a tap
// on it only ends editing), a message under the title, and "取消" (tag 10) and "确定" (tag 11) side by
// side at the box's bottom.
class FundsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit FundsPanel(const QRectF &frame, QWidget *parent = nullptr);
    ~FundsPanel() override;

    // Whether the panel has taken itself off the screen.
    bool isRemoved() const { return m_removed; }

    CustomButton *bigBtn() const { return m_bigBtn; }
    QWidget *backView() const { return m_backView; }
    QLineEdit *firmTextField() const { return m_firmTextField; }

    // The dimming button: ends editing.
    void bigBTnClick();

protected:
    // What the panel's requests check their answers against: gone once the panel is.
    std::function<std::weak_ptr<const void>()> lifetime() const;
    // Off the screen; the panel goes now, or once idle.
    void removeSelf();
    // After each answer or end of a polling: a removed panel with nothing left to wait for goes.
    void releaseIfIdle();
    virtual bool isBusy() const = 0;

    // The dimming button and the box (W - 60 wide, centred) with its title and rule.
    void buildBox(double height, const QString &title);
    // The message label under the title: grey 15, as many lines as it needs.
    QLabel *addMessageLabel();
    // The text field of the box, its placeholder in bold light grey.
    QLineEdit *addEntryField(const QRectF &frame, const QString &placeholder, const QColor &textColor);
    // "取消" and "确定" from y down to the box's bottom; a tap tells the tag (10 or 11).
    void addBottomButtons(double y, std::function<void(int tag)> tapped);
    // Where the box sits when nothing moves it: centred on the panel.
    QRectF centredBoxFrame() const;

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_removed = false;
    CustomButton *m_bigBtn = nullptr;
    QWidget *m_backView = nullptr;
    QLineEdit *m_firmTextField = nullptr;
    double m_boxHeight = 0;
};
