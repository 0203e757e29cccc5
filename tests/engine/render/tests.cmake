target_sources(storeys_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SceneRenderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PresenterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlInputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowRendererTest.cpp)
# The screenshot test reads its PNG back with SDL_image; the input test builds SDL events.
target_link_libraries(storeys_tests PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
