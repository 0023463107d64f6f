# The base screen and the shared widgets, inside the running application.
qelux_add_test(tst_BaseViewController.cpp LIBS Qelux::AppHarness)
qelux_add_test(tst_SharedWidgets.cpp LIBS Qelux::AppHarness)
