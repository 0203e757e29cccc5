target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ColourDriftTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelTaskManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameOptionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameBindingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TargetPointerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskManagerTest.cpp)
