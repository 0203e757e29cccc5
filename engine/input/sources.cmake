# Sources of engine/input.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Binding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Input.cpp)
# SDL device events → Input (used by the window's event pump).
target_sources(engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SdlInput.cpp)
