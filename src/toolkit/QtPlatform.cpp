#include "toolkit/QtPlatform.h"

#include "records/RecordFiles.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

namespace vantrel {

MsgAnswer QtPlatform::msgBox(const QString& text, int code, const QString& title) {
    const bool yesNo = code == MbYesNoQuestion || code == MbYesNoInformation;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (code) {
    case MbCritical:
        icon = QMessageBox::Critical;
        break;
    case MbYesNoQuestion:
        icon = QMessageBox::Question;
        break;
    case MbExclamation:
        icon = QMessageBox::Warning;
        break;
    case MbYesNoInformation:
        icon = QMessageBox::Information;
        break;
    default:
        break;
    }
    QMessageBox box(icon, title, text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    if (yesNo)
        box.setEscapeButton(QMessageBox::No);
    // The box must be usable even while the hourglass shows.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    QApplication::restoreOverrideCursor();
    if (!yesNo)
        return MsgAnswer::Ok;
    return answer == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}

QString QtPlatform::inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) {
    bool accepted = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                               QLineEdit::Normal, defaultText, &accepted);
    return accepted ? text : QString();
}

bool QtPlatform::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = dialog.exec();
    QApplication::restoreOverrideCursor();
    return answer == QDialog::Accepted;
}

QString QtPlatform::saveFileName(const QString& title, const QString& suggestedName,
                                 const QString& filters) {
    QString chosenFilter;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggestedName,
                                                filters, &chosenFilter);
    QApplication::restoreOverrideCursor();
    // "JSON files (*.json)" gives ".json" to a name typed without an extension.
    const QRegularExpressionMatch extension =
        QRegularExpression(QStringLiteral("\\(\\*(\\.[^ )]+)")).match(chosenFilter);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && extension.hasMatch())
        path += extension.captured(1);
    return path;
}

QString QtPlatform::openFileName(const QString& title, const QString& filters) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const QString path =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(), filters);
    QApplication::restoreOverrideCursor();
    return path;
}

void QtPlatform::beep() {
    QApplication::beep();
}

void QtPlatform::setMousePointer(int pointer) {
    if (pointer == pointer_)
        return;
    if (pointer_ == PointerHourglass)
        QApplication::restoreOverrideCursor();
    if (pointer == PointerHourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    pointer_ = pointer;
}

void QtPlatform::endProgram() {
    files::closeAll();
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

} // namespace vantrel
