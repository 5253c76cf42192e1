#include "interchange/PeerExport.h"

#include "extras/PlacedExtras.h"
#include "interchange/ExtrasColumns.h"
#include "interchange/LogColumns.h"
#include "interchange/LogEntries.h"
#include "records/FileNames.h"
#include "records/RecordCount.h"
#include "records/ServiceDate.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"

#include <QDir>
#include <QFileDevice>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

namespace vantrel {

namespace {

// Entries read at a time: about 6.5 megabytes of them.
constexpr qint64 BlockEntries = 65536;

// The headers. LubeLogger's importer (hargata/lubelog, Controllers/Vehicle/ImportController.cs,
// ImportToVehicleIdFromCsv, with MapProfile/ImportMappers.cs) finds its columns by name, trimmed
// and without regard to case, lets any of them be missing and passes over the ones it does not
// know. These are the names of its own exports (Models/Shared/ImportModel.cs,
// GasRecordExportModel and GenericRecordExportModel), which Vantrel's import reads back: the
// fuel file's FuelEconomy is left empty, since the importer works the economy out itself.
constexpr QByteArrayView LubeLoggerFuelHeader =
    "Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,MissedFuelUp,Notes,Tags\r\n";
constexpr QByteArrayView LubeLoggerServiceHeader = "Date,Description,Cost,Notes,Odometer,Tags\r\n";
// Fuelly's import code is not public; the file has the layout of Fuelly's own export, which its
// import takes back: the columns of the exports of Fuelly users attached to akhilrex/hammond#11
// and pasted in hargata/lubelog#2, and named in LubeLogger's Fuelly mapping
// (MapProfile/ImportMappers.cs: fuelup_date, partial_fuelup, missed_fuelup, read as 1 or 0 in
// ImportController.cs). The columns Fuelly works out itself (mpg, miles) or that the record has
// nothing for are left empty.
constexpr QByteArrayView FuellyHeader =
    "car_name,model,mpg,odometer,miles,gallons,price,city_percentage,fuelup_date,date_added,tags,"
    "notes,missed_fuelup,partial_fuelup,latitude,longitude,brand\r\n";

QString outputName(const QIODevice& out) {
    const auto* file = qobject_cast<const QFileDevice*>(&out);
    return file != nullptr && !file->fileName().isEmpty() ? file->fileName()
                                                          : QStringLiteral("the output");
}

// A CSV field by RFC 4180: in double quotes, each one doubled, when it holds a comma, a double
// quote, a line break or blanks at either end; else as it is. LubeLogger reads its CSV with
// CsvHelper, which takes quoted fields over several lines.
void appendField(QByteArray& row, QByteArrayView text) {
    bool quoted = !text.isEmpty() && (text.front() == ' ' || text.front() == '\t' ||
                                      text.back() == ' ' || text.back() == '\t');
    for (const char c : text)
        quoted = quoted || c == ',' || c == '"' || c == '\r' || c == '\n';
    if (!quoted) {
        row += text;
        return;
    }
    row += '"';
    for (const char c : text) {
        if (c == '"')
            row += '"';
        row += c;
    }
    row += '"';
}

void appendRow(QByteArray& out, std::initializer_list<QByteArrayView> fields) {
    bool first = true;
    for (const QByteArrayView field : fields) {
        if (!first)
            out += ',';
        first = false;
        appendField(out, field);
    }
    out += "\r\n";
}

// An amount as a number with a full stop and at most six decimals, trailing zeros left out.
QByteArray amountText(double value) {
    QByteArray text = QByteArray::number(value, 'f', 6);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

// The cost of a fill: gallons times the price, exact in double precision (the product of two
// singles fits a double), written with the fewest decimals, two at least, that give back the
// same price per gallon when divided by the gallons as an import of the file does.
QByteArray fuelCostText(float gallons, float price) {
    const double cost = double(gallons) * double(price);
    for (int decimals = 2; decimals <= 9; ++decimals) {
        const QByteArray text = QByteArray::number(cost, 'f', decimals);
        if (static_cast<float>(text.toDouble() / gallons) == price)
            return text;
    }
    char text[32];
    return QByteArray(text, std::to_chars(text, text + sizeof text, cost).ptr - text);
}

// Everything an entry costs but its fuel, each amount as its shortest text reads: oil (quarts
// times the price of one), the filters, lube, fluid, coolant, the repairs and other costs.
double serviceCost(const ServiceRecord& entry) {
    double cost = entry.Quarts * shortestValue(entry.PricePerQuart);
    for (const float amount :
         {entry.OilFilter, entry.FuelFilter, entry.AirFilter, entry.Lube, entry.Fluid,
          entry.Coolant, entry.Warranty, entry.NonWarranty, entry.Other})
        cost += shortestValue(amount);
    return cost;
}

bool hasServiceCost(const ServiceRecord& entry) {
    if (entry.Quarts != 0 && entry.PricePerQuart != 0)
        return true;
    for (const float amount :
         {entry.OilFilter, entry.FuelFilter, entry.AirFilter, entry.Lube, entry.Fluid,
          entry.Coolant, entry.Warranty, entry.NonWarranty, entry.Other})
        if (amount != 0)
            return true;
    return false;
}

bool allFinite(const ServiceRecord& entry) {
    for (const float number :
         {entry.Gallons, entry.PricePerGallon, entry.PricePerQuart, entry.OilFilter,
          entry.FuelFilter, entry.AirFilter, entry.Lube, entry.Fluid, entry.Coolant, entry.Warranty,
          entry.NonWarranty, entry.Odometer, entry.Other})
        if (!std::isfinite(number))
            return false;
    return true;
}

// LubeLogger splits its Tags cell at each blank (ImportController.cs: Tags.Split(" ")), so the
// tags go joined by one blank, and a blank inside a tag becomes '_' to keep it one tag.
QByteArray lubeLoggerTags(const QStringList& tags) {
    QStringList words;
    for (QString tag : tags)
        words << tag.replace(u' ', u'_').replace(u'\t', u'_');
    return words.join(u' ').toUtf8();
}

// The note of a fill: the entry's whole note where it has one, else its Dealer, where the
// trackers' imports take a note from (Vantrel's import of their files too).
QByteArray fuelNote(const ServiceRecord& entry, const EntryExtras* extras) {
    return extras != nullptr && !extras->note.trimmed().isEmpty() ? extras->note.toUtf8()
                                                                  : entry.Dealer.toUtf8();
}

// The rows of one file for one dated entry whose numbers are finite.
struct RowWriter {
    PeerFile file;
    QByteArray vehicle; // Fuelly's car_name
    PeerExportStatus& status;

    void write(QByteArray& out, const ServiceRecord& entry, const QByteArray& date,
               const EntryExtras* extras) {
        const bool fuel = entry.Gallons > 0;
        const FillMark fill = extras != nullptr ? extras->fill : FillMark::Full;
        const QStringList noTags;
        const QStringList& tags = extras != nullptr ? extras->tags : noTags;
        switch (file) {
        case PeerFile::LubeLoggerFuel:
            // The importer takes no row whose fuel is zero (ImportController.cs: "Gallons > 0");
            // IsFillToFull is true for "1", "true" or "full", MissedFuelUp for "1" or "true",
            // without regard to case; .NET writes the booleans True and False.
            if (!fuel)
                return;
            appendRow(out, {date, shortestText(entry.Odometer), shortestText(entry.Gallons),
                            fuelCostText(entry.Gallons, entry.PricePerGallon), "",
                            fill == FillMark::Partial ? "False" : "True",
                            fill == FillMark::Missed ? "True" : "False", fuelNote(entry, extras),
                            lubeLoggerTags(tags)});
            break;
        case PeerFile::LubeLoggerService:
            if (fuel && !hasServiceCost(entry))
                return;
            appendRow(out, {date, entry.Dealer.toUtf8(), amountText(serviceCost(entry)),
                            extras != nullptr ? extras->note.toUtf8() : QByteArray(),
                            shortestText(entry.Odometer), lubeLoggerTags(tags)});
            break;
        case PeerFile::Fuelly:
            if (!fuel) {
                ++status.withoutFuel;
                return;
            }
            // Fuelly's tags are separated by commas; its marks are 1 and 0.
            appendRow(out, {vehicle, "", "", shortestText(entry.Odometer), "",
                            shortestText(entry.Gallons), shortestText(entry.PricePerGallon), "",
                            date, "", tags.join(u',').toUtf8(), fuelNote(entry, extras),
                            fill == FillMark::Missed ? "1" : "0",
                            fill == FillMark::Partial ? "1" : "0", "", "", entry.Brand.toUtf8()});
            break;
        }
        ++status.records;
    }
};

QByteArrayView headerOf(PeerFile file) {
    switch (file) {
    case PeerFile::LubeLoggerFuel:
        return LubeLoggerFuelHeader;
    case PeerFile::LubeLoggerService:
        return LubeLoggerServiceHeader;
    case PeerFile::Fuelly:
        break;
    }
    return FuellyHeader;
}

} // namespace

std::optional<PeerFormat> peerFormatNamed(const QString& name) {
    if (name.compare(QStringLiteral("lubelogger"), Qt::CaseInsensitive) == 0)
        return PeerFormat::LubeLogger;
    if (name.compare(QStringLiteral("fuelly"), Qt::CaseInsensitive) == 0)
        return PeerFormat::Fuelly;
    return std::nullopt;
}

QString lubeLoggerFileName(const QString& vehicleName, PeerFile file) {
    return vehicleName + (file == PeerFile::LubeLoggerService ? QStringLiteral("-service.csv")
                                                              : QStringLiteral("-fuel.csv"));
}

PeerExportStatus exportPeerFile(const QString& vehicleName, PeerFile file, QIODevice& out) {
    PeerExportStatus status;
    const QString logName = resolveName(serviceFileName(vehicleName));
    PlacedExtras placed = readPlacedExtras(QDir::currentPath(), vehicleName, logName);
    if (!placed.status.ok())
        status.extrasWarning =
            placed.status.error + QStringLiteral(". The entries were exported without their "
                                                 "fill marks, notes and tags.");
    const ExtrasByEntry extras(placed.status.ok() ? std::move(placed.entries)
                                                  : std::vector<EntryExtras>());
    const auto put = [&out](QByteArrayView bytes) {
        if (out.write(bytes.data(), bytes.size()) != bytes.size())
            return FileStatus{
                QStringLiteral("Cannot write %1: %2").arg(outputName(out), out.errorString())};
        return FileStatus{};
    };
    if (FileStatus written = put(headerOf(file)); !written.ok()) {
        static_cast<FileStatus&>(status) = written;
        return status;
    }
    RowWriter rows{file, vehicleName.toUpper().toUtf8(), status};
    qint64 number = 0;
    const qint64 count = countRecords(files::length(logName), ServiceRecordLength);
    const FileStatus read =
        forEachLogBlock(logName, count, BlockEntries, [&](QByteArrayView block) {
            QByteArray text;
            for (qsizetype at = 0; at < block.size(); at += ServiceRecordLength) {
                ++number;
                const ServiceRecord entry = decodeService(block.sliced(at, ServiceRecordLength));
                const std::optional<QDate> date = serviceDateOf(entry.Date);
                if (!date || !allFinite(entry)) {
                    status.leftOut.push_back(number);
                    continue;
                }
                rows.write(text, entry, date->toString(Qt::ISODate).toLatin1(),
                           extras.find(number));
            }
            return put(text);
        });
    static_cast<FileStatus&>(status) = read;
    return status;
}

QString peerRowsText(PeerFile file, qint64 rows) {
    const char* what = file == PeerFile::LubeLoggerService ? "service record"
                       : file == PeerFile::Fuelly          ? "fuel-up"
                                                           : "fuel record";
    return QStringLiteral("%1 %2%3").arg(rows).arg(QLatin1String(what),
                                                   rows == 1 ? QString() : QStringLiteral("s"));
}

QStringList peerNotices(const PeerExportStatus& status) {
    QStringList notices;
    if (const QString leftOut = leftOutText(status); !leftOut.isEmpty())
        notices << leftOut;
    if (status.withoutFuel > 0)
        notices << QStringLiteral("%1 without fuel left out: a Fuelly file holds fuel-ups only.")
                       .arg(status.withoutFuel == 1
                                ? QStringLiteral("1 entry")
                                : QStringLiteral("%1 entries").arg(status.withoutFuel));
    if (!status.extrasWarning.isEmpty())
        notices << status.extrasWarning;
    return notices;
}

QString leftOutText(const PeerExportStatus& status) {
    if (status.leftOut.empty())
        return {};
    // A damaged log may have many: the first are named and the rest counted.
    constexpr std::size_t Named = 20;
    QStringList numbers;
    for (std::size_t i = 0; i < std::min(status.leftOut.size(), Named); ++i)
        numbers << QString::number(status.leftOut[i]);
    QString list = numbers.join(QStringLiteral(", "));
    if (status.leftOut.size() > Named)
        list += QStringLiteral(" and %1 more").arg(status.leftOut.size() - Named);
    return QStringLiteral("%1 left out, without a date the calendar has or with a number that is "
                          "not finite: %2.")
        .arg(status.leftOut.size() == 1 ? QStringLiteral("Entry") : QStringLiteral("Entries"),
             list);
}

} // namespace vantrel
