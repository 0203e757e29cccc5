# Sources of engine/core.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Math.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Transform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Component.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Registration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypeRegistry.cpp)
target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Random.cpp ${CMAKE_CURRENT_LIST_DIR}/LocalDate.cpp)
