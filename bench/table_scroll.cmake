# Scrolling a 10,000-row table against a 100-row one, each in a child process of the same program.
add_executable(table_scroll ${CMAKE_CURRENT_LIST_DIR}/table_scroll.cpp)
target_link_libraries(table_scroll PRIVATE qelux_compiler_settings Qelux::Platform)
