#pragma once

#include "ModalPanel.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

class ActionSheet;

class ActionSheetDelegate
{
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet *sheet, int buttonIndex) = 0;
};

// A choice sliding up from the bottom of the window. Button indices: the destructive button (when given)
// is 0, then the other buttons in order, then the cancel button last. Enter presses none of them.
class ActionSheet final : public ModalPanel
{
    Q_OBJECT
public:
    static std::shared_ptr<ActionSheet> create(const QString &title,
                                               std::weak_ptr<ActionSheetDelegate> delegate,
                                               const QString &cancelButtonTitle,
                                               const QString &destructiveButtonTitle,
                                               const QStringList &otherButtonTitles);

    QStringList buttonTitles() const override;
    int cancelButtonIndex() const override;
    int destructiveButtonIndex() const { return m_destructiveTitle.isEmpty() ? -1 : 0; }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    ActionSheet() = default;
    QWidget *buildWidget(QWidget *parent) override;
    void tellDelegate(int index) override;

    std::weak_ptr<ActionSheetDelegate> m_delegate;
    QString m_destructiveTitle;
};

} // namespace platform
