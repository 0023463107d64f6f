# The utility kit: JSON, coordinates, keychain, location, sound, the substitution cache, the purchase
# helper and the empty base classes.
target_sources(qelux_core_util PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BaseCell.cpp ${CMAKE_CURRENT_LIST_DIR}/BaseCell.h
    ${CMAKE_CURRENT_LIST_DIR}/GPSLocationManager.cpp ${CMAKE_CURRENT_LIST_DIR}/GPSLocationManager.h
    ${CMAKE_CURRENT_LIST_DIR}/JsonManager.cpp ${CMAKE_CURRENT_LIST_DIR}/JsonManager.h
    ${CMAKE_CURRENT_LIST_DIR}/KeyChain.cpp ${CMAKE_CURRENT_LIST_DIR}/KeyChain.h
    ${CMAKE_CURRENT_LIST_DIR}/KeychainManager.cpp ${CMAKE_CURRENT_LIST_DIR}/KeychainManager.h
    ${CMAKE_CURRENT_LIST_DIR}/LocationManager.cpp ${CMAKE_CURRENT_LIST_DIR}/LocationManager.h
    ${CMAKE_CURRENT_LIST_DIR}/QVLocalSubstitutionCache.cpp ${CMAKE_CURRENT_LIST_DIR}/QVLocalSubstitutionCache.h
    ${CMAKE_CURRENT_LIST_DIR}/QVLocationConverter.cpp ${CMAKE_CURRENT_LIST_DIR}/QVLocationConverter.h
    ${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp ${CMAKE_CURRENT_LIST_DIR}/SoundManager.h
    ${CMAKE_CURRENT_LIST_DIR}/StoreKitManager.cpp ${CMAKE_CURRENT_LIST_DIR}/StoreKitManager.h
    ${CMAKE_CURRENT_LIST_DIR}/ViewController.cpp ${CMAKE_CURRENT_LIST_DIR}/ViewController.h
)
target_link_libraries(qelux_core_util PUBLIC Qt6::Network)
