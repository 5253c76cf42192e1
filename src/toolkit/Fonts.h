#pragma once

namespace vantrel {

// The windows name the fonts they were drawn with; map each to a close free
// font installed with the program.
void installFontSubstitutes();

} // namespace vantrel
