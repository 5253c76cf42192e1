/*
 * Answers the program's dialogs from scripted queues and records each request. Every dialog method
 * records what it was asked before it takes an answer, so the record stays complete even when the
 * script runs out. An empty queue adds a gtest failure and returns a neutral answer, so the test
 * goes on: No, the default text, -1, false or an empty path. Message, input and choice boxes also
 * note which top-level windows were showing.
 */
#include "support/ScriptedPlatform.h"

#include <QApplication>
#include <QPrinter>
#include <QWidget>

#include <gtest/gtest.h>

namespace vantrel::test {

void ScriptedPlatform::noteWindowsShowing() {
    QStringList showing;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            showing.push_back(window->objectName());
    }
    // Sorted by object name, so the order topLevelWidgets returns does not matter.
    showing.sort();
    showingBehindBox.push_back(showing);
}

MsgAnswer ScriptedPlatform::msgBox(const QString& text, int code, const QString& title) {
    noteWindowsShowing();
    messages.push_back({text, code, title});
    // Only the two yes/no codes take a scripted answer. Any other code returns Ok without touching
    // the queue, so an answer meant for it would go to the next question.
    if (code != MbYesNoQuestion && code != MbYesNoInformation)
        return MsgAnswer::Ok;
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return MsgAnswer::No;
    }
    const MsgAnswer next = answers_.front();
    answers_.pop_front();
    return next;
}

QString ScriptedPlatform::inputBox(const QString& prompt, const QString& title,
                                   const QString& defaultText) {
    noteWindowsShowing();
    inputPrompts.push_back(title + QStringLiteral(": ") + prompt);
    inputDefaults.push_back(defaultText);
    if (typed_.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return defaultText;
    }
    const QString next = typed_.front();
    typed_.pop_front();
    return next;
}

int ScriptedPlatform::chooseItem(const QString& prompt, const QString& title,
                                 const QStringList& items) {
    noteWindowsShowing();
    choices.push_back(title + QStringLiteral(": ") + prompt + QStringLiteral(": ") +
                      items.join(QStringLiteral(" | ")));
    if (picked_.empty()) {
        ADD_FAILURE() << "unexpected choice box: " << prompt.toStdString();
        return -1;
    }
    const QString next = picked_.front();
    picked_.pop_front();
    // The empty text is a scripted Cancel and gives -1 without a failure. A text not among the
    // items also gives -1, from indexOf, but fails the test.
    if (next.isEmpty())
        return -1;
    const int index = int(items.indexOf(next));
    if (index < 0)
        ADD_FAILURE() << "no item " << next.toStdString() << " to choose";
    return index;
}

bool ScriptedPlatform::choosePrinter(QPrinter& printer, const QString& pdfFile) {
    ++printDialogs;
    // The page size is recorded before the queue check, so an unexpected dialog still shows up in
    // printPageSizes.
    printPageSizes.push_back(printer.pageLayout().pageSize().id());
    offeredPdfFiles << pdfFile;
    if (printouts_.empty()) {
        ADD_FAILURE() << "unexpected print dialog";
        return false;
    }
    const Printout next = printouts_.front();
    printouts_.pop_front();
    // The PDF output is set before the answer is returned, so it points at the scripted path even
    // when the answer is Cancel.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(next.path);
    return next.accepted;
}

bool ScriptedPlatform::showProgress(const QString& title, const QString& text) {
    progressTexts << title + QStringLiteral(": ") + text;
    if (duringProgress)
        duringProgress();
    // The count includes this showing. With step 3, the first two showings return true and the
    // third returns false, as does each one after. A step of 0 never cancels.
    return cancelProgressAt_ == 0 || progressTexts.size() < cancelProgressAt_;
}

QString ScriptedPlatform::nextFile(const QString& dialog) {
    fileDialogs.push_back(dialog);
    // The dialog is recorded before the queue is checked, so it is listed even when unexpected.
    if (chosenFiles_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << dialog.toStdString();
        return {};
    }
    const QString next = chosenFiles_.front();
    chosenFiles_.pop_front();
    return next;
}

QString ScriptedPlatform::saveFileName(const QString& title, const QString& suggestedName,
                                       const QString& filters) {
    return nextFile(QStringLiteral("save: %1: %2: %3").arg(title, suggestedName, filters));
}

QString ScriptedPlatform::openFileName(const QString& title, const QString& filters) {
    return nextFile(QStringLiteral("open: %1: %2").arg(title, filters));
}

void ScriptedPlatform::setMousePointer(int pointer) {
    pointer_ = pointer;
    // Every call is recorded, even one that sets the pointer it already has.
    pointerChanges.push_back(pointer);
}

} // namespace vantrel::test
