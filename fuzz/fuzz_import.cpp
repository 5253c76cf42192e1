// Planning the import of any bytes as a CSV file, into a vehicle without a log: the plan is the
// same whether the file is read in one block or in blocks of a few bytes, its entries are whole
// records, and a plan without errors adds every row it found.

#include "FuzzCheck.h"

#include "interchange/ImportRows.h"
#include "records/ServiceRecord.h"

#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace vantrel;

namespace {

bool sameExtras(const std::vector<EntryExtras>& a, const std::vector<EntryExtras>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const EntryExtras& x, const EntryExtras& y) {
            return x.number == y.number && x.fill == y.fill && x.note == y.note && x.tags == y.tags;
        });
}

bool samePlans(const ImportPlan& a, const ImportPlan& b) {
    return sameExtras(a.newExtras, b.newExtras) && a.format == b.format && a.found == b.found &&
           a.skipped == b.skipped && a.newEntries == b.newEntries && a.cutTexts == b.cutTexts &&
           a.replacedCharacters == b.replacedCharacters && a.partialFillUps == b.partialFillUps &&
           a.cars == b.cars && a.otherCarRows == b.otherCarRows &&
           a.ignoredColumns == b.ignoredColumns && a.warnings == b.warnings &&
           a.warningCount == b.warningCount && a.errors == b.errors && a.errorCount == b.errorCount;
}

bool wholeRecords(const EntryList& entries) {
    qint64 bytes = 0;
    for (const QByteArray& block : entries.blocks()) {
        if (block.size() % ServiceRecordLength != 0)
            return false;
        bytes += block.size();
    }
    return bytes == entries.count() * ServiceRecordLength;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A vehicle whose log no folder holds: planning reads no log and writes nothing.
    const QByteArrayView text(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString name = QStringLiteral("NO SUCH VEHICLE OF THE IMPORT FUZZER");
    const QString file = QStringLiteral("in.csv");
    const ImportPlan whole = planImportText(name, text, file, {}, CsvReadBlock);
    FUZZ_CHECK(samePlans(whole, planImportText(name, text, file, {}, 3)));
    FUZZ_CHECK(wholeRecords(whole.newEntries));
    FUZZ_CHECK(whole.errors.size() <= ImportMessageLimit &&
               whole.errors.size() <= whole.errorCount);
    if (whole.ok())
        FUZZ_CHECK(whole.toAdd() == whole.found && whole.skipped == 0);
    else
        FUZZ_CHECK(whole.toAdd() == 0);
    const ImportPlan car = planImportText(name, text, file, {QStringLiteral("Civic")}, 2);
    FUZZ_CHECK(wholeRecords(car.newEntries));
    return 0;
}
