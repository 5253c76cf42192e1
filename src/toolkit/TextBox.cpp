/*
 * A line edit that hands each character key, Enter, Backspace and Ctrl+letter to onKeyPress as a
 * code from keyCodeOf, then types the key, types a replacement or drops it. Its limit binds typing
 * only: fitLimitToText raises Qt's max length to the text's length on every change and on setText.
 * onGotFocus and onChange run on focus and on text changes.
 */
#include "toolkit/TextBox.h"

#include "records/Cp1252.h"
#include "records/KeyRules.h"
#include "toolkit/CommandKeys.h"

#include <QKeyEvent>

namespace vantrel {

namespace {
constexpr int KeyEnter = 13;
constexpr int KeyBackspace = 8;
constexpr int MaxTypedLength = 32767;
} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        fitLimitToText(text.size());
        if (onChange)
            onChange();
    });
}

void TextBox::setLimit(int maxLength) {
    // Zero or a negative value means no limit, held as MaxTypedLength.
    limit_ = maxLength > 0 ? maxLength : MaxTypedLength;
    fitLimitToText(text().size());
}

void TextBox::setText(const QString& text) {
    // The limit must rise before the text goes in, or Qt would cut a longer text.
    fitLimitToText(text.size());
    QLineEdit::setText(text);
}

// Qt's own limit cuts whatever exceeds it, so it follows a longer text down
// as the person shortens it and never falls below the box's own limit.
void TextBox::fitLimitToText(qsizetype length) {
    // With a limit of 10, a 25-character text gives 25; shortened to 20 it gives 20, and to 8 it
    // gives 10.
    setMaxLength(std::max(limit_, static_cast<int>(std::min<qsizetype>(length, MaxTypedLength))));
}

int TextBox::keyCodeOf(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return KeyEnter;
    if (key == Qt::Key_Backspace)
        return KeyBackspace;
    // Qt::Key_A to Key_Z run in sequence, so Ctrl+A gives 1 and Ctrl+Z gives 26.
    if (isControlLetter(event))
        return key - Qt::Key_A + 1;
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    const QString text = event.text();
    // Empty or multi-character texts, control characters and DEL give no code.
    if (text.size() != 1 || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return -1;
    // A character the 8-bit code page lacks arrives as '?', as it would be stored.
    return cp1252Code(text.at(0)).value_or('?');
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (isStrayCommandKey(*event)) {
        event->accept();
        Beep();
        return;
    }
    const int typed = keyCodeOf(*event);
    if (typed < 0 || !onKeyPress) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    qint16 code = static_cast<qint16>(typed);
    onKeyPress(code);
    event->accept();
    // Zero drops the key; Enter goes only to the handler and never reaches QLineEdit.
    if (code == 0 || code == KeyEnter)
        return;
    if (code == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Backspace erases as the key would, a code from 32 to 255 types its code-page character, and
    // any other code types nothing.
    if (code == KeyBackspace)
        backspace();
    else if (code > 31 && code < 256)
        insert(QString(cp1252Char(static_cast<unsigned char>(code))));
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Set only for a mouse focus, so that the click which follows does not undo the handler's
    // selection.
    keepSelectionOnClick_ = event->reason() == Qt::MouseFocusReason;
    if (onGotFocus)
        onGotFocus();
}

void TextBox::mousePressEvent(QMouseEvent* event) {
    const bool reselect = keepSelectionOnClick_;
    keepSelectionOnClick_ = false;
    QLineEdit::mousePressEvent(event);
    // The press has just moved the cursor; running onGotFocus again restores the handler's
    // selection.
    if (reselect && onGotFocus)
        onGotFocus();
}

} // namespace vantrel
