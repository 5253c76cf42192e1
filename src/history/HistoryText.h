#pragma once

#include "extras/EntryExtras.h"
#include "records/FillMark.h"

#include <QString>
#include <QtGlobal>

namespace vantrel {

struct ShownTotals;

// The texts of the service history.

// The text of the cell in `column` (a HistoryColumn) of the entry `entry` whose 102 bytes are
// `record` and whose extras are `extras` (nullptr for none): the date as stored, the dealer and
// brand without the blanks that fill them, the reading and the quantities as numbers are
// written ("10.5 gal, 4 qt"), the cost as "$21.05", the fill mark of a fill or of a marked
// entry, the note's first line, the tags separated by "; " and the receipts' names by ", ".
QString historyCellText(const char* record, const EntryExtras* extras, qint64 entry, int column);

// "Full", "Partial", "Missed".
QString fillMarkName(FillMark mark);

// The place of the kinds `kinds` (a set of EntryKind bits) in the order of their texts.
int kindRank(quint8 kinds);

// "$21.05": an amount of money as the history shows it.
QString historyMoney(double amount);

// The period of the shown entries, for the printed page: "01/05/1995 to 03/14/1998", with
// "and 2 undated entries" after it where there are any; "No entries" when none is shown.
QString historyPeriodText(const ShownTotals& totals);

// What the shown entries come to: "40 entries, $1234.56, 215.4 gal, 16 qt".
QString historyTotalsText(const ShownTotals& totals);

// The question Delete asks: "Delete entry 12 of 40, 03/14/98, SHELL, $21.05?", with the date
// as stored, the dealer and the entry's total cost; a blank date or dealer is left out.
QString deleteQuestion(qint64 entry, qint64 count, const char* record);

} // namespace vantrel
