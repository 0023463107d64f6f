# The web view and the social-share kit's stand-in.
target_sources(qelux_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ShareKit.cpp ${CMAKE_CURRENT_LIST_DIR}/ShareKit.h
    ${CMAKE_CURRENT_LIST_DIR}/WebView.cpp ${CMAKE_CURRENT_LIST_DIR}/WebView.h
    ${CMAKE_CURRENT_LIST_DIR}/WebViewBackend.h
)

# Qt WebEngine roughly doubles a program's start when linked in, so it lives in a module of its own that
# the web view loads with the first page. The module links Qt alone.
add_library(qelux_webengine MODULE ${CMAKE_CURRENT_LIST_DIR}/WebViewEngine.cpp)
target_link_libraries(qelux_webengine PRIVATE qelux_compiler_settings Qt6::WebEngineWidgets)
target_include_directories(qelux_webengine PRIVATE ${CMAKE_CURRENT_LIST_DIR})
set_target_properties(qelux_webengine PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/src/app)
target_compile_definitions(qelux_platform PRIVATE QELUX_WEBENGINE_MODULE="$<TARGET_FILE:qelux_webengine>")
add_dependencies(qelux_platform qelux_webengine)
