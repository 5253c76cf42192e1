/*
 * Checks two print helpers against tables of cases. localPageSize must choose the paper size for
 * each locale. printoutName must build a printout's name from a vehicle and a report title, and
 * printFilePath must place that name as a PDF in the documents folder, or in the home folder when
 * there is none.
 */
#include "toolkit/PrintSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

// Canada and the United Kingdom expect A4, so only the United States case expects Letter.
TEST(PrintSetupTest, ThePaperIsLetterWhereTheLocaleMeasuresInUsUnitsAndA4Elsewhere) {
    const struct {
        QLocale locale;
        QPageSize::PageSizeId paper;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QPageSize::Letter},
        {QLocale(QLocale::German, QLocale::Germany), QPageSize::A4},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QPageSize::A4},
        {QLocale(QLocale::English, QLocale::Canada), QPageSize::A4},
        {QLocale(QLocale::French, QLocale::France), QPageSize::A4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localPageSize(c.locale), c.paper) << c.locale.name().toStdString();
}

// The expected names drop the vehicle and separator when the vehicle is empty. They turn slashes,
// backslashes and newlines into underscores and lose a leading dot, so no name can point outside
// the folder or be hidden.
TEST(PrintSetupTest, APrintoutIsNamedForTheVehicleAndTheReportAndStaysInTheDocumentsFolder) {
    const struct {
        const char* vehicle;
        const char* report;
        const char* name;
    } cases[] = {
        {"CIVIC", "Fuel Economy 1998", "CIVIC \u2013 Fuel Economy 1998"},
        {"", "Garage", "Garage"},
        {"../../ETC", "Vehicle Summary", "_.._ETC \u2013 Vehicle Summary"},
        {".HIDDEN", "Service History", "HIDDEN \u2013 Service History"},
        {"A\\B\nC", "Service History", "A_B_C \u2013 Service History"},
    };
    // The expected folder is worked out the same way the helper is meant to: the documents
    // location, or home when that is empty or does not exist.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    for (const auto& c : cases) {
        const QString name =
            printoutName(QString::fromUtf8(c.vehicle), QString::fromUtf8(c.report));
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.vehicle;
        const QFileInfo file(printFilePath(name));
        // Both sides are made absolute, so a relative or differently written folder path still
        // compares equal.
        EXPECT_EQ(file.absolutePath(), QFileInfo(folder).absoluteFilePath()) << c.vehicle;
        EXPECT_EQ(file.fileName(), name + QStringLiteral(".pdf"));
    }
}

} // namespace
} // namespace vantrel::test
