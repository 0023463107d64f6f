# The product list filled to 1,000 products from an in-process peer and scrolled through, against a
# 10-product list, each in a child process of the same program.
add_executable(product_list ${CMAKE_CURRENT_LIST_DIR}/product_list.cpp)
target_link_libraries(product_list PRIVATE qelux_compiler_settings Qelux::Products Qelux::Peer)
