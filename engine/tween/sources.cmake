# Sources of engine/tween.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Ease.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tween.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tweens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderTweens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiTweens.cpp)
