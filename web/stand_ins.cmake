# The browser build (emcmake cmake, from `make web`): what stands in for the native
# libraries, included by the top-level CMakeLists.txt in place of finding them.
#
# No X11 window, libpng snapshots or Cairo forms (their X_web.cpp files stand in),
# and no threads: the link names of those libraries are empty here.
foreach(name X11::X11 PNG::PNG Threads::Threads PkgConfig::CAIRO)
  add_library(${name} INTERFACE IMPORTED)
endforeach()

# The program reports the end of a run by an exception caught in main: catching
# must be compiled in (emscripten leaves it out unless asked).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The headers of NLopt and Boost.Math (header-only) alone, without the rest of the
# system's include folder, whose C library is not emscripten's.
set(VARELO_WEB_HEADERS "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${VARELO_WEB_HEADERS}")
foreach(header nlopt.h nlopt.hpp boost)
  if(NOT EXISTS "/usr/include/${header}")
    message(FATAL_ERROR "/usr/include/${header} is missing: make web installs it (tools/install-web-tools)")
  endif()
  file(CREATE_LINK "/usr/include/${header}" "${VARELO_WEB_HEADERS}/${header}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${VARELO_WEB_HEADERS}")
set(NLOPT_INCLUDE_DIR "${VARELO_WEB_HEADERS}")
set(BOOST_MATH_INCLUDE_DIR "${VARELO_WEB_HEADERS}")

# NLopt has no build for the browser in Debian: its optimiser stands in as one that
# always fails, so a maximum-likelihood fit there ends as a fit whose search failed.
add_library(varelo_nlopt_stand_in STATIC "${CMAKE_CURRENT_LIST_DIR}/nlopt_stand_in.cpp")
target_include_directories(varelo_nlopt_stand_in SYSTEM PRIVATE "${VARELO_WEB_HEADERS}")
set(NLOPT_LIBRARY varelo_nlopt_stand_in)
