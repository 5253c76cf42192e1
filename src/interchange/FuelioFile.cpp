/*
 * Turns the rows of a sectioned CSV backup from another fuel tracker into entries, one row at a
 * time. fuelioRows wraps a single FuelioReader in a callable. Each header row makes the reader
 * look up that section's columns, and each data row goes to the reader for its section. The
 * vehicle row sets the units and date form used for later fill-up and cost rows, and the category
 * rows fill the names that later costs are tagged with, so those rows are read only when the
 * sections come in that order. Errors and warnings go to the TrackerOutput's result.
 */
#include "interchange/TrackerFiles.h"

#include "records/ServiceRecord.h"

#include <QHash>

#include <memory>

namespace vantrel {

namespace {

using namespace serviceField;

// Fuelio's CSV backup: the section "Vehicle" gives the units (DistUnit 0 kilometres, 1 miles;
// FuelUnit 0 litres, 1 US gallons, 2 imperial gallons) and the form of the dates
// (ImportCSVDateFormat), "Log" the fill-ups, "CostCategories" the names of the kinds of cost
// and "Costs" the costs, each of a kind. Numbers are written with a decimal point.
class FuelioReader {
  public:
    // The reader keeps a reference to output, so the output must outlive both the reader and the
    // callable made from it.
    explicit FuelioReader(TrackerOutput& output) : output_(output) {}

    // Handles one row of any section and returns true for every row, header or not. Rows of
    // sections other than the four named are passed over.
    bool take(const SectionRow& in) {
        // A header row resets the column places before any data row of its section is read.
        if (in.header) {
            header_ = headerNames(in.row);
            placeColumns(in.section);
            return true;
        }
        // Section names are compared exactly, case included, here and in placeColumns.
        if (in.section == QLatin1String("Vehicle"))
            readVehicle(in.row);
        else if (in.section == QLatin1String("Log"))
            readFillUp(in.row);
        else if (in.section == QLatin1String("CostCategories"))
            readCategory(in.row);
        else if (in.section == QLatin1String("Costs"))
            readCost(in.row);
        return true;
    }

  private:
    // Clears the column places listed below to -1, then places this section's columns by name. A
    // column missing from the header stays at -1, and the readers test for that before using it.
    // The date, odometer and notes places are shared by the Log and Costs sections, so each header
    // points them into its own section.
    void placeColumns(const QString& section) {
        for (qsizetype* column : {&distUnit_, &fuelUnit_, &dateFormat_, &date_, &odometer_, &fuel_,
                                  &full_, &price_, &city_, &notes_, &missed_, &volumePrice_,
                                  &categoryId_, &categoryName_, &title_, &costType_, &cost_})
            *column = -1;
        const auto column = [this](std::initializer_list<const char*> names) {
            return columnNamed(header_, names);
        };
        if (section == QLatin1String("Vehicle")) {
            distUnit_ = column({"DistUnit"});
            fuelUnit_ = column({"FuelUnit"});
            dateFormat_ = column({"ImportCSVDateFormat"});
        } else if (section == QLatin1String("Log")) {
            date_ = column({"Data"});
            odometer_ = column({"Odo"});
            fuel_ = column({"Fuel"});
            full_ = column({"Full"});
            price_ = column({"Price"});
            city_ = column({"City"});
            notes_ = column({"Notes"});
            missed_ = column({"Missed"});
            volumePrice_ = column({"VolumePrice"});
            // Passes the places found, along with the header and output_.ignored, to addUnused, so
            // the Log columns that are not read can be noted.
            addUnused(
                output_.ignored, header_,
                {date_, odometer_, fuel_, full_, price_, city_, notes_, missed_, volumePrice_});
        } else if (section == QLatin1String("CostCategories")) {
            categoryId_ = column({"CostTypeID"});
            categoryName_ = column({"Name"});
        } else if (section == QLatin1String("Costs")) {
            title_ = column({"CostTitle"});
            date_ = column({"Date"});
            odometer_ = column({"Odo"});
            costType_ = column({"CostTypeID"});
            notes_ = column({"Notes"});
            cost_ = column({"Cost"});
            template_ = column({"isTemplate"});
            income_ = column({"isIncome"});
            addUnused(output_.ignored, header_,
                      {title_, date_, odometer_, costType_, notes_, cost_, template_, income_});
        }
    }

