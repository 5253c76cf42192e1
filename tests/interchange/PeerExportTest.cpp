#include "InterchangeTest.h"

#include "interchange/PeerExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace vantrel {
namespace {

using namespace test;

ServiceRecord entryOf(const char* date, const char* dealer, float gallons, float price,
                      float odometer) {
    ServiceRecord entry;
    entry.Date = QString::fromLatin1(date);
    entry.Dealer = QString::fromLatin1(dealer);
    entry.Gallons = gallons;
    entry.PricePerGallon = price;
    entry.Odometer = odometer;
    return entry;
}

// A log of the kinds of entries the files tell apart: a partial fill with a note that holds a
// comma, double quotes and a line break, and tags with a blank; one visit that bought fuel and
// had the oil changed, marked missed; a repair alone; an entry with no date the calendar has;
// a fill without a dealer, note or tags.
class PeerExportTest : public InterchangeTest {
  protected:
    void SetUp() override {
        InterchangeTest::SetUp();
        ServiceRecord fill = entryOf("01/05/24", "SHELL", 10.123f, 3.299f, 12000);
        fill.Brand = QStringLiteral("V-POWER");
        ServiceRecord both = entryOf("01/20/24", "JIFFY LUBE", 8, 3.199f, 12250);
        both.Quarts = 5;
        both.PricePerQuart = 4.5f;
        both.OilFilter = 8.99f;
        ServiceRecord repair = entryOf("02/02/24", "BOB'S GARAGE, INC", 0, 0, 12500);
        repair.NonWarranty = 123.45f;
        const ServiceRecord undated = entryOf("", "NOWHERE", 5, 3, 12600);
        const ServiceRecord plain = entryOf("03/01/24", "", 9.5f, 3.25f, 12800);
        writeFile(QStringLiteral("CAR"), encodeVehicle(sampleVehicle()));
        writeFile(QStringLiteral("CAR.DAT"), logOf({fill, both, repair, undated, plain}));
        storeExtras(QStringLiteral("CAR"), 1, FillMark::Partial,
                    QStringLiteral("Paid cash, \"full\" pump\nline two"),
                    {QStringLiteral("road trip"), QStringLiteral("work")});
        storeExtras(QStringLiteral("CAR"), 2, FillMark::Missed, QString(), {});
        storeExtras(QStringLiteral("CAR"), 3, FillMark::Full, QStringLiteral("Brakes"), {});
    }

    static QByteArray written(PeerFile file, PeerExportStatus* status = nullptr) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const PeerExportStatus exported = exportPeerFile(QStringLiteral("CAR"), file, buffer);
        EXPECT_TRUE(exported.ok()) << exported.error.toStdString();
        if (status != nullptr)
            *status = exported;
        return buffer.data();
    }
};

TEST_F(PeerExportTest, EachFileHoldsTheRowsItsTrackerImports) {
    // The fuel cost is gallons times price with the fewest decimals, two at least, that give the
    // price back (10.123 x 3.299 = 33.395778); the service cost adds oil (5 x 4.5) and its filter
    // (8.99). The missed fill stays a fill to full, as LubeLogger keeps the two apart.
    PeerExportStatus fuel;
    EXPECT_EQ(written(PeerFile::LubeLoggerFuel, &fuel),
              QByteArray("Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,MissedFuelUp,"
                         "Notes,Tags\r\n"
                         "2024-01-05,12000,10.123,33.395778,,False,False,"
                         "\"Paid cash, \"\"full\"\" pump\nline two\",road_trip work\r\n"
                         "2024-01-20,12250,8,25.592,,True,True,JIFFY LUBE,\r\n"
                         "2024-03-01,12800,9.5,30.875,,True,False,,\r\n"));
    EXPECT_EQ(fuel.records, 3);
    EXPECT_EQ(fuel.leftOut, std::vector<qint64>{4});

    PeerExportStatus service;
    EXPECT_EQ(written(PeerFile::LubeLoggerService, &service),
              QByteArray("Date,Description,Cost,Notes,Odometer,Tags\r\n"
                         "2024-01-20,JIFFY LUBE,31.49,,12250,\r\n"
                         "2024-02-02,\"BOB'S GARAGE, INC\",123.45,Brakes,12500,\r\n"));
    EXPECT_EQ(service.records, 2);
    EXPECT_EQ(service.leftOut, std::vector<qint64>{4});

    PeerExportStatus fuelly;
    EXPECT_EQ(written(PeerFile::Fuelly, &fuelly),
              QByteArray("car_name,model,mpg,odometer,miles,gallons,price,city_percentage,"
                         "fuelup_date,date_added,tags,notes,missed_fuelup,partial_fuelup,"
                         "latitude,longitude,brand\r\n"
                         "CAR,,,12000,,10.123,3.299,,2024-01-05,,\"road trip,work\","
                         "\"Paid cash, \"\"full\"\" pump\nline two\",0,1,,,V-POWER\r\n"
                         "CAR,,,12250,,8,3.199,,2024-01-20,,,JIFFY LUBE,1,0,,,\r\n"
                         "CAR,,,12800,,9.5,3.25,,2024-03-01,,,,0,0,,,\r\n"));
    EXPECT_EQ(fuelly.records, 3);
    EXPECT_EQ(fuelly.withoutFuel, 1);
    EXPECT_EQ(leftOutText(fuelly).toStdString(),
              "Entry left out, without a date the calendar has or with a number that is not "
              "finite: 4.");
}

