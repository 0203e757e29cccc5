target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AssetsLocatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandLineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FocusPauseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenarioRunnerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenshotKeyTest.cpp)
# Some tests run the executable itself.
target_compile_definitions(storeys_tests PRIVATE STOREYS_EXE="$<TARGET_FILE:storeys>")
add_dependencies(storeys_tests storeys)
