# The base screen, the shared widgets and the images the screens name.
target_sources(qelux_ui_common PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BaseViewController.cpp ${CMAKE_CURRENT_LIST_DIR}/BaseViewController.h
    ${CMAKE_CURRENT_LIST_DIR}/CheckList.cpp ${CMAKE_CURRENT_LIST_DIR}/CheckList.h
    ${CMAKE_CURRENT_LIST_DIR}/CustomButton.cpp ${CMAKE_CURRENT_LIST_DIR}/CustomButton.h
    ${CMAKE_CURRENT_LIST_DIR}/FormRows.cpp ${CMAKE_CURRENT_LIST_DIR}/FormRows.h
    ${CMAKE_CURRENT_LIST_DIR}/Images.cpp ${CMAKE_CURRENT_LIST_DIR}/Images.h
    ${CMAKE_CURRENT_LIST_DIR}/LTView.cpp ${CMAKE_CURRENT_LIST_DIR}/LTView.h
    ${CMAKE_CURRENT_LIST_DIR}/PagedList.cpp ${CMAKE_CURRENT_LIST_DIR}/PagedList.h
    ${CMAKE_CURRENT_LIST_DIR}/ScreenRequest.cpp ${CMAKE_CURRENT_LIST_DIR}/ScreenRequest.h
    ${CMAKE_CURRENT_LIST_DIR}/Shell.cpp ${CMAKE_CURRENT_LIST_DIR}/Shell.h
    ${CMAKE_CURRENT_LIST_DIR}/shareView.cpp ${CMAKE_CURRENT_LIST_DIR}/shareView.h
    ${CMAKE_CURRENT_LIST_DIR}/Tip.cpp ${CMAKE_CURRENT_LIST_DIR}/Tip.h
    ${CMAKE_CURRENT_LIST_DIR}/WebUrlViewController.cpp ${CMAKE_CURRENT_LIST_DIR}/WebUrlViewController.h
)

# The images, compiled in; tools/draw-images draws them and writes the list.
include(${CMAKE_SOURCE_DIR}/resources/images.cmake)
list(TRANSFORM QELUX_IMAGE_FILES PREPEND ${CMAKE_SOURCE_DIR}/resources/)
qt_add_resources(qelux_ui_common qelux_images
    PREFIX /images
    BASE ${CMAKE_SOURCE_DIR}/resources
    FILES ${QELUX_IMAGE_FILES}
)
