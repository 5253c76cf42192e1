#include "toolkit/QtPlatform.h"

#include "toolkit/Form.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vantrel {

namespace {

// Room a desktop's title bar takes beside its text: the icon and the buttons.
constexpr int TitleBarExtras = 160;

// A box shows the icon of the program's window in front.
QIcon frontIcon() {
    const Form* front = Form::activeForm();
    if (front && front->isLoaded() && !front->window()->windowIcon().isNull())
        return front->window()->windowIcon();
    return QApplication::windowIcon();
}

// The width a box needs to show its whole title in the title bar.
int titleBarWidth(const QWidget& box, const QString& title) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(title) + TitleBarExtras;
}

// Wide enough for the whole title in the title bar and the whole prompt.
int inputBoxWidth(const QInputDialog& box, const QString& prompt, const QString& title) {
    const int promptWidth = box.fontMetrics().horizontalAdvance(prompt) * 5 / 4;
    return std::max({box.sizeHint().width(), titleBarWidth(box, title), promptWidth});
}

// A message box sizes itself to its text: an empty row as wide as the title keeps that whole.
void keepTitleWhole(QMessageBox& box, const QString& title) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(titleBarWidth(box, title), 0), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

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
    box.setWindowIcon(frontIcon());
    keepTitleWhole(box, title.isEmpty() ? QApplication::applicationName() : title);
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
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setWindowIcon(frontIcon());
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.resize(inputBoxWidth(box, prompt, title), box.sizeHint().height());
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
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
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

} // namespace vantrel
