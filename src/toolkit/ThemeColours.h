#pragma once

#include <QColor>
#include <QPalette>

// Colours of the windows that follow the desktop's theme: those they mark rows and notices with,
// chosen for the theme so that their text keeps its contrast on light and dark alike.
namespace vantrel::theme {

// Whether `palette` is dark: its windows darker than their text.
bool isDark(const QPalette& palette);

// A text with the background it is marked with.
struct Marking {
    QColor text;
    QColor background;
};

// What needs care now: an overdue reminder, a log that cannot be read.
Marking warning(const QPalette& palette);
// What is coming soon.
Marking soon(const QPalette& palette);
// The text of a warning on the window's own background.
QColor warningText(const QPalette& palette);
// A text that matters less (what is done), still readable on the boxes' background.
QColor quietText(const QPalette& palette);

} // namespace vantrel::theme
