#pragma once

#include "platform/NotificationCenter.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>

// What the keyboard helper knows: the registered view it moves, the window that hosts the keyboard, the
// last focused view inside the registered one, and where things stand.
class QVKeyboardObjects final
{
public:
    QPointer<QWidget> observerView;
    QPointer<QWidget> textEffectsWindow;
    QPointer<QWidget> firstResponderView;
    QRectF originalViewFrame;
    QRectF keyboardFrame;
    double shiftHeight = 0;
    double keyboardAnimationDutation = 0;
    bool isKeyboardShow = false;
};

// Keeps the focused field of one registered view above the keyboard: when the keyboard comes up or the
// focus moves, the registered view slides up just far enough that the field's bottom meets the
// keyboard's top, and slides back when the keyboard goes.
class QVKeyboard final
{
public:
    // The one record, made on first use.
    static QVKeyboardObjects &objects();
    static bool hasObjects();

    static void addRegisterTheViewNeedQVKeyboard(QWidget *view);
    static void removeRegisterTheViewNeedQVKeyboard();
    static void keyboardWillShow(const platform::Notification &notification);
    static void keyboardWillHide(const platform::Notification &notification);
    static void changeFirstResponder(QWidget *view);
    static void qvKeyboardAnimation();
    static void qvNewView(QWidget *view);
    static QRectF currentKeyboardFrame();
    static QRectF currentFirstResponderFrame(QWidget *view);

private:
    static void addObservers();
    static void removeObservers();
    static void moveBy(double distance);
    static void moveBack();
};

// The focus hook: every focus change inside the registered view is reported to QVKeyboard. Installed
// once at start.
class QVKeyboardFirstResponderNotify final
{
public:
    static void load();
    static bool isInstalled();
    // True when ancestor is the view's superview or any view above it (the view itself does not count).
    static bool isViewInSuper(const QWidget *view, const QWidget *ancestor);

private:
    static void swizzling_becomeFirstResponder(QWidget *view);
};
