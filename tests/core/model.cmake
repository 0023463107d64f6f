# The user, settings and record models.
qelux_add_test(tst_UserModel.cpp LIBS Qelux::CoreModel)
qelux_add_test(tst_DataModel.cpp LIBS Qelux::CoreModel)
