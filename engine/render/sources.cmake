# Sources of engine/render.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RenderHooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteBatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextMesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TileLayerCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldPass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderOverlays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Offscreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlPresenter.cpp)
