target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DailyGiftTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSelectorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuTemplatesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeSavesMenderTest.cpp)
target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ShopSectionTest.cpp)
