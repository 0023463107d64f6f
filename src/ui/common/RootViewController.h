#pragma once

#include "BaseViewController.h"

// A base screen with nothing of its own.
class RootViewController : public BaseViewController
{
    Q_OBJECT
public:
    RootViewController() = default;
    virtual void didReceiveMemoryWarning() {}

protected:
    void viewDidLoad() override;
};
