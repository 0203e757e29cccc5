# Sources of engine/core.
target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Random.cpp ${CMAKE_CURRENT_LIST_DIR}/LocalDate.cpp)
