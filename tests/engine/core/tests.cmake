target_sources(storeys_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RandomTest.cpp ${CMAKE_CURRENT_LIST_DIR}/LocalDateTest.cpp)
target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LifecycleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DestroyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindAllTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstantiateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoutineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistrationTest.cpp)
