#pragma once

#include "ui/common/BaseViewController.h"

#include <QString>

// "经纪人协议". Only its bar and its way back so far.
class agentAgreementViewController final : public BaseViewController
{
    Q_OBJECT
public:
    agentAgreementViewController();

protected:
    void viewDidLoad() override;
};
