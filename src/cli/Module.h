#pragma once

#include <QString>

namespace vantrel::cli {

// The entry point of one of the program's modules: the drawing of charts and the desktop
// notification live in shared modules of their own, loaded when a command needs them, so that the
// other commands start with Qt Core alone.
struct ModuleEntry {
    void* entry = nullptr; // the entry point, or nothing when the module cannot be loaded
    QString error;         // why it cannot, in a few words
};

// The entry point `symbol` of the module file `fileName`, looked for where the package installs
// it beside the program (../lib/vantrel from its folder) and in the program's own folder (the
// build tree). A module stays loaded once loaded.
ModuleEntry moduleEntry(const QString& fileName, const char* symbol);

} // namespace vantrel::cli
