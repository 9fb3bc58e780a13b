# The game reads its data from <build>/assets, a copy of the source tree's assets/ plus the font.
set(KB_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(KB_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
add_custom_target(kb_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${KB_ASSETS_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KB_ASSETS_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KB_FONT_SOURCE} ${KB_ASSETS_DIR}/fonts/DejaVuSans.ttf
  COMMENT "Copying game assets")
