# Pull to refresh, the drop-down choice list, the keyboard helper and the plain base screen.
target_sources(qelux_ui_common PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QVKeyboard.cpp ${CMAKE_CURRENT_LIST_DIR}/QVKeyboard.h
    ${CMAKE_CURRENT_LIST_DIR}/QVRefreshBaseView.cpp ${CMAKE_CURRENT_LIST_DIR}/QVRefreshBaseView.h
    ${CMAKE_CURRENT_LIST_DIR}/QVRefreshFooterView.cpp ${CMAKE_CURRENT_LIST_DIR}/QVRefreshFooterView.h
    ${CMAKE_CURRENT_LIST_DIR}/QVRefreshHeaderView.cpp ${CMAKE_CURRENT_LIST_DIR}/QVRefreshHeaderView.h
    ${CMAKE_CURRENT_LIST_DIR}/RefreshGeometry.cpp ${CMAKE_CURRENT_LIST_DIR}/RefreshGeometry.h
    ${CMAKE_CURRENT_LIST_DIR}/RootViewController.cpp ${CMAKE_CURRENT_LIST_DIR}/RootViewController.h
    ${CMAKE_CURRENT_LIST_DIR}/ScrollViewRefresh.cpp ${CMAKE_CURRENT_LIST_DIR}/ScrollViewRefresh.h
    ${CMAKE_CURRENT_LIST_DIR}/ShowChooseListView.cpp ${CMAKE_CURRENT_LIST_DIR}/ShowChooseListView.h
)
