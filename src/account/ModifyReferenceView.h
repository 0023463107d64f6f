#pragma once

#include <QWidget>

class CustomButton;
class LTView;

// The referrer form: one row for the referrer's phone number or invitation code, "确定".
class ModifyReferenceView final : public QWidget
{
    Q_OBJECT
public:
    ModifyReferenceView();

    LTView *ReferenceV() const { return m_ReferenceV; }
    CustomButton *trading() const { return m_trading; }

private:
    LTView *m_ReferenceV = nullptr;
    CustomButton *m_trading = nullptr;
};
