# Sources of engine/ui.
target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/UiTypes.cpp)
