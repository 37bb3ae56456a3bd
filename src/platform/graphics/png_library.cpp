// The libpng functions the snapshot calls, each calling its namesake in libpng,
// which is opened on the first snapshot written: most runs never load it.
#include "platform/graphics/png_library.h"

#ifdef __EMSCRIPTEN__

// The browser build has no libpng.
bool loadPng() { return false; }

#else

#include <png.h>

#include "platform/libraries/shared_library.h"

// Each row gives the result type, the name, the parameter list and the same parameters as bare
// arguments; the parentheses keep each list a single macro argument despite its commas. The types
// must agree with png.h, included above, which declares the same functions. png_set_longjmp_fn is
// here because the png_jmpbuf macro in encode expands to a call of it.
#define VARELO_PNG_FUNCTIONS(F)                                                                    \
  F(png_structp, png_create_write_struct,                                                          \
    (png_const_charp version, png_voidp errorPointer, png_error_ptr onError, png_error_ptr onWarning), \
    (version, errorPointer, onError, onWarning))                                                   \
  F(png_infop, png_create_info_struct, (png_const_structrp png), (png))                            \
  F(void, png_destroy_write_struct, (png_structpp png, png_infopp info), (png, info))              \
  F(jmp_buf*, png_set_longjmp_fn, (png_structrp png, png_longjmp_ptr jump, size_t size),           \
    (png, jump, size))                                                                             \
  F(void, png_init_io, (png_structrp png, png_FILE_p file), (png, file))                           \
  F(void, png_set_IHDR,                                                                            \
    (png_const_structrp png, png_inforp info, png_uint_32 width, png_uint_32 height, int depth,    \
     int colourType, int interlace, int compression, int filter),                                  \
    (png, info, width, height, depth, colourType, interlace, compression, filter))                 \
  F(void, png_write_info, (png_structrp png, png_const_inforp info), (png, info))                  \
  F(void, png_write_row, (png_structrp png, png_const_bytep row), (png, row))                      \
  F(void, png_write_end, (png_structrp png, png_inforp info), (png, info))

// This is the run-time name with its ABI number, so the unversioned development link need not be
// installed. The number has to go with the png.h compiled against. Since loadPng is false when a
// function is lacking, each row added above becomes a condition for writing snapshots.
VARELO_SHARED_LIBRARY("libpng16.so.16", VARELO_PNG_FUNCTIONS)

bool loadPng() { return library().load(); }

#endif