    // A file-wide error at the header of the section the row is in.
    void fileError(const CsvRow& row, const QString& reason) {
        // The message reads file:line: reason, where the line is the one on which the row begins.
        output_.result.error(
            QStringLiteral("%1:%2: %3").arg(output_.fileName).arg(row.firstLine).arg(reason));
    }

    void readVehicle(const CsvRow& row) {
        // Built before the field count is checked, so that a bad unit cell can be reported against
        // its own column.
        TrackerEntry cells(output_, header_, row, units_);
        // A row of the wrong width is refused whole, and the units stay as they were.
        if (row.fields.size() != std::size_t(header_.size()))
            return fileError(row, QStringLiteral("the row has %1 fields where the header has %2")
                                      .arg(row.fields.size())
                                      .arg(header_.size()));
        // Without both unit columns the vehicle is not marked as read, so unitsKnown refuses the
        // fill-ups and costs that follow.
        if (distUnit_ < 0 || fuelUnit_ < 0) {
            fileError(row, QStringLiteral("the vehicle gives no DistUnit or FuelUnit"));
            return;
        }
        const QByteArrayView distance = row.fields[distUnit_].trimmed();
        const QByteArrayView fuel = row.fields[fuelUnit_].trimmed();
        // A unit cell that is not one of the listed codes is reported, and that unit keeps its
        // earlier value.
        if (distance == "0" || distance == "1")
            units_.distance = distance == "0" ? Distance::Kilometres : Distance::Miles;
        else
            cells.error(distUnit_, QStringLiteral("not 0 (kilometres) or 1 (miles)"));
        if (fuel == "0" || fuel == "1" || fuel == "2")
            units_.volume = fuel == "0"   ? Volume::Litres
                            : fuel == "1" ? Volume::UsGallons
                                          : Volume::ImperialGallons;
        else
            cells.error(fuelUnit_,
                        QStringLiteral("not 0 (litres), 1 (US gallons) or 2 (imperial gallons)"));
        // A file with no ImportCSVDateFormat column is read as year-month-day, and so is an empty
        // cell. Only the two forms below are understood.
        const QByteArrayView format =
            dateFormat_ >= 0 ? row.fields[dateFormat_].trimmed() : QByteArrayView("yyyy-MM-dd");
        if (format == "yyyy-MM-dd" || format.isEmpty())
            dateForm_ = DateForm::YearMonthDay;
        else if (format == "dd.MM.yyyy")
            dateForm_ = DateForm::DayMonthYear;
        else
            cells.error(dateFormat_, QStringLiteral("not a date form that is read (yyyy-MM-dd "
                                                    "or dd.MM.yyyy)"));
        // Each vehicle row that gets this far replaces the units and date form for the rows after
        // it.
        haveVehicle_ = true;
        noteUnits(output_, units_, true);
    }

    // Whether the units are known; the first row read without them says so.
    bool unitsKnown(const CsvRow& row) {
        // The error is given at most once per reader, on the first fill-up or cost row met before
        // any vehicle. Every such row is still refused.
        if (!haveVehicle_ && !toldNoVehicle_) {
            toldNoVehicle_ = true;
            fileError(row, QStringLiteral("no vehicle before this row gives the units"));
        }
        return haveVehicle_;
    }

    // Reports the first missing column by the name paired with it. This happens again for each row
    // of the section, because nothing records that it was already reported.
    bool hasColumns(const CsvRow& row,
                    std::initializer_list<std::pair<qsizetype, const char*>> needed) {
        for (const auto& [column, name] : needed) {
            if (column < 0) {
                fileError(row,
                          QStringLiteral("the section has no column %1").arg(QLatin1String(name)));
                return false;
            }
        }
        return true;
    }

