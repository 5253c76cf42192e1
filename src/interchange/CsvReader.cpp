#include "interchange/CsvReader.h"

#include <csv.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace vantrel {

namespace {

constexpr qint64 ReadBlock = 4 << 20;

// Gathers the fields of a row as libcsv hands them over, and counts the line breaks inside
// quoted fields so that each field knows the physical line it begins on.
class RowBuilder {
  public:
    RowBuilder(const std::function<bool(const CsvRow&)>& take, qint64 firstLine)
        : line(firstLine), take_(take), lastRowLine_(firstLine - 1) {}

    // The line being fed to the parser.
    qint64 line;
    bool stopped = false;

    static void field(void* data, size_t size, void* self) {
        static_cast<RowBuilder*>(self)->addField(static_cast<const char*>(data), size);
    }
    static void rowEnd(int, void* self) { static_cast<RowBuilder*>(self)->endRow(); }

  private:
    void addField(const char* data, size_t size) {
        spans_.push_back({qsizetype(bytes_.size()), qsizetype(size)});
        bytes_.insert(bytes_.end(), data, data + size);
    }

    void endRow() {
        if (stopped)
            return;
        // The row ends on the line being fed. A row that began on an earlier line holds line
        // breaks in quoted fields.
        row_.fields.clear();
        qint64 breaks = 0;
        for (const auto& [offset, size] : spans_) {
            row_.fields.emplace_back(bytes_.data() + offset, size);
            if (line > lastRowLine_ + 1)
                breaks += countOf(row_.fields.back(), '\n');
        }
        lastRowLine_ = line;
        row_.lastLine = line;
        row_.firstLine = line - breaks;
        stopped = !take_(row_);
        spans_.clear();
        bytes_.clear();
    }

    const std::function<bool(const CsvRow&)>& take_;
    std::vector<char> bytes_;
    std::vector<std::pair<qsizetype, qsizetype>> spans_;
    qint64 lastRowLine_;
    CsvRow row_;
};

CsvError parseError(qint64 line, int error) {
    const char* reason = error == CSV_EPARSE ? "not valid CSV: a stray double quote, or a quoted "
                                               "field that does not end"
                                             : csv_strerror(error);
    return {line, QLatin1String(reason)};
}

} // namespace

qint64 CsvRow::lineOf(std::size_t index) const {
    if (firstLine == lastLine)
        return firstLine;
    qint64 at = firstLine;
    for (std::size_t i = 0; i < index; ++i)
        at += countOf(fields[i], '\n');
    return at;
}

qsizetype countOf(QByteArrayView text, char c) {
    qsizetype count = 0;
    if (text.isEmpty())
        return count;
    const char* at = text.data();
    const char* const end = at + text.size();
    while ((at = static_cast<const char*>(std::memchr(at, c, size_t(end - at)))) != nullptr) {
        ++count;
        ++at;
    }
    return count;
}

QString readAllOf(QIODevice& in, QByteArray& data) {
    data.clear();
    if (!in.isSequential()) {
        data.resize(in.size() - in.pos());
        const qint64 got = in.read(data.data(), data.size());
        if (got < 0)
            return in.errorString();
        data.truncate(got);
        if (!in.atEnd())
            return in.errorString();
        return {};
    }
    for (;;) {
        const QByteArray block = in.read(ReadBlock);
        if (block.isEmpty())
            return in.atEnd() ? QString() : in.errorString();
        data += block;
    }
}

CsvRun parseCsv(QByteArrayView data, qint64 firstLine,
                const std::function<bool(const CsvRow&)>& take) {
    CsvRun run;
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        run.error = {firstLine, QStringLiteral("out of memory")};
        return run;
    }
    RowBuilder rows(take, firstLine);
    // One physical line at a time, so that the parser's rows can be given their lines.
    QByteArrayView rest = data;
    while (!rest.isEmpty() && !rows.stopped) {
        const qsizetype newline = rest.indexOf('\n');
        const qsizetype size = newline < 0 ? rest.size() : newline + 1;
        if (csv_parse(&parser, rest.data(), size_t(size), RowBuilder::field, RowBuilder::rowEnd,
                      &rows) != size_t(size)) {
            run.error = parseError(rows.line, csv_error(&parser));
            break;
        }
        if (newline >= 0)
            ++rows.line;
        rest = rest.sliced(size);
    }
    if (run.error.reason.isEmpty() && !rows.stopped &&
        csv_fini(&parser, RowBuilder::field, RowBuilder::rowEnd, &rows) != 0)
        run.error = parseError(rows.line, csv_error(&parser));
    csv_free(&parser);
    run.end = data.size() - rest.size();
    run.nextLine = rows.line;
    return run;
}

CsvBreaks breaksOf(QByteArrayView data) {
    CsvBreaks breaks;
    breaks.lineFeeds = countOf(data, '\n');
    breaks.mostRows = breaks.lineFeeds;
    const char* at = data.data();
    const char* const end = at + data.size();
    while (at != end &&
           (at = static_cast<const char*>(std::memchr(at, '\r', size_t(end - at)))) != nullptr) {
        ++at;
        breaks.mostRows += at == end || *at != '\n' ? 1 : 0;
    }
    const bool endsInBreak = !data.isEmpty() && (data.back() == '\n' || data.back() == '\r');
    breaks.mostRows += endsInBreak ? 0 : 1;
    return breaks;
}

std::vector<QByteArrayView> splitCsv(QByteArrayView data, int parts) {
    std::vector<QByteArrayView> runs;
    const qsizetype size = data.size();
    const qsizetype step = std::max<qsizetype>(1, size / std::max(parts, 1));
    qsizetype begin = 0;
    while (begin < size) {
        // Look for a line break outside quotes from `step` bytes on.
        qsizetype cut = std::min(size, begin + step);
        bool inQuotes = countOf(data.sliced(begin, cut - begin), '"') % 2 != 0;
        while (cut < size) {
            const char c = data[cut++];
            if (c == '"')
                inQuotes = !inQuotes;
            else if (c == '\n' && !inQuotes)
                break;
        }
        runs.push_back(data.sliced(begin, cut - begin));
        begin = cut;
    }
    return runs;
}

} // namespace vantrel
