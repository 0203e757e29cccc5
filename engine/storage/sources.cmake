# Sources of engine/storage.
target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DataFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Json.cpp)
target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AnalyticsClient.cpp)
