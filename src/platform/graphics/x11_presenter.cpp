#include "platform/graphics/presenter.h"

std::unique_ptr<Presenter> openX11Presenter() { return nullptr; }
