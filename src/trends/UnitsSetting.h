#pragma once

#include "trends/Units.h"

namespace vantrel {

// The units the fuel economy figures were last shown in, kept as the program's one setting
// ("units" in the user's Vantrel settings); US when none is kept or it names no units.
Units savedUnits();
void saveUnits(Units units);

} // namespace vantrel
