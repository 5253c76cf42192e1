#pragma once

#include "toolkit/Platform.h"

#include <QPointer>

class QInputDialog;
class QProgressDialog;

namespace vantrel {

// Makes `box` the input box the program shows: its title, the icon of the window in front, the
// prompt, the default text, room for all of them, and a text box that types no key held with
// Alt, Ctrl or Meta.
void setUpInputBox(QInputDialog& box, const QString& prompt, const QString& title,
                   const QString& defaultText);

// The platform of the running program: Qt's dialogs, cursor and beep.
class QtPlatform final : public Platform {
  public:
    MsgAnswer msgBox(const QString& text, int code, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    void beep() override;
    void setMousePointer(int pointer) override;
    int mousePointer() const override { return pointer_; }
    bool choosePrinter(QPrinter& printer, const QString& pdfFile) override;
    bool showProgress(const QString& title, const QString& text) override;
    void endProgress() override;
    QString saveFileName(const QString& title, const QString& suggestedName,
                         const QString& filters) override;
    int chooseItem(const QString& prompt, const QString& title, const QStringList& items) override;
    QString openFileName(const QString& title, const QString& filters) override;
    bool openFile(const QString& path) override;
    void endProgram() override;

  private:
    int pointer_ = PointerDefault;
    QPointer<QProgressDialog> progress_;
};

} // namespace vantrel
