#pragma once

class QKeyEvent;
class QLineEdit;

namespace vantrel {

// Keys held with Alt, Ctrl or Meta. Such a key is a command: a mnemonic or a shortcut of the
// window takes it before any box sees it, and one that none took is never typed.

// Ctrl with a letter, Shift or not, but without Alt or Meta: the control codes 1 to 26, which
// the boxes handle as characters (Ctrl+C, Ctrl+V and Ctrl+X edit with the clipboard).
bool isControlLetter(const QKeyEvent& event);

// A character key held with Alt, Ctrl or Meta that is no control letter: a command the window
// did not take, which a box refuses with a beep instead of typing it.
bool isStrayCommandKey(const QKeyEvent& event);

// Makes a line edit outside the program's text boxes, such as the input box's, refuse stray
// command keys with a beep as the text boxes do.
void refuseStrayCommandKeys(QLineEdit& box);

} // namespace vantrel
