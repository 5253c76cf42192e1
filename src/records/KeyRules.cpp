/*
 * Screens typed key codes for the entry windows. UpperKey capitalises a-z in place. FilterKey
 * passes a code only when its upper-cased Windows-1252 character is in the allowed set, or is an
 * allowed Backspace; otherwise it beeps and yields 0. filterBoxKey applies one box's rule in that
 * order. The beep goes to one handler held in a function-local static.
 */
#include "records/KeyRules.h"

#include "records/Cp1252.h"
#include "records/ProgramState.h"

#include <QString>

#include <utility>

namespace vantrel {

namespace {

constexpr qint16 BackspaceCode = 8;

std::function<void()>& beepHandler() {
    static std::function<void()> handler;
    return handler;
}

} // namespace

qint16 UpperKey(qint16& keyCode) {
    // Codes 97 to 122 are a to z, so 98 ('b') becomes 66 ('B').
    if (keyCode > 96 && keyCode < 123)
        keyCode -= 32;
    return keyCode;
}

qint16 FilterKey(qint16& keyCode, QStringView allowed, qint16 allowBackspace) {
    QString accepted = allowed.toString().toUpper();
    // Backspace joins the set as character 8, so a single contains test covers it.
    if (allowBackspace != VbFalse)
        accepted.prepend(QChar(BackspaceCode));
    // Only 8-bit codes have a character. Both sides are upper-cased and compared exactly, so a
    // letter with an accent never matches its plain letter.
    if (keyCode >= 0 && keyCode <= 255) {
        const QChar typed = cp1252Char(static_cast<unsigned char>(keyCode)).toUpper();
        if (accepted.contains(typed, Qt::CaseSensitive))
            return keyCode;
    }
    Beep();
    return 0;
}

qint16 FilterKey(qint16& keyCode, const char* allowed, qint16 allowBackspace) {
    return FilterKey(keyCode, QString::fromLatin1(allowed), allowBackspace);
}

void setBeepHandler(std::function<void()> handler) {
    beepHandler() = std::move(handler);
}

void Beep() {
    if (beepHandler())
        beepHandler()();
}

qint16 filterBoxKey(const BoxKeyRule& rule, qint16 keyCode) {
    if (rule.upper)
        keyCode = UpperKey(keyCode);
    if (rule.allowed != nullptr)
        keyCode = FilterKey(keyCode, rule.allowed, VbTrue);
    return keyCode;
}

} // namespace vantrel
