# Sources of engine/navigation.
target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/NavigationTypes.cpp)
