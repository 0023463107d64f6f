qelux_add_test(tst_Keyboard.cpp)
qelux_add_test(tst_ScrollView.cpp)
qelux_add_test(tst_TableView.cpp)
