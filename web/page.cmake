# The browser build's program: varelo.js and varelo.wasm, run by web/page.js in a
# Web Worker, its console on the page's terminal (web/page.js says how).
target_link_options(varelo PRIVATE
  -sENVIRONMENT=worker
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS']")
# the example series shipped with the page, in the program's current folder
file(GLOB examples CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/examples/*.txt")
foreach(example IN LISTS examples)
  get_filename_component(name "${example}" NAME)
  target_link_options(varelo PRIVATE "--embed-file=${example}@/home/web_user/${name}")
  set_property(TARGET varelo APPEND PROPERTY LINK_DEPENDS "${example}")
endforeach()

# The fonts the figures are set in, as the native program's (fonts-urw-base35:
# Standard Symbols PS, Nimbus Roman upright and italic), under /fonts, where
# postscript/cairo_faces_web.cpp opens them.
set(VARELO_FIGURE_FONTS "/usr/share/fonts/opentype/urw-base35")
foreach(font StandardSymbolsPS NimbusRoman-Regular NimbusRoman-Italic)
  set(file "${VARELO_FIGURE_FONTS}/${font}.otf")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: make web installs it (tools/install-web-tools, fonts-urw-base35)")
  endif()
  target_link_options(varelo PRIVATE "--embed-file=${file}@/fonts/${font}.otf")
  set_property(TARGET varelo APPEND PROPERTY LINK_DEPENDS "${file}")
endforeach()
