target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ActionTriggerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloorExitTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlassTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradesLoaderTest.cpp)
