target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/JoystickTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointerRoutingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectTransformTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasDrawTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FocusNavigatorTest.cpp)
