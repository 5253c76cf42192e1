#pragma once

#include "toolkit/Platform.h"

#include <QPageSize>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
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
    // Records the question and answers with the next scripted choice.
    int chooseItem(const QString& prompt, const QString& title, const QStringList& items) override;
    void beep() override { ++beeps; }
    void setMousePointer(int pointer) override;
    int mousePointer() const override { return pointer_; }
    // Records the paper and the file offered, then prints into the PDF file the script names, or
    // cancels.
    bool choosePrinter(QPrinter& printer, const QString& pdfFile) override;
    // Records the text and runs `duringProgress`; answers Cancel from the scripted step on.
    bool showProgress(const QString& title, const QString& text) override;
    void endProgress() override { ++progressEnds; }
    // Answer with the next scripted file, and record the dialog.
    QString saveFileName(const QString& title, const QString& suggestedName,
                         const QString& filters) override;
    QString openFileName(const QString& title, const QString& filters) override;
    // Records the file instead of opening it.
    bool openFile(const QString& path) override {
        openedFiles << path;
        return true;
    }
    void endProgram() override { ++ends; }

    // The answers the next Yes/No boxes and input boxes give, in order.
    void answer(MsgAnswer next) { answers_.push_back(next); }
    void type(const QString& next) { typed_.push_back(next); }
    // The item the next choice box chooses, by its text; the empty text for Cancel.
    void pick(const QString& next) { picked_.push_back(next); }
    // The answers of the next print dialogs: print into a PDF file at `path`, or cancel with the
    // printer set up for that file all the same (so a page printed after Cancel would show).
    void printTo(const QString& path) { printouts_.push_back({path, true}); }
    void cancelPrint(const QString& path) { printouts_.push_back({path, false}); }
    // Cancel in the progress window at its `step`th showing (from 1), and after.
    void cancelProgressAt(int step) { cancelProgressAt_ = step; }
    // The answer of the next file dialog: the path chosen, or the empty text for Cancel.
    void chooseFile(const QString& path) { chosenFiles_.push_back(path); }
    bool scriptUsedUp() const {
        return answers_.empty() && typed_.empty() && picked_.empty() && printouts_.empty() &&
               chosenFiles_.empty();
    }

    std::vector<ShownMessage> messages;
    QStringList inputPrompts;
    // The text each input box offered, in the same order.
    QStringList inputDefaults;
    // Each choice box as "TITLE: PROMPT: ITEM | ITEM ...".
    QStringList choices;
    // The windows showing behind each message and input box, in the order the boxes came.
    std::vector<QStringList> showingBehindBox;
    std::vector<int> pointerChanges;
    // Each file dialog as "save: TITLE: SUGGESTED NAME: FILTERS" or "open: TITLE: FILTERS".
    QStringList fileDialogs;
    int printDialogs = 0;
    // The paper each print dialog was given, and the PDF file it offered.
    std::vector<QPageSize::PageSizeId> printPageSizes;
    QStringList offeredPdfFiles;
    // Each text the progress window showed, "TITLE: TEXT", and how many times it was closed.
    QStringList progressTexts;
    int progressEnds = 0;
    // Run at each showing of the progress window.
    std::function<void()> duringProgress;
    // The files opened in the desktop's programs, in order.
    QStringList openedFiles;
    int beeps = 0;
    int ends = 0;

  private:
    void noteWindowsShowing();

    std::deque<MsgAnswer> answers_;
    std::deque<QString> typed_;
    std::deque<QString> picked_;
    struct Printout {
        QString path;
        bool accepted;
    };
    std::deque<Printout> printouts_;
    std::deque<QString> chosenFiles_;
    int cancelProgressAt_ = 0;
    QString nextFile(const QString& dialog);
    int pointer_ = PointerDefault;
};

} // namespace vantrel::test
