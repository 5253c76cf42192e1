#pragma once

class QWidget;

namespace vantrel {

// How much the design of `client` has to grow for every caption drawn in the application's font
// (buttons, and labels and frames that take that font) to fit its control; 1 when all fit, as
// they do at the font the windows were drawn for.
double growthToFit(const QWidget& client);

// Grows the design of `client` by `factor`: the client, every control's place and size and every
// font a control was given, so that the window shows as designed, only larger.
void growDesign(QWidget& client, double factor);

} // namespace vantrel
