#include "ModalPanel.h"

#include "Application.h"
#include "PanelStyle.h"
#include "View.h"
#include "Window.h"

#include <QPushButton>

namespace platform {

void ModalPanel::show()
{
    if (m_visible)
        return;
    Window *window = Application::shared().keyWindow();
    if (!window) {
        qWarning("%s: no key window to show \"%s\" in", metaObject()->className(), qPrintable(m_title));
        return;
    }
    m_visible = true;
    window->showModalPanel(shared_from_this());
}

void ModalPanel::dismiss()
{
    if (!m_visible)
        return;
    m_visible = false;
    if (Window *window = Application::shared().keyWindow())
        window->closeModalPanel(this);
}

void ModalPanel::clickButtonAtIndex(int index)
{
    if (!m_visible || index < 0 || index >= numberOfButtons())
        return;
    auto keep = shared_from_this();
    dismiss();
    tellDelegate(index);
    if (m_completion)
        m_completion(index);
}

QWidget *ModalPanel::makeBackdrop(QWidget *parent, const QString &objectName)
{
    auto *dim = new QWidget(parent);
    dim->setObjectName(objectName);
    setFrame(dim, bounds(parent));
    setBackgroundColor(dim, panel::kDim);
    m_widget = dim;
    return dim;
}

void ModalPanel::wireButton(QPushButton *button, const QString &objectName, int index)
{
    button->setObjectName(objectName + QString::number(index));
    std::weak_ptr<ModalPanel> weak = weak_from_this();
    QObject::connect(button, &QPushButton::clicked, button, [weak, index] {
        if (auto panel = weak.lock())
            panel->clickButtonAtIndex(index);
    });
}

} // namespace platform
