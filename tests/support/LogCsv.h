#pragma once

#include "interchange/LogColumns.h"
#include "records/ServiceRecord.h"

#include <QByteArray>

namespace vantrel::test {

// The entries held in `records` (whole stored entries, one after another) in Vantrel's CSV: a
// header row of logColumnNames(), then a row per entry, each line ending in `lineEnd`.
inline QByteArray logCsv(const QByteArray& records, const char* lineEnd) {
    QByteArray csv;
    for (const char* name : logColumnNames())
        csv += QByteArray(name) + (name == logColumnNames().back() ? lineEnd : ",");
    for (qsizetype at = 0; at < records.size(); at += ServiceRecordLength) {
        const auto texts = logRowTexts(decodeService(records.mid(at, ServiceRecordLength)));
        for (std::size_t i = 0; i < texts.size(); ++i)
            csv += texts[i] + (i + 1 == texts.size() ? lineEnd : ",");
    }
    return csv;
}

} // namespace vantrel::test
