target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CameraPositionManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemiesInViewTest.cpp)
