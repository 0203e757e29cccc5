# Sources of engine/physics.
target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PhysicsTypes.cpp)
