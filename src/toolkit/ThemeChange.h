#pragma once

#include <functional>

class QWidget;

namespace vantrel {

// Calls `changed` each time the palette or the font of `widget` changes while it lives, as when
// the desktop's theme changes under an open window.
void onThemeChange(QWidget& widget, std::function<void()> changed);

} // namespace vantrel
