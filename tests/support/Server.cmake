# The scripted server that screen tests talk to.
target_sources(qelux_test_support PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ScriptedServer.cpp ${CMAKE_CURRENT_LIST_DIR}/ScriptedServer.h
)
target_link_libraries(qelux_test_support PUBLIC Qelux::Peer Qt6::HttpServer)
