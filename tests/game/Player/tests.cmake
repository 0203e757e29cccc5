target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlayerControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AimModeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InteractionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponReadyTest.cpp)
