# The application harness: the client started as a user would, against the scripted server.
qelux_add_library(qelux_app_harness Qelux::AppHarness
    ${CMAKE_CURRENT_LIST_DIR}/AppHarness.cpp ${CMAKE_CURRENT_LIST_DIR}/AppHarness.h
)
target_link_libraries(qelux_app_harness PUBLIC Qelux::TestSupport Qelux::App)
