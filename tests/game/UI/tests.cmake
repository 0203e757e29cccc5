target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BulletSelectorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PauseMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundSettingsTest.cpp)
