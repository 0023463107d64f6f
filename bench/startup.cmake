# Start-up of the client to the first frame of its home screen, against a bare Qt program that opens one
# 320x568 window with one label; both measured from process start by bench_startup in the same run.
add_executable(startup_client ${CMAKE_CURRENT_LIST_DIR}/startup_client.cpp)
target_link_libraries(startup_client PRIVATE qelux_compiler_settings Qelux::App)

add_executable(startup_bare ${CMAKE_CURRENT_LIST_DIR}/startup_bare.cpp)
target_link_libraries(startup_bare PRIVATE qelux_compiler_settings Qt6::Widgets)

add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/startup.cpp)
target_link_libraries(bench_startup PRIVATE qelux_compiler_settings Qt6::Core)
target_compile_definitions(bench_startup PRIVATE
    STARTUP_CLIENT="$<TARGET_FILE:startup_client>" STARTUP_BARE="$<TARGET_FILE:startup_bare>")
add_dependencies(bench_startup startup_client startup_bare)