    void readFillUp(const CsvRow& row) {
        // Date, odometer and fuel are required here. The price, city, notes, full, missed and
        // volume-price places are passed on as they were placed.
        if (!unitsKnown(row) ||
            !hasColumns(row, {{date_, "Data"}, {odometer_, "Odo"}, {fuel_, "Fuel"}}))
            return;
        TrackerEntry entry(output_, header_, row, units_);
        if (!entry.fits())
            return;
        entry.date(date_, dateForm_);
        entry.odometer(odometer_);
        entry.gallons(fuel_);
        entry.fuelCost(price_, volumePrice_);
        entry.text(city_, DealerAt, DealerWidth);
        entry.note(notes_);
        // Full "0" marks a partial fill-up and Missed "1" a missed one. Any other text, or a
        // missing column, adds no mark. Missed wins: Full 0 with Missed 1 gives FillMark::Missed.
        const bool partial = full_ >= 0 && row.fields[full_].trimmed() == "0";
        const bool missed = missed_ >= 0 && row.fields[missed_].trimmed() == "1";
        entry.mark(missed ? FillMark::Missed : partial ? FillMark::Partial : FillMark::Full);
        entry.finish();
    }

    // A category is kept only when both columns exist and the width matches; any other row is
    // passed over without a message. A repeated id replaces the earlier name, as QHash::insert
    // does.
    void readCategory(const CsvRow& row) {
        if (categoryId_ >= 0 && categoryName_ >= 0 &&
            row.fields.size() == std::size_t(header_.size()))
            categories_.insert(row.fields[categoryId_].trimmed().toByteArray(),
                               QString::fromUtf8(row.fields[categoryName_]).trimmed());
    }

    // A cost needs the Date and Cost columns. The title, odometer, notes and kind are used as
    // placed.
    void readCost(const CsvRow& row) {
        if (!unitsKnown(row) || !hasColumns(row, {{date_, "Date"}, {cost_, "Cost"}}))
            return;
        TrackerEntry entry(output_, header_, row, units_);
        if (!entry.fits())
            return;
        // A template is a cost ready to be copied, not one that was paid; an income is money
        // received. Neither is an expense of the vehicle.
        for (const auto& [column, what] :
             {std::pair{template_, "a template of a cost"}, std::pair{income_, "an income"}}) {
            // The flag counts when the cell is "1" after trimming. The row is then warned about
            // and left out before any of its cells are read.
            if (column >= 0 && row.fields[column].trimmed() == "1")
                return output_.result.warning(
                    QStringLiteral("%1:%2: row skipped: it is %3, not a cost")
                        .arg(output_.fileName)
                        .arg(row.firstLine)
                        .arg(QLatin1String(what)));
        }
        entry.date(date_, dateForm_);
        entry.odometer(odometer_);
        entry.money(cost_, NonWarrantyAt);
        entry.text(title_, DealerAt, DealerWidth);
        entry.note(notes_);
        // A kind whose id matched no category read earlier, for example when Costs comes before
        // CostCategories, gets the empty string from QHash::value.
        if (costType_ >= 0)
            entry.tag(categories_.value(row.fields[costType_].trimmed().toByteArray()));
        entry.finish();
    }

    TrackerOutput& output_;
    QStringList header_;
    FileUnits units_;
    // Year-month-day until a vehicle row says otherwise.
    DateForm dateForm_ = DateForm::YearMonthDay;
    // Set by a vehicle row of the right width that has both unit columns. It is never cleared.
    bool haveVehicle_ = false;
    bool toldNoVehicle_ = false;
    // Maps a category id, as trimmed bytes, to its name. CostCategories rows fill it and Costs
    // rows read it.
    QHash<QByteArray, QString> categories_;
    // Column places in header_. Each is -1 when the current section's header lacks that column or
    // the section does not use it.
    qsizetype distUnit_ = -1, fuelUnit_ = -1, dateFormat_ = -1;
    qsizetype date_ = -1, odometer_ = -1, fuel_ = -1, full_ = -1, price_ = -1, city_ = -1,
              notes_ = -1, missed_ = -1, volumePrice_ = -1;
    qsizetype categoryId_ = -1, categoryName_ = -1;
    qsizetype title_ = -1, costType_ = -1, cost_ = -1, template_ = -1, income_ = -1;
};

} // namespace

// The reader is held by a shared_ptr, so the returned function can be copied and every copy feeds
// the same reader and its state.
std::function<bool(const SectionRow&)> fuelioRows(TrackerOutput& output) {
    return [reader = std::make_shared<FuelioReader>(output)](const SectionRow& row) {
        return reader->take(row);
    };
}

} // namespace vantrel
