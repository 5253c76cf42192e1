#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace vantrel {

// Lets a screen reader speak what each control is: a value label says its caption with what it
// shows ("MPG: 32.4"), and a combo box says its own name rather than the item chosen in it. Both
// follow the texts as they change. Installed once; every window loaded after it is covered.
void installAccessibleNames();

// The text of `caption`, a label or a frame's title, as a screen reader speaks it: without its
// mnemonic and closing colon, nor the dashes a printed page leads from it to its value with.
QString spokenCaption(const QWidget* caption);

// Makes the caption of `value` the spoken text of `caption`, kept in step with both texts.
void captionValue(QLabel* value, QWidget* caption);

} // namespace vantrel
