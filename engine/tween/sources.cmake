# Sources of engine/tween.
target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TweenTypes.cpp)
