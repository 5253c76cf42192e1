#pragma once

#include <QLineEdit>

#include <functional>

namespace vantrel {

// A text box as the entry windows expect it. Every key that produces a
// character, and Enter (13), Backspace (8) and Ctrl+letter (1..26), is first
// handed to onKeyPress with its 8-bit code by reference: the handler may
// replace the code (the new character is typed instead) or set it to 0 (the
// key is dropped). Navigation keys never reach onKeyPress. A character key
// held with Alt, Ctrl or Meta that no mnemonic or shortcut of the window took,
// and that is no Ctrl+letter, never reaches onKeyPress and types nothing: the
// box refuses it with a beep. onGotFocus runs
// whenever the box gets the focus, by Tab, by a click or by the program; a
// click does not undo what the handler selected. onChange runs whenever the
// text changes, typed or set by the program.
class TextBox : public QLineEdit {
    Q_OBJECT

  public:
    explicit TextBox(QWidget* parent = nullptr);

    // Maximum length as the windows give it: 0 means no limit. The limit
    // holds for typing only: the program may put a longer text into the box
    // (a stored field can be wider than its box), and the person can then
    // shorten it but not lengthen it.
    void setLimit(int maxLength);
    // Sets the text, whatever its length.
    void setText(const QString& text);

    std::function<void(qint16& keyCode)> onKeyPress;
    std::function<void()> onGotFocus;
    std::function<void()> onChange;

    // The character code a key event delivers to onKeyPress, or -1 when the
    // key produces none.
    static int keyCodeOf(const QKeyEvent& event);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void fitLimitToText(qsizetype length);

    int limit_ = 0;
    bool keepSelectionOnClick_ = false;
};

} // namespace vantrel
