# The browser build (emcmake cmake, from `make web`): what stands in for the native
# libraries and where their browser builds are, included by the top-level
# CMakeLists.txt in place of finding them.
#
# No X11 window or libpng snapshots (their X_web.cpp files stand in), and no
# threads: the link names of those libraries are empty here.
foreach(name X11::X11 PNG::PNG Threads::Threads)
  add_library(${name} INTERFACE IMPORTED)
endforeach()

# The program reports the end of a run by an exception caught in main: catching
# must be compiled in (emscripten leaves it out unless asked). WebAssembly's own
# exceptions, not emscripten's JavaScript ones: with those every call that may
# throw past a destructor or a catch goes out to JavaScript and back (invoke_*),
# which made the page's work several times slower.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# No absolute path in the built files: the names of the sources and of the build
# folder (in assertions' __FILE__ and in any debugging data) are written relative
# to the source tree, so one commit built in two folders gives the same bytes.
add_compile_options(
  "-ffile-prefix-map=${CMAKE_BINARY_DIR}=build-web"
  "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
  "-fmacro-prefix-map=${CMAKE_BINARY_DIR}=build-web"
  "-fmacro-prefix-map=${PROJECT_SOURCE_DIR}=.")

# NLopt built for the browser from Debian's source package (tools/build-web-nlopt,
# run by make web, installs it here): its library and headers.
set(VARELO_WEB_NLOPT "${CMAKE_BINARY_DIR}/nlopt/install")
if(NOT EXISTS "${VARELO_WEB_NLOPT}/lib/libnlopt.a")
  message(FATAL_ERROR "${VARELO_WEB_NLOPT}/lib/libnlopt.a is missing: make web builds it (tools/build-web-nlopt)")
endif()
set(NLOPT_LIBRARY "${VARELO_WEB_NLOPT}/lib/libnlopt.a")
set(NLOPT_INCLUDE_DIR "${VARELO_WEB_NLOPT}/include")

# Cairo with pixman, FreeType, libpng and zlib, built for the browser from Debian's
# source packages (tools/build-web-cairo, run by make web, installs them here): the
# figure forms painted by postscript/, linked into the program.
set(VARELO_WEB_CAIRO "${CMAKE_BINARY_DIR}/cairo/install")
if(NOT EXISTS "${VARELO_WEB_CAIRO}/lib/libcairo.a")
  message(FATAL_ERROR "${VARELO_WEB_CAIRO}/lib/libcairo.a is missing: make web builds it (tools/build-web-cairo)")
endif()
set(CAIRO_INCLUDE_DIRS "${VARELO_WEB_CAIRO}/include/cairo" "${VARELO_WEB_CAIRO}/include/freetype2")
set(CAIRO_LIBRARIES)
foreach(library cairo pixman-1 freetype png16 z)
  list(APPEND CAIRO_LIBRARIES "${VARELO_WEB_CAIRO}/lib/lib${library}.a")
endforeach()

# The headers of Boost.Math, {fmt} and fast_float (each used header-only) alone,
# without the rest of the system's include folder, whose C library is not
# emscripten's.
set(VARELO_WEB_HEADERS "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${VARELO_WEB_HEADERS}")
if(NOT EXISTS "/usr/include/boost")
  message(FATAL_ERROR "/usr/include/boost is missing: make web installs it (tools/install-build-deps)")
endif()
file(CREATE_LINK "/usr/include/boost" "${VARELO_WEB_HEADERS}/boost" SYMBOLIC)
set(BOOST_MATH_INCLUDE_DIR "${VARELO_WEB_HEADERS}")
foreach(folder fmt fast_float)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: make web installs it (tools/install-build-deps)")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${VARELO_WEB_HEADERS}/${folder}" SYMBOLIC)
endforeach()
set(FMT_INCLUDE_DIR "${VARELO_WEB_HEADERS}")
set(FAST_FLOAT_INCLUDE_DIR "${VARELO_WEB_HEADERS}")
include_directories(SYSTEM "${VARELO_WEB_HEADERS}" "${NLOPT_INCLUDE_DIR}")
