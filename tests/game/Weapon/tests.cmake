target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BulletTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirearmTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeleeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShotgunTest.cpp)
