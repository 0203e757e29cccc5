target_sources(storeys_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/NavMeshTest.cpp ${CMAKE_CURRENT_LIST_DIR}/NavMeshCacheTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavAgentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigationCheckTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavAgentBodyTest.cpp ${CMAKE_CURRENT_LIST_DIR}/NavSandboxTest.cpp)
