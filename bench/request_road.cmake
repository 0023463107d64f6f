# The server road against bare QNetworkAccessManager posts, both to the in-process sandbox.
add_executable(request_road ${CMAKE_CURRENT_LIST_DIR}/request_road.cpp)
target_link_libraries(request_road PRIVATE qelux_compiler_settings Qelux::CoreNet qelux_sandbox_core)
