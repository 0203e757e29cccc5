target_sources(storeys_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AudioClipTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSourceTest.cpp ${CMAKE_CURRENT_LIST_DIR}/AudioMixerTest.cpp)
