/*
 * Loads the screen through BaseViewController's viewDidLoad, adding nothing of its own.
 */
#include "RootViewController.h"

void RootViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
}
