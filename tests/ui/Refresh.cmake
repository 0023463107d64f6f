qelux_add_test(tst_QVKeyboard.cpp LIBS Qelux::UiCommon)
qelux_add_test(tst_QVRefresh.cpp LIBS Qelux::UiCommon)
qelux_add_test(tst_ShowChooseListView.cpp LIBS Qelux::UiCommon)
