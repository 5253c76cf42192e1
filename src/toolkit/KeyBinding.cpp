/*
 * Wires entry boxes from their key rules. Each box selects its text on focus, and each key goes
 * through handleBoxKey.
 */
#include "toolkit/KeyBinding.h"

#include "toolkit/Form.h"
#include "toolkit/TextBox.h"

#include <QApplication>

namespace vantrel {

namespace {
constexpr qint16 KeyEnter = 13;
}

void SelectAllText() {
    QWidget* focused = QApplication::focusWidget();
    // When the application has no focus widget, the active form's window's own focus widget is
    // used instead.
    if (!focused && Form::activeForm() && Form::activeForm()->window())
        focused = Form::activeForm()->window()->focusWidget();
    if (auto* box = qobject_cast<QLineEdit*>(focused))
        box->setSelection(0, static_cast<int>(box->text().size()));
}

void handleBoxKey(const Form& form, const BoxKeyRule& rule, qint16& keyCode) {
    // Enter moves the focus before the filter runs, so it moves whatever the filter does to the
    // key.
    if (keyCode == KeyEnter && rule.enterTarget)
        form.control<QWidget>(rule.enterTarget)->setFocus(Qt::TabFocusReason);
    keyCode = filterBoxKey(rule, keyCode);
}

void bindKeyRules(const Form& form, std::span<const BoxKeyRule> rules) {
    for (const BoxKeyRule& rule : rules) {
        TextBox* box = form.control<TextBox>(rule.box);
        // The lambda calls SelectAllText, which works on whichever box has the focus when it runs.
        box->onGotFocus = [] { SelectAllText(); };
        box->onKeyPress = [&form, &rule](qint16& keyCode) { handleBoxKey(form, rule, keyCode); };
    }
}

} // namespace vantrel
