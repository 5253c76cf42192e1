#include "toolkit/QtPlatform.h"

#include "toolkit/CommandKeys.h"
#include "toolkit/Form.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QUrl>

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

// The icon of a message box of the kind `code`.
QMessageBox::Icon iconOf(int code) {
    switch (code) {
    case MbCritical:
        return QMessageBox::Critical;
    case MbYesNoQuestion:
        return QMessageBox::Question;
    case MbExclamation:
        return QMessageBox::Warning;
    case MbYesNoInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The answer of a dialog, which must be usable even while the hourglass shows.
template <typename Dialog> auto withArrowPointer(Dialog dialog) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    auto answer = dialog();
    QApplication::restoreOverrideCursor();
    return answer;
}

} // namespace

MsgAnswer QtPlatform::msgBox(const QString& text, int code, const QString& title) {
    const bool yesNo = code == MbYesNoQuestion || code == MbYesNoInformation;
    QMessageBox box(iconOf(code), title, text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setWindowIcon(frontIcon());
    keepTitleWhole(box, title.isEmpty() ? QApplication::applicationName() : title);
    if (yesNo)
        box.setEscapeButton(QMessageBox::No);
    const int answer = withArrowPointer([&] { return box.exec(); });
    if (!yesNo)
        return MsgAnswer::Ok;
    return answer == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}

void setUpInputBox(QInputDialog& box, const QString& prompt, const QString& title,
                   const QString& defaultText) {
    box.setWindowTitle(title);
    box.setWindowIcon(frontIcon());
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    if (auto* text = box.findChild<QLineEdit*>())
        refuseStrayCommandKeys(*text);
    box.resize(inputBoxWidth(box, prompt, title), box.sizeHint().height());
}

QString QtPlatform::inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) {
    QInputDialog box(QApplication::activeWindow());
    setUpInputBox(box, prompt, title, defaultText);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

int QtPlatform::chooseItem(const QString& prompt, const QString& title, const QStringList& items) {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setWindowIcon(frontIcon());
    box.setLabelText(prompt);
    box.setComboBoxItems(items);
    box.setComboBoxEditable(false);
    box.resize(inputBoxWidth(box, prompt, title), box.sizeHint().height());
    if (withArrowPointer([&] { return box.exec(); }) != QDialog::Accepted)
        return -1;
    return int(items.indexOf(box.textValue()));
}

bool QtPlatform::choosePrinter(QPrinter& printer, const QString& pdfFile) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // The desktop's own dialog offers its file in the box of that name; another has none.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        file->setText(pdfFile);
    return withArrowPointer([&] { return dialog.exec(); }) == QDialog::Accepted;
}

bool QtPlatform::showProgress(const QString& title, const QString& text) {
    if (!progress_) {
        progress_ =
            new QProgressDialog(text, QStringLiteral("Cancel"), 0, 0, QApplication::activeWindow());
        progress_->setWindowTitle(title);
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(500);
        progress_->setAutoReset(false);
        progress_->setAutoClose(false);
    }
    progress_->setLabelText(text);
    progress_->setValue(0);
    return !progress_->wasCanceled();
}

void QtPlatform::endProgress() {
    delete progress_;
}

QString QtPlatform::saveFileName(const QString& title, const QString& suggestedName,
                                 const QString& filters) {
    QString chosenFilter;
    QString path = withArrowPointer([&] {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggestedName,
                                            filters, &chosenFilter);
    });
    // "JSON files (*.json)" gives ".json" to a name typed without an extension.
    const QRegularExpressionMatch extension =
        QRegularExpression(QStringLiteral("\\(\\*(\\.[^ )]+)")).match(chosenFilter);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && extension.hasMatch())
        path += extension.captured(1);
    return path;
}

QString QtPlatform::openFileName(const QString& title, const QString& filters) {
    return withArrowPointer([&] {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(),
                                            filters);
    });
}

bool QtPlatform::openFile(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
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
