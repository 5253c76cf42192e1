/*
 * Lets benchmarks run code that talks to the user without anyone there: yes/no questions get Yes,
 * other message boxes Ok, prompts and file choices come back empty or declined, progress never
 * stops the work, and only the mouse pointer is remembered.
 */
#pragma once

#include "toolkit/Platform.h"

namespace vantrel::bench {

// Answers every question with Yes and shows nothing.
class QuietPlatform final : public Platform {
  public:
    MsgAnswer msgBox(const QString&, int code, const QString&) override {
        // Only the two yes/no codes get Yes; every other code, including any unknown one, gets Ok.
        return code == MbYesNoQuestion || code == MbYesNoInformation ? MsgAnswer::Yes
                                                                     : MsgAnswer::Ok;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    void beep() override {}
    void setMousePointer(int pointer) override { pointer_ = pointer; }
    int mousePointer() const override { return pointer_; }
    void endProgram() override {}
    bool choosePrinter(QPrinter&, const QString&) override { return false; }
    // Returning true lets the caller carry on as though progress were being shown.
    bool showProgress(const QString&, const QString&) override { return true; }
    void endProgress() override {}
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&) override { return {}; }
    bool openFile(const QString&) override { return false; }
    int chooseItem(const QString&, const QString&, const QStringList&) override { return -1; }

  private:
    // Starts at PointerDefault and holds whatever setMousePointer last stored, so mousePointer
    // reads back the last value set.
    int pointer_ = PointerDefault;
};

} // namespace vantrel::bench
