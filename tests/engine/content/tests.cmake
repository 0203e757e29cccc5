target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SceneEventTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BrokenSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostileContentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParseJsonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneManagerTest.cpp)
