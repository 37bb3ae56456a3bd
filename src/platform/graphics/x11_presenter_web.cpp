// The browser build's window: the page's 640 x 480 canvas in place of the X11
// window. The program runs in a Web Worker; showing the canvas posts its palette
// pixels and the palette to the page (web/page.js), which paints them, and
// giving the console back asks the page to hide the canvas again.
#include <emscripten.h>

#include "platform/graphics/presenter.h"

namespace {

// clang-format off
EM_JS(void, postCanvasToPage, (const unsigned char* pixels, const unsigned* palette, int width, int height), {
  const picture = HEAPU8.slice(pixels, pixels + width * height);
  const colours = HEAPU32.slice(palette >> 2, (palette >> 2) + 16);
  self.postMessage({kind: 'canvas', width: width, height: height, pixels: picture, palette: colours},
                   [picture.buffer, colours.buffer]);
});

EM_JS(void, hideCanvasOnPage, (), {
  self.postMessage({kind: 'canvas-hidden'});
});
// clang-format on

class PageCanvas : public Presenter {
 public:
  ~PageCanvas() override { restoreConsole(); }

  void show(const Canvas& canvas) override {
    static_assert(sizeof(unsigned) == sizeof(std::uint32_t));
    postCanvasToPage(canvas.pixels(), reinterpret_cast<const unsigned*>(kPaletteRgb.data()), kCanvasWidth,
                     kCanvasHeight);
    shown_ = true;
  }

  void restoreConsole() override {
    if (!shown_) return;
    hideCanvasOnPage();
    shown_ = false;
  }

  // the page puts the canvas away when RETURN is typed: there is no window to close
  bool closedByUser() const override { return false; }

 private:
  bool shown_ = false;
};

}  // namespace

std::unique_ptr<Presenter> openWindowPresenter() { return std::make_unique<PageCanvas>(); }
