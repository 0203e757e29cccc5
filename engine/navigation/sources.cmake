# Sources of engine/navigation.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NavMesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigationWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigationCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavAgent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavAvoidance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavPatrol.cpp)
