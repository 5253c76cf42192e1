#pragma once

#include "extras/EntryExtras.h"

#include <QtGlobal>

namespace vantrel {

// The JSON text of one entry, written directly, byte for byte as Qt's compact JSON writes the
// object of it: {"AirFilter":0,"Brand":"SHELL",...}, keys in Qt's order (sorted by their UTF-16
// code units), a text as a string with Qt's escapes, IsoDate null where the stored date is no
// date, a single as the JSON number of its shortest text (null when not finite) and Quarts as a
// whole number.

// The most bytes the text of one entry takes.
qsizetype maxEntryJson();

// Writes the JSON text of the entry `record` (102 bytes) at `out`, which has room for
// maxEntryJson() bytes, and returns where it ends.
char* writeEntryJson(char* out, const char* record);

// The same with what the entry carries beside its bytes, under their keys in the same order:
// "Attachments" (the original names), "Fill" ("full", "partial" or "missed"), "Note" and "Tags"
// (an array); `out` has room for maxEntryJson(extras) bytes.
qsizetype maxEntryJson(const EntryExtras& extras);
char* writeEntryJson(char* out, const char* record, const EntryExtras& extras);

} // namespace vantrel
