target_sources(storeys_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp ${CMAKE_CURRENT_LIST_DIR}/BindingsTest.cpp)
