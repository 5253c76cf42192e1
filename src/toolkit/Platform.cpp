/*
 * Passes the windows' dialogs, pointer changes and program end to the one Platform that
 * setPlatform installs and platform() asserts is set. MsgBox, InputBox and ChooseItem show
 * AppTitle when given an empty title, while the file dialogs pass their title on unchanged.
 * EndProgram runs the handler given to setBeforeEnd, if there is one, and then the platform ends
 * the program.
 */
#include "toolkit/Platform.h"

#include <cassert>
#include <utility>

namespace vantrel {

namespace {
Platform* currentPlatform = nullptr;
std::function<void()> beforeEndHandler;
} // namespace

Platform& platform() {
    assert(currentPlatform && "no platform installed");
    return *currentPlatform;
}

void setPlatform(Platform* platform) {
    currentPlatform = platform;
}

MsgAnswer MsgBox(const QString& text, int code, const QString& title) {
    return platform().msgBox(text, code, title.isEmpty() ? AppTitle : title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return platform().inputBox(prompt, title.isEmpty() ? AppTitle : title, defaultText);
}

int ChooseItem(const QString& prompt, const QString& title, const QStringList& items) {
    return platform().chooseItem(prompt, title.isEmpty() ? AppTitle : title, items);
}

QString SaveFileDialog(const QString& title, const QString& suggestedName, const QString& filters) {
    return platform().saveFileName(title, suggestedName, filters);
}

QString OpenFileDialog(const QString& title, const QString& filters) {
    return platform().openFileName(title, filters);
}

void SetMousePointer(int pointer) {
    platform().setMousePointer(pointer);
}

void EndProgram() {
    // The handler has to run before endProgram, because endProgram ends the program at once and
    // nothing after it would run.
    if (beforeEndHandler)
        beforeEndHandler();
    platform().endProgram();
}

void setBeforeEnd(std::function<void()> beforeEnd) {
    beforeEndHandler = std::move(beforeEnd);
}

} // namespace vantrel
