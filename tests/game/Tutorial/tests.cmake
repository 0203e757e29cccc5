target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TutorialTest.cpp)
