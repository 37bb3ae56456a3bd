#include "platform/graphics/presenter.h"

std::unique_ptr<Presenter> openTerminalView() { return nullptr; }
