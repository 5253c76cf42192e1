#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

namespace vantrel {

// Message box codes: buttons and icon.
inline constexpr int MbOk = 0;
inline constexpr int MbCritical = 16;
inline constexpr int MbYesNoQuestion = 36;
inline constexpr int MbExclamation = 48;
inline constexpr int MbYesNoInformation = 68;

enum class MsgAnswer { Ok, Yes, No };

// The screen's mouse pointer.
inline constexpr int PointerDefault = 0;
inline constexpr int PointerHourglass = 11;

inline const QString AppTitle = QStringLiteral("Vantrel");

// Everything that talks to the person or the machine outside the windows.
// The program uses the Qt implementation; tests answer from a script.
class Platform {
  public:
    virtual ~Platform() = default;

    // Modal message box; an empty title shows the application's title.
    virtual MsgAnswer msgBox(const QString& text, int code, const QString& title) = 0;
    // Modal input box; Cancel gives the empty text.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
    // Modal choice among `items`, the first one chosen at the start: the index of the one
    // chosen, or -1 on Cancel.
    virtual int chooseItem(const QString& prompt, const QString& title,
                           const QStringList& items) = 0;
    virtual void beep() = 0;
    virtual void setMousePointer(int pointer) = 0;
    virtual int mousePointer() const = 0;
    // The print dialog, which sets up `printer`, offering `pdfFile` as the file to print into;
    // false when the person cancels it.
    virtual bool choosePrinter(QPrinter& printer, const QString& pdfFile) = 0;
    // The progress of long work, in a window with `text` and Cancel that leaves the other windows
    // at work; the first call opens it, the next ones change its text. False once the person
    // pressed Cancel.
    virtual bool showProgress(const QString& title, const QString& text) = 0;
    // Closes the progress window, if one is open.
    virtual void endProgress() = 0;
    // The save-file dialog, starting at `suggestedName`, offering the file types of `filters`
    // ("CSV files (*.csv);;JSON files (*.json)"): the path chosen, with the extension of the type
    // chosen when the name has none, or the empty text when the person cancels.
    virtual QString saveFileName(const QString& title, const QString& suggestedName,
                                 const QString& filters) = 0;
    // The open-file dialog: the path of an existing file, or the empty text on Cancel.
    virtual QString openFileName(const QString& title, const QString& filters) = 0;
    // Opens the file at `path` in the desktop's program for its type; false when none could.
    virtual bool openFile(const QString& path) = 0;
    // Ends the program at once; no window's unload handler runs.
    virtual void endProgram() = 0;
};

Platform& platform();
void setPlatform(Platform* platform);

// The shorthands the windows use.
MsgAnswer MsgBox(const QString& text, int code = MbOk, const QString& title = {});
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText = {});
int ChooseItem(const QString& prompt, const QString& title, const QStringList& items);
QString SaveFileDialog(const QString& title, const QString& suggestedName, const QString& filters);
QString OpenFileDialog(const QString& title, const QString& filters);
void SetMousePointer(int pointer);
void EndProgram();

// What EndProgram does just before the program ends: the program lets go there of what it holds
// outside itself, such as its records folder. Nothing until one is set.
void setBeforeEnd(std::function<void()> beforeEnd);

} // namespace vantrel
