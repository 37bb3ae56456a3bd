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
