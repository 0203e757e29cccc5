target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SaveDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AimModeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InteractionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirearmTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BulletTest.cpp)
target_sources(storeys_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EnemySightTest.cpp ${CMAKE_CURRENT_LIST_DIR}/EnemyWeaponSearchTest.cpp)
target_sources(storeys_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EnemyDamageTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ScoreTest.cpp ${CMAKE_CURRENT_LIST_DIR}/LevelTaskManagerTest.cpp ${CMAKE_CURRENT_LIST_DIR}/MeleeTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FloorExitTest.cpp ${CMAKE_CURRENT_LIST_DIR}/PauseMenuTest.cpp)
target_sources(storeys_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WeaponSearchTest.cpp)
