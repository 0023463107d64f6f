# The base screen and the shared widgets, inside the running application.
qelux_add_test(tst_BaseViewController.cpp LIBS Qelux::AppHarness)
qelux_add_test(tst_SharedWidgets.cpp LIBS Qelux::AppHarness)
# The screen kit: one action per request, paged lists, against the scripted server.
qelux_add_test(tst_ScreenKit.cpp LIBS Qelux::AppHarness)
