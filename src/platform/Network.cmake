# The HTTP client under the server road and the image loader.
target_sources(qelux_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HttpClient.cpp ${CMAKE_CURRENT_LIST_DIR}/HttpClient.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageLoader.cpp ${CMAKE_CURRENT_LIST_DIR}/ImageLoader.h
)
target_link_libraries(qelux_platform PUBLIC Qt6::Network)
