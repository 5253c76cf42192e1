#pragma once

#include <QStringView>
#include <QtGlobal>

#include <functional>

namespace vantrel {

// The keystroke rules of the entry windows. A key code is the 8-bit character code of the key
// (Windows-1252), 8 for Backspace and 13 for Enter; a code of 0 drops the key.

// The character sets the entry windows let through.
namespace charset {
inline constexpr const char* Digits = "0123456789";
inline constexpr const char* DigitsPoint = "0123456789.";
inline constexpr const char* DigitsComma = "0123456789,";
inline constexpr const char* DigitsCommaPoint = "0123456789,.";
inline constexpr const char* DigitsHyphen = "0123456789-";
inline constexpr const char* DateChars = "0123456789-/";
inline constexpr const char* DateCharsPoint = "0123456789-/.";
inline constexpr const char* PhoneChars = "0123456789-()";
inline constexpr const char* PhoneCharsSlash = "0123456789-/()";
inline constexpr const char* Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr const char* NameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ,.";
inline constexpr const char* NameCharsAlt = "ABCDEFGHIJKLMNOPQRSTUVWXYZ .,";
} // namespace charset

// Turns a small letter a-z into its capital, in `keyCode` too, and returns the code. Every other
// code, letters with accents among them, passes unchanged.
qint16 UpperKey(qint16& keyCode);

// Returns `keyCode` when its character, upper-cased, is one of `allowed` (ignoring letter case)
// or is Backspace while `allowBackspace` is true; otherwise beeps and returns 0. `keyCode` itself
// is never changed.
qint16 FilterKey(qint16& keyCode, QStringView allowed, qint16 allowBackspace);
qint16 FilterKey(qint16& keyCode, const char* allowed, qint16 allowBackspace);

// Where the beep of a refused key goes; nothing happens until a handler is set.
void setBeepHandler(std::function<void()> handler);
void Beep();

// How one text box treats a typed key: whether it upper-cases, which set it lets through, and
// the box that Enter moves the focus to (nullptr: none).
struct BoxKeyRule {
    const char* box;
    bool upper;
    const char* allowed;
    const char* enterTarget;
};

// The key code the box takes for `keyCode`: upper-cased when the box upper-cases, then filtered
// by its set with Backspace allowed. Moving the focus on Enter is left to the window.
qint16 filterBoxKey(const BoxKeyRule& rule, qint16 keyCode);

} // namespace vantrel
