/*
 * Builds a printout's file-safe name and the PDF path it is first offered, and prepares a printer
 * for it. printoutName cleans the name, printFilePath places it in the documents or home folder,
 * and setUpPrinter gives the printer that name and the paper that localPageSize picks for the
 * default locale.
 */
#include "toolkit/PrintSetup.h"

#include <QDir>
#include <QPrinter>
#include <QStandardPaths>

namespace vantrel {

QPageSize::PageSizeId localPageSize(const QLocale& locale) {
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                   : QPageSize::A4;
}

QString printoutName(const QString& vehicle, const QString& report) {
    QString name = vehicle.isEmpty() ? report : vehicle + QStringLiteral(" \u2013 ") + report;
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    // Stray dots and spaces are stripped one at a time, so " ..a" becomes "a" and a name made only
    // of them becomes empty.
    while (name.startsWith(u'.') || name.startsWith(u' '))
        name.remove(0, 1);
    return name;
}

QString printFilePath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void setUpPrinter(QPrinter& printer, const QString& name) {
    printer.setDocName(name);
    printer.setPageSize(QPageSize(localPageSize()));
}

} // namespace vantrel
