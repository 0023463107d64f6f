# The server road, its envelope and the version check, against the scripted server and the sandbox.
qelux_add_test(tst_QVAfnNetworkAPI.cpp LIBS Qelux::CoreNet)
qelux_add_test(tst_ResponseEnvelope.cpp LIBS Qelux::CoreNet)
qelux_add_test(tst_VersionCheck.cpp LIBS Qelux::CoreNet qelux_sandbox_core)
target_compile_definitions(tst_VersionCheck PRIVATE QELUX_PROJECT_VERSION="${PROJECT_VERSION}")
