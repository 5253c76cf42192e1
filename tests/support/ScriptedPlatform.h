#pragma once

#include "shell/toolkit/Platform.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace vantrel::test {

struct ShownMessage {
    QString text;
    int code;
    QString title;
};

// The platform of the tests: answers message and input boxes from a script,
// records every message, beep and pointer change, and records that the
// program ended instead of ending it. It never opens a dialog.
class ScriptedPlatform final : public Platform {
  public:
    MsgAnswer msgBox(const QString& text, int code, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    void beep() override { ++beeps; }
    void setMousePointer(int pointer) override;
    int mousePointer() const override { return pointer_; }
    void endProgram() override { ++ends; }

    // The answers the next Yes/No boxes and input boxes give, in order.
    void answer(MsgAnswer next) { answers_.push_back(next); }
    void type(const QString& next) { typed_.push_back(next); }
    bool scriptUsedUp() const { return answers_.empty() && typed_.empty(); }

    std::vector<ShownMessage> messages;
    QStringList inputPrompts;
    std::vector<int> pointerChanges;
    int beeps = 0;
    int ends = 0;

  private:
    std::deque<MsgAnswer> answers_;
    std::deque<QString> typed_;
    int pointer_ = PointerDefault;
};

} // namespace vantrel::test
