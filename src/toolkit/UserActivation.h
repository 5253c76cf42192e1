#pragma once

class QApplication;

namespace vantrel {

// Lets a click into one of the program's windows make that window's form the
// active one, through the same path as showing it from the program.
void installUserActivation(QApplication& app);

} // namespace vantrel
