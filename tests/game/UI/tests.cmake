target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OptionsMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameRateCounterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BulletSelectorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PauseMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotatingItemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundSettingsTest.cpp)