TEST_F(PeerExportTest, TheEntriesLeftOutOfADamagedLogAreNamedTwentyAtATime) {
    std::vector<ServiceRecord> damaged(25, entryOf("02/30/95", "X", 1, 1, 1));
    damaged[3].Date = QStringLiteral("02/03/95");
    damaged[3].Odometer = std::numeric_limits<float>::quiet_NaN();
    damaged.push_back(entryOf("02/03/95", "X", 1, 1, 1));
    writeFile(QStringLiteral("CAR.DAT"), logOf(damaged));
    PeerExportStatus status;
    EXPECT_EQ(written(PeerFile::LubeLoggerService, &status),
              "Date,Description,Cost,Notes,Odometer,Tags\r\n");
    EXPECT_EQ(status.leftOut.size(), 25u);
    EXPECT_EQ(leftOutText(status).toStdString(),
              "Entries left out, without a date the calendar has or with a number that is not "
              "finite: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 and "
              "5 more.");
    EXPECT_EQ(written(PeerFile::LubeLoggerFuel), "Date,Odometer,FuelConsumed,Cost,FuelEconomy,"
                                                 "IsFillToFull,MissedFuelUp,Notes,Tags\r\n"
                                                 "1995-02-03,1,1,1.00,,True,False,X,\r\n");
}

TEST_F(PeerExportTest, AFolderWithoutExtrasExportsEveryFillFullWithTheDealerAsItsNote) {
    QFile::remove(QStringLiteral("Vantrel Extras.db"));
    const QByteArray fuel = written(PeerFile::LubeLoggerFuel);
    EXPECT_TRUE(fuel.contains("2024-01-05,12000,10.123,33.395778,,True,False,SHELL,\r\n"))
        << fuel.toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("Vantrel Extras.db")));
}

TEST_F(PeerExportTest, TheLubeLoggerFilesImportBackToTheSameEntries) {
    // What the format holds: fills whose note is their dealer (the fuel file has no dealer) and
    // without a brand, and service entries whose one cost is a repair, with their marks, notes
    // and tags.
    ServiceRecord partial = entryOf("01/05/24", "SHELL", 10.123f, 3.299f, 12000);
    ServiceRecord repair = entryOf("01/20/24", "JIFFY LUBE", 0, 0, 12250);
    repair.NonWarranty = 31.49f;
    ServiceRecord missed = entryOf("03/01/24", "", 9.5f, 3.25f, 12800.5f);
    ServiceRecord full = entryOf("12/31/99", "ARCO", 12.5f, 1.29f, 13000);
    const std::vector<ServiceRecord> entries{partial, repair, missed, full};
    writeFile(QStringLiteral("CAR.DAT"), logOf(entries));
    QFile::remove(QStringLiteral("Vantrel Extras.db"));
    storeExtras(QStringLiteral("CAR"), 1, FillMark::Partial, QStringLiteral("SHELL"),
                {QStringLiteral("trip"), QStringLiteral("work")});
    storeExtras(QStringLiteral("CAR"), 2, FillMark::Full,
                QStringLiteral("Pads, \"front\"\nand rotors"), {QStringLiteral("brakes")});
    storeExtras(QStringLiteral("CAR"), 3, FillMark::Missed, QString(), {});

    writeFile(QStringLiteral("BACK"), encodeVehicle(sampleVehicle()));
    imported(QStringLiteral("BACK"), written(PeerFile::LubeLoggerFuel));
    imported(QStringLiteral("BACK"), written(PeerFile::LubeLoggerService));

    // The fills come first, in date order as another tracker's file is imported, and then the
    // service records; each entry comes back whole.
    const QByteArray back = readFile(QStringLiteral("BACK.DAT"));
    ASSERT_EQ(back.size(), 4 * ServiceRecordLength);
    const std::vector<EntryExtras> extras = placedExtras(QStringLiteral("BACK"));
    const auto extrasOf = [&extras](qint64 number) {
        const auto found =
            std::find_if(extras.begin(), extras.end(),
                         [number](const EntryExtras& e) { return e.number == number; });
        return found == extras.end() ? EntryExtras{} : *found;
    };
    const struct {
        std::size_t original;
        qint64 back;
        FillMark fill;
        const char* note;
        QStringList tags;
    } cases[] = {
        {3, 1, FillMark::Full, "ARCO", {}},
        {0, 2, FillMark::Partial, "SHELL", {"trip", "work"}},
        {2, 3, FillMark::Missed, "", {}},
        {1, 4, FillMark::Full, "Pads, \"front\"\nand rotors", {"brakes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.back);
        EXPECT_EQ(back.sliced((c.back - 1) * ServiceRecordLength, ServiceRecordLength)
                      .toHex()
                      .toStdString(),
                  encodeService(entries[c.original]).toHex().toStdString());
        const EntryExtras got = extrasOf(c.back);
        EXPECT_EQ(got.fill, c.fill);
        EXPECT_EQ(got.note.toStdString(), c.note);
        EXPECT_EQ(got.tags, c.tags);
    }
}

} // namespace
} // namespace vantrel
