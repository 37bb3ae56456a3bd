// The Cairo functions the painted figure forms call, each calling its namesake in
// libcairo, which is opened on the first PDF, SVG or PNG figure painted: a run that
// writes none never loads Cairo, nor the pixman, fontconfig, freetype, libpng and
// X libraries it pulls in.
#include "postscript/cairo_library.h"

#ifdef __EMSCRIPTEN__

// The browser build links Cairo in (built for it by tools/build-web-cairo): there is
// nothing to load, and the Cairo functions are the library's own.
bool loadCairo(std::string&) { return true; }

#else

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include "platform/libraries/shared_library.h"

// One entry per Cairo function: return type, name, parameter list, and the same parameters as call
// arguments. The two lists stand in parentheses so that their commas do not split them into
// further macro arguments; cairo_arc thus hands over six parameters as one argument and their six
// names as another. The names must keep the order of the parameters, since two doubles swapped in
// the second list would still compile and draw wrongly. A function without parameters, as
// cairo_font_options_create, has (void) in the one and () in the other.
#define VARELO_CAIRO_FUNCTIONS(F)                                                                  \
  F(void, cairo_arc,                                                                               \
    (cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2),              \
    (cr, xc, yc, radius, angle1, angle2))                                                          \
  F(void, cairo_close_path, (cairo_t* cr), (cr))                                                   \
  F(cairo_t*, cairo_create, (cairo_surface_t* target), (target))                                   \
  F(void, cairo_destroy, (cairo_t* cr), (cr))                                                      \
  F(void, cairo_fill, (cairo_t* cr), (cr))                                                         \
  F(void, cairo_fill_extents, (cairo_t* cr, double* x1, double* y1, double* x2, double* y2),      \
    (cr, x1, y1, x2, y2))                                                                          \
  F(cairo_surface_t*, cairo_image_surface_create,                                                  \
    (cairo_format_t format, int width, int height),                                                \
    (format, width, height))                                                                       \
  F(cairo_font_options_t*, cairo_font_options_create, (void), ())                                 \
  F(void, cairo_font_options_destroy, (cairo_font_options_t* options), (options))                \
  F(void, cairo_font_options_set_hint_metrics,                                                     \
    (cairo_font_options_t* options, cairo_hint_metrics_t hint_metrics), (options, hint_metrics))   \
  F(void, cairo_font_options_set_hint_style,                                                       \
    (cairo_font_options_t* options, cairo_hint_style_t hint_style), (options, hint_style))         \
  F(void, cairo_set_font_options, (cairo_t* cr, const cairo_font_options_t* options),             \
    (cr, options))                                                                                 \
  F(void, cairo_line_to, (cairo_t* cr, double x, double y), (cr, x, y))                            \
  F(void, cairo_move_to, (cairo_t* cr, double x, double y), (cr, x, y))                            \
  F(void, cairo_new_path, (cairo_t* cr), (cr))                                                     \
  F(void, cairo_new_sub_path, (cairo_t* cr), (cr))                                                 \
  F(void, cairo_paint, (cairo_t* cr), (cr))                                                        \
  F(cairo_surface_t*, cairo_pdf_surface_create_for_stream,                                         \
    (cairo_write_func_t write_func, void* closure, double width_in_points, double height_in_points), \
    (write_func, closure, width_in_points, height_in_points))                                      \
  F(cairo_surface_t*, cairo_recording_surface_create,                                              \
    (cairo_content_t content, const cairo_rectangle_t* extents), (content, extents))               \
  F(void, cairo_scale, (cairo_t* cr, double sx, double sy), (cr, sx, sy))                          \
  F(void, cairo_select_font_face,                                                                  \
    (cairo_t* cr, const char* family, cairo_font_slant_t slant, cairo_font_weight_t weight),       \
    (cr, family, slant, weight))                                                                   \
  F(void, cairo_set_dash,                                                                          \
    (cairo_t* cr, const double* dashes, int num_dashes, double offset),                            \
    (cr, dashes, num_dashes, offset))                                                              \
  F(void, cairo_restore, (cairo_t* cr), (cr))                                                      \
  F(void, cairo_rotate, (cairo_t* cr, double angle), (cr, angle))                                  \
  F(void, cairo_save, (cairo_t* cr), (cr))                                                         \
  F(void, cairo_set_font_size, (cairo_t* cr, double size), (cr, size))                             \
  F(void, cairo_set_line_cap, (cairo_t* cr, cairo_line_cap_t line_cap), (cr, line_cap))            \
  F(void, cairo_set_line_join, (cairo_t* cr, cairo_line_join_t line_join), (cr, line_join))        \
  F(void, cairo_set_line_width, (cairo_t* cr, double width), (cr, width))                          \
  F(void, cairo_set_miter_limit, (cairo_t* cr, double limit), (cr, limit))                         \
  F(void, cairo_set_source_rgb,                                                                    \
    (cairo_t* cr, double red, double green, double blue),                                          \
    (cr, red, green, blue))                                                                        \
  F(void, cairo_show_text, (cairo_t* cr, const char *utf8), (cr, utf8))                            \
  F(cairo_status_t, cairo_status, (cairo_t* cr), (cr))                                             \
  F(const char*, cairo_status_to_string, (cairo_status_t status), (status))                        \
  F(void, cairo_stroke, (cairo_t* cr), (cr))                                                       \
  F(void, cairo_stroke_extents, (cairo_t* cr, double* x1, double* y1, double* x2, double* y2),    \
    (cr, x1, y1, x2, y2))                                                                          \
  F(void, cairo_surface_destroy, (cairo_surface_t* surface), (surface))                            \
  F(void, cairo_surface_finish, (cairo_surface_t* surface), (surface))                             \
  F(void, cairo_surface_flush, (cairo_surface_t* surface), (surface))                              \
  F(cairo_status_t, cairo_surface_status, (cairo_surface_t* surface), (surface))                   \
  F(cairo_status_t, cairo_surface_write_to_png_stream,                                             \
    (cairo_surface_t* surface, cairo_write_func_t write_func, void* closure),                      \
    (surface, write_func, closure))                                                                \
  F(cairo_surface_t*, cairo_svg_surface_create_for_stream,                                         \
    (cairo_write_func_t write_func, void* closure, double width_in_points, double height_in_points), \
    (write_func, closure, width_in_points, height_in_points))                                      \
  F(void, cairo_text_path, (cairo_t* cr, const char* utf8), (cr, utf8))                           \
  F(void, cairo_text_extents,                                                                      \
    (cairo_t* cr, const char* utf8, cairo_text_extents_t* extents),                                \
    (cr, utf8, extents))                                                                           \
  F(void, cairo_translate, (cairo_t* cr, double tx, double ty), (cr, tx, ty))

VARELO_SHARED_LIBRARY("libcairo.so.2", VARELO_CAIRO_FUNCTIONS)

bool loadCairo(std::string& failure) {
  // No flag is kept here: each call asks the library object again, and its answer decides. On
  // success the caller's string is left as it was, so it tells something only after a false
  // result; a text from an earlier failure would still stand in it. The browser build's twin
  // likewise returns true without touching the string, so callers can treat both builds alike.
  if (library().load()) return true;
  // The text is fetched after load() has returned false, as it describes that attempt, and it
  // replaces whatever the string held instead of being appended to it.
  failure = library().failure();
  // A missing Cairo is reported as a plain result, not by ending the program: the caller has the
  // reason in hand and can give up the one figure while the rest of the run, which needs no Cairo,
  // goes on.
  return false;
}

#endif
