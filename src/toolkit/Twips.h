#pragma once

#include <QRect>

namespace vantrel {

// Window sizes and positions are designed in twips; the screen works in
// device-independent pixels, fifteen twips to a pixel.
inline constexpr int TwipsPerPixel = 15;

constexpr int twips(int value) {
    return (value + TwipsPerPixel / 2) / TwipsPerPixel;
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

} // namespace vantrel
