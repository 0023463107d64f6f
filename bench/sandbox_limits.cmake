# The sandbox program against a 1 GB unsigned post (its memory) and 20,000 new SendCode phones (its pace).
add_executable(sandbox_limits ${CMAKE_CURRENT_LIST_DIR}/sandbox_limits.cpp)
target_link_libraries(sandbox_limits PRIVATE qelux_compiler_settings Qelux::Peer)
target_compile_definitions(sandbox_limits PRIVATE QELUX_SANDBOX_PROGRAM="$<TARGET_FILE:qelux-sandbox>")
add_dependencies(sandbox_limits qelux-sandbox)
