#include "interchange/TrackerFiles.h"

#include "records/ServiceRecord.h"

#include <memory>

namespace vantrel {

namespace {

using namespace serviceField;

// Drivvo's export: the sections "Refuelling", "Service" and "Expense", their column names in the
// language of the phone, so that the columns are known by their places: in each, the odometer
// first and the date second; a refuelling's price per volume fourth, its total cost fifth, its
// volume sixth and whether the tank was filled seventh (a yes or a no in that language); a
// service's or an expense's cost third and its kind fourth. The units are in the names of the
// odometer's column ("Odometer (km)") and of the price's ("Price / L"); the note's column is
// known by its English name. Dates are written YYYY-MM-DD, with a time after them, and numbers
// with a decimal point.
class DrivvoReader {
  public:
    explicit DrivvoReader(TrackerOutput& output) : output_(output) {}

    bool take(const SectionRow& in) {
        if (in.header) {
            header_ = headerNames(in.row);
            placeColumns(in);
            return true;
        }
        if (!known_)
            return true;
        TrackerEntry entry(output_, header_, in.row, units_);
        if (!entry.fits())
            return true;
        entry.date(1, DateForm::YearMonthDay);
        entry.odometer(0);
        if (in.section == QLatin1String("Refuelling")) {
            entry.gallons(5);
            entry.fuelCost(4, 3);
            readFull(entry, in.row.fields[6]);
        } else {
            entry.money(2, in.section == QLatin1String("Service") ? NonWarrantyAt : OtherAt);
            entry.text(3, DealerAt, DealerWidth);
        }
        entry.note(note_);
        entry.finish();
        return true;
    }

  private:
    void placeColumns(const SectionRow& in) {
        const bool refuelling = in.section == QLatin1String("Refuelling");
        known_ = refuelling || in.section == QLatin1String("Service") ||
                 in.section == QLatin1String("Expense");
        if (!known_)
            return;
        const qsizetype needed = refuelling ? 7 : 4;
        if (header_.size() < needed) {
            known_ = false;
            output_.result.error(QStringLiteral("%1:%2: the %3 header has %4 columns, fewer than "
                                                "the %5 read")
                                     .arg(output_.fileName)
                                     .arg(in.row.firstLine)
                                     .arg(in.section)
                                     .arg(header_.size())
                                     .arg(needed));
            return;
        }
        note_ = columnNamed(header_, {"Notes", "Note"});
        const QString odometer = header_[0].toLower();
        units_.distance =
            odometer.contains(QLatin1String("(mi)")) ? Distance::Miles : Distance::Kilometres;
        bool saysUnits =
            odometer.contains(QLatin1String("(km)")) || odometer.contains(QLatin1String("(mi)"));
        if (refuelling) {
            QString price = header_[3].toLower();
            price.remove(u' ');
            units_.volume =
                price.endsWith(QLatin1String("/gal")) ? Volume::UsGallons : Volume::Litres;
            saysUnits = saysUnits && (price.endsWith(QLatin1String("/l")) ||
                                      price.endsWith(QLatin1String("/gal")));
            addUnused(output_.ignored, header_, {0, 1, 3, 4, 5, 6, note_});
        } else {
            addUnused(output_.ignored, header_, {0, 1, 2, 3, note_});
        }
        if (saysUnits) {
            noteUnits(output_, units_, refuelling);
        } else {
            known_ = false;
            output_.result.error(QStringLiteral("%1:%2: the %3 header does not say the units "
                                                "(\"Odometer (km)\" or \"(mi)\", \"Price / L\" "
                                                "or \"/ gal\")")
                                     .arg(output_.fileName)
                                     .arg(in.row.firstLine)
                                     .arg(in.section));
        }
    }

    // The tank filled or not, in the languages of Drivvo's exports.
    static void readFull(TrackerEntry& entry, QByteArrayView cell) {
        static const QStringList yes = {QStringLiteral("yes"), QStringLiteral("sim"),
                                        QStringLiteral("si"),  QStringLiteral("sí"),
                                        QStringLiteral("ja"),  QStringLiteral("tak"),
                                        QStringLiteral("oui")};
        static const QStringList no = {QStringLiteral("no"),  QStringLiteral("não"),
                                       QStringLiteral("nao"), QStringLiteral("nein"),
                                       QStringLiteral("nej"), QStringLiteral("nie"),
                                       QStringLiteral("non")};
        const QString word = QString::fromUtf8(cell).trimmed().toLower();
        if (word.isEmpty() || yes.contains(word))
            entry.mark(FillMark::Full);
        else if (no.contains(word))
            entry.mark(FillMark::Partial);
        else
            entry.error(6, QStringLiteral("not a yes or a no"));
    }

    TrackerOutput& output_;
    QStringList header_;
    FileUnits units_;
    bool known_ = false;
    qsizetype note_ = -1;
};

} // namespace

std::function<bool(const SectionRow&)> drivvoRows(TrackerOutput& output) {
    return [reader = std::make_shared<DrivvoReader>(output)](const SectionRow& row) {
        return reader->take(row);
    };
}

} // namespace vantrel
