/*
 * Exercises the check command on sound and damaged records folders and compares its report line by
 * line. Each test builds files in a folder and runs check through the CliTest fixture's run(). It
 * splits stdout into lines, takes the last as the closing tally and compares the rest with the
 * expected findings. Status 0 goes with "No problems found" and status 1 with a count of problems.
 * The first test makes a fresh temporary folder per case with raw byte names; the others rewrite
 * the fixture's records folder, and one fills an ExtrasStore before changing the folder. Every
 * test also confirms that check leaves the folder as it found it.
 */
#include "cli/CliTest.h"

#include "extras/ExtrasSchema.h"
#include "extras/Sqlite.h"
#include "service/ServiceFixtures.h"

#include <fcntl.h>
#include <functional>
#include <limits>
#include <unistd.h>
#include <vector>

namespace vantrel::test {
namespace {

// Non-finite values planted in entries to draw the not-a-finite-number finding; Huge is finite, so
// entries holding it must pass.
constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float Huge = std::numeric_limits<float>::max();

// Encodes sample entry 1 after change has edited it, so the result differs from a sound entry only
// in the fields the lambda sets.
QByteArray entryWith(const std::function<void(ServiceRecord&)>& change) {
    ServiceRecord entry = sampleEntry(1);
    change(entry);
    return encodeService(entry);
}

// A folder of the damaged-folder matrix of the window tests, and what check says of it: the
// lines before its last, and its status.
struct CheckCase {
    // Label passed to SCOPED_TRACE so a failing case names itself.
    const char* what;
    // Names are bytes rather than text, so a case can hold names that are not valid UTF-8; each
    // pair becomes one file in the case's folder.
    std::vector<std::pair<QByteArray, QByteArray>> files; // raw name, contents
    // Expected output lines before the closing tally, in order; empty means check must report no
    // problems and exit 0.
    QStringList findings;
};

// Builds the matrix from one encoded vehicle and a three-entry log. The expected messages give 593
// bytes for a vehicle file and 102 per entry, so the log is 306 bytes and log + "z" is the
// 307-byte case. Other cases show that a right-sized file of 0xFF bytes passes and that unrelated
// files are ignored. They also show that a .DAT log pairs with its vehicle whatever the case
// (mycar with MYCAR.DAT), and that non-UTF-8 names print with \xNN escapes. A non-UTF-8 name that
// is neither vehicle nor log draws no finding.
std::vector<CheckCase> checkCases() {
    const QByteArray vehicle = encodeVehicle(sampleVehicle());
    const QByteArray log = sampleLog(3);
    // Pairs the vehicle file CAR with a CAR.DAT holding the given bytes, so each log case varies
    // only the log.
    const auto withLog = [&](const QByteArray& logBytes) {
        return std::vector<std::pair<QByteArray, QByteArray>>{{"CAR", vehicle},
                                                              {"CAR.DAT", logBytes}};
    };
    // Expected message for a log whose size is not a multiple of 102; 255, for example, is two and
    // a half entries.
    const auto notWhole = [](int bytes) {
        return QStringLiteral("CAR.DAT: %1 bytes, not a whole number of 102-byte entries.")
            .arg(bytes);
    };
    return {
        {"a sound vehicle", withLog(log), {}},
        {"a vehicle without a log", {{"CAR", vehicle}}, {}},
        {"an empty log", withLog({}), {}},
        {"mycar with MYCAR.DAT", {{"mycar", vehicle}, {"MYCAR.DAT", log}}, {}},
        {"files that are no vehicle", {{"notes.txt", "x"}, {".vantrel.lock", "1"}}, {}},
        {"vehicle file of 0 bytes", {{"CAR", {}}}, {"CAR: vehicle file of 0 bytes, not 593."}},
        {"vehicle file of 1 byte", {{"CAR", "A"}}, {"CAR: vehicle file of 1 bytes, not 593."}},
        {"vehicle file of 592 bytes",
         {{"CAR", vehicle.left(592)}},
         {"CAR: vehicle file of 592 bytes, not 593."}},
        {"vehicle file of 594 bytes",
         {{"CAR", vehicle + "!"}},
         {"CAR: vehicle file of 594 bytes, not 593."}},
        {"vehicle file of 10 MB",
         {{"CAR", vehicle + QByteArray(10 * 1024 * 1024 - vehicle.size(), 'x')}},
         {"CAR: vehicle file of 10485760 bytes, not 593."}},
        {"vehicle file of binary noise", {{"CAR", QByteArray(593, '\xff')}}, {}},
        {"service file of 1 byte", withLog("x"), {notWhole(1)}},
        {"service file of 51 bytes", withLog(log.left(51)), {notWhole(51)}},
        {"service file of 101 bytes", withLog(log.left(101)), {notWhole(101)}},
        {"service file of 103 bytes", withLog(log.left(103)), {notWhole(103)}},
        {"service file of 153 bytes", withLog(log.left(153)), {notWhole(153)}},
        {"service file of 255 bytes", withLog(log.left(255)), {notWhole(255)}},
        {"service file of 307 bytes", withLog(log + "z"), {notWhole(307)}},
        {"NaN amounts",
         withLog(log.left(102) + entryWith([](ServiceRecord& e) {
                     // Appended after one sound entry, so the damaged one is entry 2, and both NaN
                     // fields are named on one line.
                     e.Gallons = Nan;
                     e.Other = Nan;
                 })),
         {"CAR.DAT: entry 2: Gallons, Other are not a finite number."}},
        {"infinite amounts",
         withLog(log + entryWith([](ServiceRecord& e) { e.Odometer = -Infinity; })),
         {"CAR.DAT: entry 4: Odometer is not a finite number."}},
        {"negative values",
         withLog(entryWith([](ServiceRecord& e) {
             // Negative amounts and odometers are finite, so check does not flag them; with a
             // single entry there is no earlier reading to compare the odometer with.
             e.Gallons = -12.5f;
             e.Quarts = -32768;
             e.Odometer = -1;
         })),
         {}},
        {"huge values",
         withLog(entryWith([](ServiceRecord& e) {
             // The largest finite float and 32767 are accepted; only non-finite values count as
             // damage here.
             e.Gallons = Huge;
             e.Quarts = 32767;
         })),
         {}},
        {"entry of binary noise",
         withLog(QByteArray(102, '\xff')),
         {"CAR.DAT: entry 1: Gallons, PricePerGallon, PricePerQuart, OilFilter, FuelFilter, "
          "AirFilter, Lube, Fluid, Coolant, Warranty, NonWarranty, Odometer, Other are not a "
          "finite number."}},
        {"a scratch file left by a removal",
         {{"CAR", vehicle}, {"CAR.DAT", log}, {"CAR.TMP", log.left(102)}},
         {"CAR.TMP: scratch file left by a removal or an import that did not finish."}},
        {"a scratch file left by a save",
         {{"CAR", vehicle}, {".CAR.saving", vehicle}},
         {".CAR.saving: scratch file left by a save that did not finish."}},
        {"a log without a vehicle",
         {{"CAR", vehicle}, {"GONE.DAT", log}},
         {"GONE.DAT: service log without a vehicle file GONE."}},
        {"two vehicle files differing only in case",
         {{"CAR", vehicle}, {"car", vehicle}, {"CAR.DAT", log}},
         {"CAR, car: vehicle files whose names differ only in case."}},
        {"two logs differing only in case",
         {{"CAR", vehicle}, {"CAR.DAT", log}, {"car.dat", log}},
         {"CAR.DAT, car.dat: service logs whose names differ only in case."}},
        {"a vehicle file whose name is not valid UTF-8",
         {{"CAR", vehicle}, {"BAD\xff\xfe", vehicle}},
         {"BAD\\xFF\\xFE: vehicle file whose name is not UTF-8 text, so no command can name it; "
          "rename it to use it."}},
        {"a log whose name is not valid UTF-8",
         {{"CAR", vehicle}, {"CAR.DAT", log}, {"CAF\xc9.DAT", log}, {"notes\xe9.txt", "x"}},
         {"CAF\\xC9.DAT: service log whose name is not UTF-8 text, so no command can name it; "
          "rename it to use it."}},
    };
}

TEST_F(CliTest, CheckReportsEachDamageOfTheFolderAndChangesNothing) {
    for (const CheckCase& c : checkCases()) {
        SCOPED_TRACE(c.what);
        // A new temporary folder per iteration keeps each case's files apart from the others.
        QTemporaryDir folder;
        for (const auto& [name, contents] : c.files) {
            // Made under the name's very bytes, which need not be text.
            const QByteArray path = QFile::encodeName(folder.path()) + '/' + name;
            // O_EXCL fails if the name already exists, so every listed file is created fresh by
            // this loop.
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            ASSERT_GE(fd, 0) << path.toStdString();
            QFile file;
            // QFile takes over the descriptor and, with AutoCloseHandle, closes it when file goes
            // out of scope at the end of the iteration.
            ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
            // A short write would leave a file of the wrong size and change which finding the case
            // draws.
            ASSERT_EQ(file.write(contents), contents.size());
        }
        // Hidden is needed so that dot files such as .vantrel.lock and .CAR.saving count in the
        // before-and-after comparison.
        const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        // The folder is named on the command line so check reads this case's temporary folder, not
        // the fixture's records.
        const CliRun result = run({"check", "--folder", folder.path()}, false);
        // SkipEmptyParts drops the empty piece after the final newline, so the last remaining line
        // is the closing tally, which is compared separately.
        QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
        const QString last = lines.isEmpty() ? QString() : lines.takeLast();
        EXPECT_EQ(lines, c.findings);
        // Findings go to stdout; stderr stays empty even when damage is found.
        EXPECT_EQ(result.err, QString());
        if (c.findings.isEmpty()) {
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(last, QStringLiteral("No problems found in %1.").arg(folder.path()));
        } else {
            EXPECT_EQ(result.status, 1);
            // Example: one finding gives "1 problem found in DIR." and two give "2 problems found
            // in DIR.".
            EXPECT_EQ(last, QStringLiteral("%1 %2 found in %3.")
                                .arg(c.findings.size())
                                .arg(c.findings.size() == 1 ? QStringLiteral("problem")
                                                            : QStringLiteral("problems"),
                                     folder.path()));
        }
        // Check must neither create, remove nor rename any file, scratch files included.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before);
        // Removes each file by its raw bytes, which a QString path could not spell when the name
        // is not UTF-8.
        for (const auto& [name, contents] : c.files)
            ::unlink((QFile::encodeName(folder.path()) + '/' + name).constData());
    }
}

TEST_F(CliTest, CheckNamesTheFirstDamagedEntriesAndCountsTheRest) {
    // Twenty-five entries of 0xFF bytes come before the sample entries. The first 20 are named one
    // line each, the other 25 − 20 = 5 collapse into one count line, and the closing tally makes
    // 22 lines.
    write(QStringLiteral("CAR.DAT"),
          QByteArray(25 * ServiceRecordLength, '\xff') + logOf(sampleServiceEntries()));
    const CliRun result = run({QStringLiteral("check")});
    EXPECT_EQ(result.status, 1);
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 22);
    // Index 19 is the twentieth named entry, the last one check spells out.
    EXPECT_TRUE(lines[19].startsWith(QStringLiteral("CAR.DAT: entry 20: Gallons,")));
    EXPECT_EQ(lines[20],
              QStringLiteral("CAR.DAT: 5 more entries hold numbers that are not finite."));
}

// The odometer readings of a log that go down, or jump far beyond the usual distance between
// entries, each named with its entry and date, the first twenty of a log and a count of the rest.
TEST_F(CliTest, CheckNamesTheOdometerReadingsThatGoDownOrJumpFarAhead) {
    // Builds a log whose odometers are the given readings; the other fields come from sampleEntry,
    // cycling through 1 to 28, and the expected messages show entry n dated 01/nn/98.
    const auto logOfReadings = [](const std::vector<float>& readings) {
        QByteArray bytes;
        for (std::size_t i = 0; i < readings.size(); ++i) {
            ServiceRecord entry = sampleEntry(int(i % 28) + 1);
            // The fifth entry loses its date, so its finding carries no date in parentheses.
            entry.Date = i == 4 ? QString() : entry.Date;
            entry.Odometer = readings[i];
            bytes += encodeService(entry);
        }
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<float> readings;
        QStringList findings;
    };
    // Sixty readings: even indexes climb 1000, 1600, 2200 and so on, and odd ones are 5, so
    // entries 2, 4, …, 60 each drop below the reading before them, thirty drops in all. The climbs
    // back up from 5 draw no finding, since named and counted lines total 30.
    std::vector<float> manyTypos;
    for (int i = 0; i < 60; ++i)
        manyTypos.push_back(i % 2 == 0 ? 1000.0f + 300.0f * float(i) : 5.0f);
    QStringList manyFindings;
    // Expected lines for entries 2 to 40, the twenty that are named. For entry 40 the reading
    // before it is index 38, 1000 + 300 × 38 = 12400, dated day (40 − 1) % 28 + 1 = 12.
    for (int i = 2; i <= 40; i += 2)
        manyFindings << QStringLiteral("CAR: entry %1 (01/%2/98): odometer 5 is below the reading "
                                       "before it, %3.")
                            .arg(i)
                            .arg((i - 1) % 28 + 1, 2, 10, QLatin1Char('0'))
                            .arg(1000 + 300 * (i - 2));
    // The ten drops after entry 40 are counted, not named.
    manyFindings << QStringLiteral("CAR: 10 more odometer readings go down or jump far ahead.");
    // In the jump case, 895000 − 89500 = 805500, set against the usual step of 300 between the
    // other readings.
    const Case cases[] = {
        {"readings that only go up", {88600, 88900, 89210, 89500, 89800}, {}},
        {"a typo that drops a digit",
         {88600, 88900, 89210, 8929, 89500, 89800},
         {"CAR: entry 4 (01/04/98): odometer 8929 is below the reading before it, 89210."}},
        {"a typo that adds one, on the undated entry",
         {88600, 88900, 89200, 89500, 895000, 89800},
         {"CAR: entry 5: odometer 895000 is 805500 beyond the reading before it, 89500; the usual "
          "distance between entries is 300."}},
        {"thirty readings that go down", manyTypos, manyFindings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites CAR.DAT in the fixture folder, so no reading carries over from the
        // case before.
        write(QStringLiteral("CAR.DAT"), logOfReadings(c.readings));
        const CliRun result = run({QStringLiteral("check")});
        QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
        const QString last = lines.isEmpty() ? QString() : lines.takeLast();
        EXPECT_EQ(lines, c.findings);
        EXPECT_EQ(result.status, c.findings.isEmpty() ? 0 : 1);
        // The closing tally starts with the number of expected lines, the count line included, so
        // the many-drops case expects 21.
        if (!c.findings.isEmpty())
            EXPECT_TRUE(last.startsWith(QStringLiteral("%1 problem").arg(c.findings.size())))
                << last.toStdString();
    }
}

// The companion database as check finds it: CAR's three entries each carry extras, stored while
// the log was whole, and then the folder is changed as `change` says.
TEST_F(CliTest, CheckReportsTheCompanionDatabaseAndTheExtrasFoundOnNoEntry) {
    struct Case {
        const char* what;
        // Alters the folder after the extras are stored and before check runs.
        std::function<void()> change;
        QStringList findings;
        // When set, it must be the first output line and is not counted as a problem, so a case
        // with only a notice still exits 0.
        QString notice; // a line that is no problem
    };
    const QByteArray log = logOf(sampleServiceEntries());
    // Cuts off the first entry's bytes, so the old entries 2 and 3 become entries 1 and 2.
    const auto withoutFirst = [this, log] {
        write(QStringLiteral("CAR.DAT"), log.mid(ServiceRecordLength));
    };
    // After withoutFirst only entry 1's extras are reported, so the shifted entries still find
    // theirs by fingerprint rather than by position. Deleting the log orphans all three groups,
    // each reported with the entry number where it was last seen. The tags set as work and trip
    // print as trip; work. The 4096 bytes of 'x' are not a SQLite file, which check reports as one
    // problem.
    const Case cases[] = {
        {"the log as the database last saw it", [] {}, {}, {}},
        {"the first entry removed behind the program's back",
         withoutFirst,
         {"CAR: the mark partial and a note kept for an entry that is no longer in the log (last "
          "seen as entry 1)."},
         {}},
        {"the log deleted",
         [this] { QFile::remove(records.filePath(QStringLiteral("CAR.DAT"))); },
         {"CAR: the mark partial and a note kept for an entry that is no longer in the log (last "
          "seen as entry 1).",
          "CAR: a note, the tags trip; work and a receipt kept for an entry that is no longer in "
          "the log (last seen as entry 2).",
          "CAR: the mark missed kept for an entry that is no longer in the log (last seen as "
          "entry 3)."},
         {}},
        {"the vehicle and its log deleted",
         [this] {
             QFile::remove(records.filePath(QStringLiteral("CAR")));
             QFile::remove(records.filePath(QStringLiteral("CAR.DAT")));
         },
         {"CAR: the mark partial and a note kept for an entry that is no longer in the log (last "
          "seen as entry 1).",
          "CAR: a note, the tags trip; work and a receipt kept for an entry that is no longer in "
          "the log (last seen as entry 2).",
          "CAR: the mark missed kept for an entry that is no longer in the log (last seen as "
          "entry 3)."},
         {}},
        {"a newer database",
         [this] {
             // Raising user_version one past the current schema version makes the database look
             // written by a newer program, which check reports as a notice, not a problem.
             sqlite::Database db;
             ASSERT_TRUE(db.open(records.filePath(ExtrasStore::fileName()),
                                 sqlite::Database::Mode::ReadWrite)
                             .ok());
             const QByteArray pragma =
                 "PRAGMA user_version = " + QByteArray::number(extras::currentSchemaVersion() + 1);
             ASSERT_TRUE(db.exec(pragma.constData()).ok());
         },
         {},
         "Vantrel Extras.db was written by a newer version of Vantrel: its notes, marks, tags, "
         "attachments and reminders are shown but cannot be changed."},
        {"a newer database and the first entry removed",
         [this, withoutFirst] {
             withoutFirst();
             sqlite::Database db;
             ASSERT_TRUE(db.open(records.filePath(ExtrasStore::fileName()),
                                 sqlite::Database::Mode::ReadWrite)
                             .ok());
             const QByteArray pragma =
                 "PRAGMA user_version = " + QByteArray::number(extras::currentSchemaVersion() + 1);
             ASSERT_TRUE(db.exec(pragma.constData()).ok());
         },
         {"CAR: the mark partial and a note kept for an entry that is no longer in the log (last "
          "seen as entry 1)."},
         "Vantrel Extras.db was written by a newer version of Vantrel: its notes, marks, tags, "
         "attachments and reminders are shown but cannot be changed."},
        {"a damaged database",
         [this] { write(ExtrasStore::fileName(), QByteArray(4096, 'x')); },
         {"Vantrel Extras.db: companion database that cannot be read: it is not a database; the "
          "notes, marks, tags and receipts in it are not shown."},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is rebuilt from scratch for each case because the changes delete files and
        // alter the database.
        QDir(records.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(records.path()));
        write(QStringLiteral("CAR"), encodeVehicle(sampleVehicle()));
        write(QStringLiteral("CAR.DAT"), log);
        {
            // prints[i] is the fingerprint of entry i + 1, and each extra is stored under vehicle,
            // entry number and fingerprint. The store lives only in this block, so it is destroyed
            // before the folder is changed and check opens the database.
            const std::vector<quint64> prints = logFingerprints(log);
            ExtrasStore store;
            ASSERT_TRUE(store.openForWriting(records.path()).ok());
            ASSERT_TRUE(store.setFill("CAR", 1, prints[0], FillMark::Partial).ok());
            ASSERT_TRUE(store.setNote("CAR", 1, prints[0], "first").ok());
            ASSERT_TRUE(store.setNote("CAR", 2, prints[1], "second").ok());
            ASSERT_TRUE(store.setTags("CAR", 2, prints[1], {"work", "trip"}).ok());
            // The receipt is written into the folder only to be attached and is removed
            // afterwards, so the snapshot holds what the store kept.
            write(QStringLiteral("receipt.pdf"), "%PDF-1.4");
            Attachment added;
            ASSERT_TRUE(store
                            .attach("CAR", 2, prints[1], records.filePath("receipt.pdf"),
                                    "receipt.pdf", added)
                            .ok());
            QFile::remove(records.filePath("receipt.pdf"));
            ASSERT_TRUE(store.setFill("CAR", 3, prints[2], FillMark::Missed).ok());
        }
        // An ASSERT inside a lambda returns only from the lambda; wrapping the call stops the test
        // when the change itself failed.
        ASSERT_NO_FATAL_FAILURE(c.change());
        // Taken after the change, so the final comparison measures only what check does.
        const std::map<QString, QByteArray> before = snapshot();

        const CliRun result = run({QStringLiteral("check")});
        QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
        const QString last = lines.isEmpty() ? QString() : lines.takeLast();
        // The notice is checked and then removed, so lines holds only problems when compared with
        // findings.
        if (!c.notice.isEmpty()) {
            EXPECT_EQ(lines.value(0), c.notice);
            lines.removeFirst();
        }
        EXPECT_EQ(lines, c.findings);
        EXPECT_EQ(result.err, QString());
        EXPECT_EQ(result.status, c.findings.isEmpty() ? 0 : 1);
        EXPECT_EQ(last, c.findings.isEmpty()
                            ? QStringLiteral("No problems found in %1.").arg(records.path())
                            : QStringLiteral("%1 %2 found in %3.")
                                  .arg(c.findings.size())
                                  .arg(c.findings.size() == 1 ? QStringLiteral("problem")
                                                              : QStringLiteral("problems"),
                                       records.path()));
        EXPECT_EQ(snapshot(), before) << "check changes nothing";
    }
}

} // namespace
} // namespace vantrel::test
