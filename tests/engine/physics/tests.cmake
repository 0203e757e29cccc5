target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TriggerEventsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BodyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaycastTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShapeTest.cpp)
