#pragma once

#include <QString>

namespace vantrel {

// A CSV field by RFC 4180: in double quotes, each one doubled, when it holds a comma, a double
// quote, a line break or blanks at either end; else as it is.
QString csvField(const QString& text);

} // namespace vantrel
