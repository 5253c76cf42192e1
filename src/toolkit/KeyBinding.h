#pragma once

#include "records/KeyRules.h"

#include <span>

namespace vantrel {

class Form;
class TextBox;

// Selects the whole text of the text box that has the focus.
void SelectAllText();

// Wires the boxes of an entry window from its table of key rules: each box
// selects its text when it gets the focus, Enter moves the focus to the box the
// rule names, and every key passes UpperKey and FilterKey as the rule says.
void bindKeyRules(const Form& form, std::span<const BoxKeyRule> rules);

// The key handler of one box: steps of the rule in order.
void handleBoxKey(const Form& form, const BoxKeyRule& rule, qint16& keyCode);

} // namespace vantrel
