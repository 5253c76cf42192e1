#include "interchange/TrackerFiles.h"

#include "records/ServiceRecord.h"

#include <algorithm>
#include <memory>

namespace vantrel {

namespace {

using namespace serviceField;

// Spritmonitor's fuelings: fields separated by semicolons, dates DD.MM.YYYY, numbers with a
// decimal comma and no digit groups, distances in kilometres and quantities in litres. The
// column Type is 0 for a fueling whose consumption cannot be told (one before it was not
// entered), 1 for a full tank, 2 for a partial one and 3 for the first.
class SpritmonitorReader {
  public:
    explicit SpritmonitorReader(TrackerOutput& output) : output_(output) {
        units_.distance = Distance::Kilometres;
        units_.volume = Volume::Litres;
        units_.decimal = TrackerDecimal::PointOrComma;
    }

    bool take(const SectionRow& in) {
        if (in.header) {
            header_ = headerNames(in.row);
            date_ = columnNamed(header_, {"Date"});
            odometer_ = columnNamed(header_, {"Odometer"});
            quantity_ = columnNamed(header_, {"Quantity"});
            total_ = columnNamed(header_, {"Total price"});
            type_ = columnNamed(header_, {"Type"});
            note_ = columnNamed(header_, {"Note"});
            company_ = columnNamed(header_, {"Company"});
            addUnused(output_.ignored, header_,
                      {date_, odometer_, quantity_, total_, type_, note_, company_});
            noteUnits(output_, units_, true);
            return true;
        }
        if (std::all_of(in.row.fields.begin(), in.row.fields.end(),
                        [](QByteArrayView field) { return field.trimmed().isEmpty(); }))
            return true;
        TrackerEntry entry(output_, header_, in.row, units_);
        if (!entry.fits())
            return true;
        entry.date(date_, DateForm::DayMonthYear);
        entry.odometer(odometer_);
        entry.gallons(quantity_);
        entry.fuelCost(total_, -1);
        entry.text(company_, DealerAt, DealerWidth);
        entry.note(note_);
        const QByteArrayView type = type_ >= 0 ? in.row.fields[type_].trimmed() : "1";
        if (type == "0")
            entry.mark(FillMark::Missed);
        else if (type == "2")
            entry.mark(FillMark::Partial);
        else if (type != "1" && type != "3")
            entry.error(type_, QStringLiteral("not 0, 1, 2 or 3"));
        entry.finish();
        return true;
    }

  private:
    TrackerOutput& output_;
    QStringList header_;
    FileUnits units_;
    qsizetype date_ = -1, odometer_ = -1, quantity_ = -1, total_ = -1, type_ = -1, note_ = -1,
              company_ = -1;
};

} // namespace

std::function<bool(const SectionRow&)> spritmonitorRows(TrackerOutput& output) {
    return [reader = std::make_shared<SpritmonitorReader>(output)](const SectionRow& row) {
        return reader->take(row);
    };
}

} // namespace vantrel
