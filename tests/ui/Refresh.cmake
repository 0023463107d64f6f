qelux_add_test(tst_QVRefresh.cpp LIBS Qelux::UiCommon)
