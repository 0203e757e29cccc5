target_sources(storeys_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RandomTest.cpp ${CMAKE_CURRENT_LIST_DIR}/LocalDateTest.cpp)
