# Sources of engine/content.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Json.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FieldType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Assets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cloner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateAsset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Statics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tilemap.cpp)
