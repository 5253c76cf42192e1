/*
 * Turns a service record's bytes and its extras into the texts the history shows: cell texts by
 * column, money, quantities and fill marks, and the period, totals and delete question built from
 * ShownTotals or a record. Stored texts are decoded from the code page and trimmed of their
 * padding blanks.
 */
#include "history/HistoryText.h"

#include "history/EntryKinds.h"
#include "history/HistoryLog.h"
#include "records/Cp1252.h"
#include "records/EntryBytes.h"
#include "records/NumberText.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <numeric>

namespace vantrel {

namespace {

using namespace serviceField;

QString storedText(const char* record, int at, int width) {
    return fromCp1252(QByteArrayView(record + at, width)).trimmed();
}

QString entryMoney(const char* record) {
    return u'$' + formatSingle(entryCost(record), u"##0.00");
}

// A zero gallons or quarts amount is left out, so an entry with neither gives the empty text.
QString quantitiesText(const char* record) {
    QStringList parts;
    if (const float gallons = entry::single(record, GallonsAt); gallons != 0)
        parts << generalNumber(gallons) + QStringLiteral(" gal");
    if (const qint16 quarts = entry::quarts(record); quarts != 0)
        parts << QString::number(quarts) + QStringLiteral(" qt");
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString fillMarkName(FillMark mark) {
    switch (mark) {
    case FillMark::Partial:
        return QStringLiteral("Partial");
    case FillMark::Missed:
        return QStringLiteral("Missed");
    case FillMark::Full:
        break;
    }
    // Full is also the text for any value the switch does not name.
    return QStringLiteral("Full");
}

int kindRank(quint8 kinds) {
    // All 64 sets of the six low kind bits are sorted once by their text; a set's rank is its
    // place in that order, with equal texts kept in numeric order. Higher bits are masked off.
    static const std::array<int, 64> ranks = [] {
        std::array<int, 64> order{};
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [](int a, int b) {
            return entryKindsText(quint8(a)) < entryKindsText(quint8(b));
        });
        std::array<int, 64> rankOf{};
        for (int i = 0; i < 64; ++i)
            rankOf[std::size_t(order[std::size_t(i)])] = i;
        return rankOf;
    }();
    return ranks[kinds & 63];
}

QString historyMoney(double amount) {
    // Formats a double through formatPattern, while entryMoney formats the record's float through
    // formatSingle.
    return u'$' + formatPattern(amount, u"##0.00");
}

QString historyCellText(const char* record, const EntryExtras* extras, qint64 entry, int column) {
    switch (column) {
    case ColEntry:
        return QString::number(entry);
    case ColDate:
        // The date as its bytes hold it, not parsed.
        return storedText(record, DateAt, DateWidth);
    case ColDealer:
        return storedText(record, DealerAt, DealerWidth);
    case ColBrand:
        return storedText(record, BrandAt, BrandWidth);
    case ColOdometer:
        return generalNumber(entry::single(record, OdometerAt));
    case ColKind:
        return entryKindsText(entryKinds(record));
    case ColQuantities:
        return quantitiesText(record);
    case ColCost:
        return entryMoney(record);
    case ColFill: {
        // An entry without extras counts as Full; Full shows only on entries with the fuel kind
        // bit, while Partial or Missed shows on any entry.
        const FillMark mark = extras ? extras->fill : FillMark::Full;
        if (mark == FillMark::Full && !(entryKinds(record) & KindFuel))
            return {};
        return fillMarkName(mark);
    }
    case ColNote:
        // Only the note's first line; the CSV export writes the whole note.
        return extras ? extras->note.section(u'\n', 0, 0) : QString();
    case ColTags:
        return extras ? extras->tags.join(QStringLiteral("; ")) : QString();
    case ColReceipts: {
        if (!extras)
            return {};
        QStringList names;
        for (const Attachment& attachment : extras->attachments)
            names << attachment.name;
        return names.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

QString historyPeriodText(const ShownTotals& totals) {
    if (totals.entries == 0)
        return QStringLiteral("No entries");
    const auto undated = [&] {
        return totals.undated == 1 ? QStringLiteral("1 undated entry")
                                   : QStringLiteral("%1 undated entries").arg(totals.undated);
    };
    // No dated entry leaves first null, so only the undated count is written, as in "3 undated
    // entries".
    if (totals.first.isNull())
        return undated();
    const QString format = QStringLiteral("MM/dd/yyyy");
    // One date when first and last are the same day, else a range.
    QString period = totals.first == totals.last
                         ? totals.first.toString(format)
                         : QStringLiteral("%1 to %2")
                               .arg(totals.first.toString(format), totals.last.toString(format));
    if (totals.undated > 0)
        period += QStringLiteral(" and ") + undated();
    return period;
}

QString historyTotalsText(const ShownTotals& totals) {
    // The count and the cost always appear, even at zero; gallons get one decimal, and zero
    // amounts are left out.
    QStringList parts{totals.entries == 1 ? QStringLiteral("1 entry")
                                          : QStringLiteral("%1 entries").arg(totals.entries),
                      historyMoney(totals.cost)};
    if (totals.gallons != 0)
        parts << formatPattern(totals.gallons, u"##0.0") + QStringLiteral(" gal");
    if (totals.quarts != 0)
        parts << QString::number(totals.quarts) + QStringLiteral(" qt");
    return parts.join(QStringLiteral(", "));
}

QString deleteQuestion(qint64 entry, qint64 count, const char* record) {
    QStringList parts{QStringLiteral("Delete entry %1 of %2").arg(entry).arg(count)};
    // Date and dealer as stored, each left out when blank after trimming; the cost always ends the
    // question.
    for (const QString& text :
         {storedText(record, DateAt, DateWidth), storedText(record, DealerAt, DealerWidth)}) {
        if (!text.isEmpty())
            parts << text;
    }
    parts << entryMoney(record);
    return parts.join(QStringLiteral(", ")) + u'?';
}

} // namespace vantrel
