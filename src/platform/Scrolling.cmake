# Scrolling, tables, the activity indicator and the keyboard notices.
target_sources(qelux_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ActivityIndicatorView.cpp ${CMAKE_CURRENT_LIST_DIR}/ActivityIndicatorView.h
    ${CMAKE_CURRENT_LIST_DIR}/Keyboard.cpp ${CMAKE_CURRENT_LIST_DIR}/Keyboard.h
    ${CMAKE_CURRENT_LIST_DIR}/ScrollView.cpp ${CMAKE_CURRENT_LIST_DIR}/ScrollView.h
    ${CMAKE_CURRENT_LIST_DIR}/TableView.cpp ${CMAKE_CURRENT_LIST_DIR}/TableView.h
    ${CMAKE_CURRENT_LIST_DIR}/TableViewCell.cpp ${CMAKE_CURRENT_LIST_DIR}/TableViewCell.h
)
