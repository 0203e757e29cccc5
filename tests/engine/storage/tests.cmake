target_sources(storeys_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SettingsStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataFolderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonTest.cpp)
target_sources(storeys_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SettingsStoreFaultTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FullDiskVfs.cpp)
