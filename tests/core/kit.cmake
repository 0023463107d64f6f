# The utility kit.
qelux_add_test(tst_DeviceKit.cpp LIBS Qelux::CoreUtil)
qelux_add_test(tst_QVLocalSubstitutionCache.cpp LIBS Qelux::CoreUtil Qt6::HttpServer)
