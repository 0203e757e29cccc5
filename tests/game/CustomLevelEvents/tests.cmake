target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NukeTimerTest.cpp)
