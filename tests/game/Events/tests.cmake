target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FloorExitTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradesLoaderTest.cpp)
