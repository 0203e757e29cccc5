target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WarehouseDeterminismTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameTypesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WarehouseFrameTest.cpp)
