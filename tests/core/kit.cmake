# The utility kit.
qelux_add_test(tst_DeviceKit.cpp LIBS Qelux::CoreUtil)
qelux_add_test(tst_KeyChain.cpp LIBS Qelux::CoreUtil)
target_compile_definitions(tst_KeyChain PRIVATE QELUX_FUZZ_CORPUS="${CMAKE_SOURCE_DIR}/tests/fuzz/corpus")
qelux_add_test(tst_QVLocalSubstitutionCache.cpp LIBS Qelux::CoreUtil Qt6::HttpServer)
