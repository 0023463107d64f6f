#pragma once

#include "platform/ViewController.h"

// A plain screen with nothing of its own.
class ViewController : public platform::ViewController
{
    Q_OBJECT
public:
    ViewController() = default;
    virtual void didReceiveMemoryWarning() {}

protected:
    void viewDidLoad() override;
};
