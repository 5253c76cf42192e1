/*
 * Prints a vehicle's expense summary, either for the whole log or for one calendar year with
 * --year. The output is a page of captioned figures followed by its three closing lines, or, with
 * --json, the summary's JSON with the vehicle, caption and closing lines added.
 */
#include "cli/Context.h"
#include "cli/Folder.h"

#include "interchange/LogExport.h"
#include "summary/SummaryPage.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace vantrel::cli {

namespace {

void writePage(QTextStream& out, const SummaryPageText& page) {
    qsizetype captionWidth = 0;
    qsizetype valueWidth = 0;
    // Widths come only from rows with a value; a row without one is a heading, printed as it
    // stands.
    for (const SummaryPageText::Row& row : page.rows) {
        if (row.value) {
            captionWidth = std::max(captionWidth, row.caption.trimmed().size());
            valueWidth = std::max(valueWidth, row.value->size());
        }
    }
    out << page.caption << '\n';
    for (const SummaryPageText::Row& row : page.rows) {
        if (!row.value) {
            out << row.caption << '\n';
            continue;
        }
        // Captions pad to the widest plus two and values are right-aligned: with widths 8 and 6, a
        // row is two blanks, 10 columns of caption and 6 of value.
        const QString line = QStringLiteral("  ") +
                             row.caption.trimmed().leftJustified(captionWidth + 2) +
                             row.value->rightJustified(valueWidth);
        // A missing figure leaves its row without a value, and the line without trailing blanks.
        out << (row.value->isEmpty() ? QStringLiteral("  ") + row.caption.trimmed() : line) << '\n';
    }
}

} // namespace

int summaryCommand(const Context& context) {
    const QString& asked = context.invocation.arguments.at(0);
    const FolderNames names;
    const auto name = context.vehicleNamed(names, asked);
    if (!name)
        return ExitFailure;
    const std::optional<int> year = context.invocation.year;
    const ExpenseSummary summary =
        year ? summarizeVehicle(*name, DateRange{QDate(*year, 1, 1), QDate(*year, 12, 31)})
             : summarizeVehicle(*name);
    // A failed summary writes its error and prints nothing.
    if (!summary.status.ok())
        return context.fail(summary.status.error, ExitFailure);
    const SummaryPageText page =
        year ? yearSummaryPageText(summary, *name, *year) : summaryPageText(summary, *name);
    if (context.invocation.json) {
        QJsonObject json = summaryJson(summary);
        json.insert(QStringLiteral("vehicle"), *name);
        // For a year, two entries of the summary's texts take the year page's second and third
        // closing lines.
        if (year) {
            json.insert(QStringLiteral("year"), *year);
            QJsonObject texts = json.value(QStringLiteral("texts")).toObject();
            texts.insert(QStringLiteral("Label11"), page.closing[1]);
            texts.insert(QStringLiteral("Label18"), page.closing[2]);
            json.insert(QStringLiteral("texts"), texts);
        }
        json.insert(QStringLiteral("caption"), page.caption);
        json.insert(QStringLiteral("closing"),
                    QJsonArray{page.closing[0], page.closing[1], page.closing[2]});
        context.out << QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented));
        return ExitOk;
    }
    writePage(context.out, page);
    for (const QString& line : page.closing)
        context.out << line << '\n';
    return ExitOk;
}

} // namespace vantrel::cli
