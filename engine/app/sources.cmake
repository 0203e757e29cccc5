# Sources of engine/app.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp)
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AssetsLocator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenarioRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenshotWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenshotKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FocusPause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameStats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Application.cpp)
