# The base screen, the shared widgets and the images the screens name.
target_sources(qelux_ui_common PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BaseViewController.cpp ${CMAKE_CURRENT_LIST_DIR}/BaseViewController.h
    ${CMAKE_CURRENT_LIST_DIR}/CustomButton.cpp ${CMAKE_CURRENT_LIST_DIR}/CustomButton.h
    ${CMAKE_CURRENT_LIST_DIR}/Images.cpp ${CMAKE_CURRENT_LIST_DIR}/Images.h
    ${CMAKE_CURRENT_LIST_DIR}/LTView.cpp ${CMAKE_CURRENT_LIST_DIR}/LTView.h
    ${CMAKE_CURRENT_LIST_DIR}/shareView.cpp ${CMAKE_CURRENT_LIST_DIR}/shareView.h
    ${CMAKE_CURRENT_LIST_DIR}/WebUrlViewController.cpp ${CMAKE_CURRENT_LIST_DIR}/WebUrlViewController.h
)
# Screens reach the root navigation and the tab bar through the application delegate, which in turn
# creates the tab screens: the shell and the screen libraries depend on each other.
target_link_libraries(qelux_ui_common PUBLIC qelux_app)

# The images, compiled in; tools/draw-images draws them and writes the list.
include(${CMAKE_SOURCE_DIR}/resources/images.cmake)
list(TRANSFORM QELUX_IMAGE_FILES PREPEND ${CMAKE_SOURCE_DIR}/resources/)
qt_add_resources(qelux_ui_common qelux_images
    PREFIX /images
    BASE ${CMAKE_SOURCE_DIR}/resources
    FILES ${QELUX_IMAGE_FILES}
)
