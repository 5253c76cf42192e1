/*
 * Checks that the command-line add command appends the same record bytes that the service window's
 * Save writes for a new entry. Each case fills the window's cleared box texts, turns them into a
 * stored entry with storedEntry, then runs "add CAR" with matching Name=value words against a
 * temporary folder. It compares the last record of CAR.DAT with the encoded entry. The cases run
 * in order against one growing log, so the file is expected to hold one more record after each
 * case.
 */
#include "cli/Cli.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "service/ServiceEntryText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>

namespace vantrel {
namespace {

// vantrel-cli add writes the bytes that Save of a new entry in Browse writes for the same
// values: the boxes' texts as the window stores them, against the words of the command.
TEST(AddedEntry, HoldsTheBytesOfANewEntrySavedInBrowse) {
    // Pairs the texts typed into the window with the command's words for the same entry; the date
    // may be given as 1998-03-14 in words against 03/14/98 in the box, and the third case's Note
    // and Fill words have no box, so they must leave the record bytes unchanged.
    struct Case {
        const char* name;
        std::map<EntryBox, QString> boxes;
        QStringList words;
    };
    const Case cases[] = {
        {"a fill-up",
         {{EntryBox::Date, "03/14/98"},
          {EntryBox::Dealer, "SHELL"},
          {EntryBox::Brand, "V-POWER"},
          {EntryBox::Gallons, "12.345"},
          {EntryBox::PricePerGallon, "1.29"},
          {EntryBox::Odometer, "45678.9"}},
         {"Date=1998-03-14", "Dealer=SHELL", "Brand=V-POWER", "Gallons=12.345",
          "PricePerGallon=1.29", "Odometer=45678.9"}},
        {"an oil change",
         {{EntryBox::Date, "04/02/98"},
          {EntryBox::Dealer, "JIFFY LUBE #12"},
          {EntryBox::Quarts, "5"},
          {EntryBox::PricePerQuart, "2.50"},
          {EntryBox::OilFilter, "6.99"},
          {EntryBox::Lube, "12.50"},
          {EntryBox::Odometer, "45900"}},
         {"Date=04/02/98", "Dealer=JIFFY LUBE #12", "Quarts=5", "PricePerQuart=2.50",
          "OilFilter=6.99", "Lube=12.50", "Odometer=45900"}},
        {"repairs and the rest",
         {{EntryBox::Date, "12/31/69"},
          {EntryBox::Dealer, "Caf\u00e9 Garage"},
          {EntryBox::Warranty, "120.00"},
          {EntryBox::NonWarranty, "349.95"},
          {EntryBox::Coolant, "8.49"},
          {EntryBox::Fluid, "14.75"},
          {EntryBox::AirFilter, "11.99"},
          {EntryBox::FuelFilter, "19.49"},
          {EntryBox::Other, "3.10"},
          {EntryBox::Odometer, "46001"}},
         {"Date=2069-12-31", "Dealer=Caf\u00e9 Garage", "Warranty=120.00", "NonWarranty=349.95",
          "Coolant=8.49", "Fluid=14.75", "AirFilter=11.99", "FuelFilter=19.49", "Other=3.10",
          "Odometer=46001", "Note=kept beside it", "Fill=partial"}},
    };
    // The vehicle file and its log live in a temporary folder that the command is pointed at with
    // --folder, so each run starts from no CAR.DAT.
    QTemporaryDir records;
    ASSERT_TRUE(records.isValid());
    QFile vehicle(records.filePath(QStringLiteral("CAR")));
    ASSERT_TRUE(vehicle.open(QIODevice::WriteOnly));
    vehicle.write(encodeVehicle(VehicleRecord()));
    vehicle.close();
    qint64 count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes a case does not name keep the window's cleared texts, as they would in a new
        // entry.
        EntryTexts texts = clearedEntryTexts();
        for (const auto& [box, text] : c.boxes)
            texts[static_cast<std::size_t>(box)] = text;
        const StoredEntry saved = storedEntry(texts);
        // A text that failed to parse would leave nothing meaningful to compare the command's
        // bytes against.
        ASSERT_FALSE(saved.notANumber);

        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        const int status =
            cli::run(QStringList{"add", "CAR"} + c.words + QStringList{"--folder", records.path()},
                     outStream, errStream);
        EXPECT_EQ(status, 0) << err.toStdString();
        ++count;
        QFile log(records.filePath(QStringLiteral("CAR.DAT")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // Each add appends exactly one record, so after the second case the file holds two records
        // and the new one starts at offset ServiceRecordLength.
        ASSERT_EQ(log.size(), count * ServiceRecordLength);
        ASSERT_TRUE(log.seek((count - 1) * ServiceRecordLength));
        // Comparing as hex makes a failure show which bytes differ.
        EXPECT_EQ(QString::fromLatin1(log.read(ServiceRecordLength).toHex()),
                  QString::fromLatin1(encodeService(saved.entry).toHex()));
    }
}

} // namespace
} // namespace vantrel
