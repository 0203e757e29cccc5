target_sources(storeys_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EaseTest.cpp ${CMAKE_CURRENT_LIST_DIR}/TweenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderTweensTest.cpp ${CMAKE_CURRENT_LIST_DIR}/UiTweensTest.cpp)
