# The social-share kit's stand-in.
target_sources(qelux_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ShareKit.cpp ${CMAKE_CURRENT_LIST_DIR}/ShareKit.h
)
