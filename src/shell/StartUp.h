#pragma once

#include <QString>

namespace vantrel {

// What the program does before its first window.

// Whether there is a display to show windows on; Qt would end the program with a terse message
// when there is none.
bool haveDisplay();

// Whether a person can see the windows of the running application: not on Qt's offscreen and
// minimal platforms, where a message box would wait for an answer nobody can give.
bool windowsCanBeSeen();

// The second start on a folder that another Vantrel holds: brings that one to the front if it
// can, tells `message` on stderr and, where windows can be seen, in a message box, and gives
// the exit status, 1. Makes the application object itself, a windowed one when there is a
// display.
int refuseSecondStart(int& argc, char** argv, const QString& folder, const QString& message);

// Says `message` in a message box with the exclamation icon and the application's title.
void sayStartRefused(const QString& message);

// What the program says when it starts on a folder it could not lock, `lockError` saying why.
QString unlockedStartText(const QString& lockError);

// Says `text` (see unlockedStartText) in a message box with the exclamation icon and the
// application's title, so that a person who started the program from the desktop, who never sees
// its error output, learns it too.
void sayStartUnlocked(const QString& text);

} // namespace vantrel
