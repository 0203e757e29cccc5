# Sources of engine/render.
target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RenderTypes.cpp)
