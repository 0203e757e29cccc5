# Sources of engine/physics.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsProblems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BodyRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BodySet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColliderSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BodySpaceShape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactDelivery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FastSensorSweep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TileWalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldQueries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Physics2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rigidbody2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoxCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CircleCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PolygonCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConvexSplit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collision2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaycastHit2D.cpp)
