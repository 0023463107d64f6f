/*
 * Forwards viewDidLoad to the platform base and adds nothing.
 */
#include "ViewController.h"

void ViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
}
