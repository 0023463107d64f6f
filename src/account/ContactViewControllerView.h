/*
 * Declares the contact-details form widget, which hands its four rows and save button to
 * ContactViewController.
 */
#pragma once

#include <QWidget>

class CustomButton;
class LTView;

// The contact-details form: detailed address, postcode, contact person, contact phone, "保存".
class ContactViewControllerView final : public QWidget
{
    Q_OBJECT
public:
    ContactViewControllerView();

    LTView *DetailedAddress() const { return m_DetailedAddress; }
    LTView *Postcode() const { return m_Postcode; }
    LTView *contact() const { return m_contact; }
    LTView *contactPhone() const { return m_contactPhone; }
    CustomButton *save() const { return m_save; }

private:
    // Null until the constructor builds the rows; after that the accessors return the built views.
    LTView *m_DetailedAddress = nullptr;
    LTView *m_Postcode = nullptr;
    LTView *m_contact = nullptr;
    LTView *m_contactPhone = nullptr;
    CustomButton *m_save = nullptr;
};
