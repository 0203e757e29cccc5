target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EnemySightTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyWeaponSearchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyDamageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyWallShotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyPatrolTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponSearchTest.cpp)
