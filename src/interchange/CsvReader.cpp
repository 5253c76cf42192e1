#include "interchange/CsvReader.h"

#include <csv.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace vantrel {

namespace {

constexpr qint64 ReadBlock = 4 << 20;
// Bytes handed to libcsv at a time.
constexpr qsizetype FeedBlock = 64 * 1024;

// How many times `c` occurs in `text`.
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

// Gathers the fields of a row as libcsv hands them over, and counts physical lines: libcsv
// reports every line feed outside quotes as the end of a row (an empty one for a blank line, or
// for the feed after a carriage return that ended a row), and a row's quoted fields may hold
// line breaks of their own.
class RowBuilder {
  public:
    // Without double quotes in the text no field holds a line break, and none is looked for.
    RowBuilder(const std::function<bool(const CsvRow&)>& take, qint64 firstLine, bool quotes)
        : line(firstLine), take_(take), quotes_(quotes) {}

    // The line the next row begins on.
    qint64 line;
    bool stopped = false;
    // The last line of the row that stopped the parsing.
    qint64 stopLine = 0;

    static void field(void* data, size_t size, void* self) {
        static_cast<RowBuilder*>(self)->addField(static_cast<const char*>(data), size);
    }
    static void rowEnd(int c, void* self) { static_cast<RowBuilder*>(self)->endRow(c); }

  private:
    void addField(const char* data, size_t size) {
        spans_.push_back({qsizetype(bytes_.size()), qsizetype(size)});
        bytes_.insert(bytes_.end(), data, data + size);
    }

    void endRow(int c) {
        const qint64 breaks =
            quotes_ && !spans_.empty()
                ? countOf(QByteArrayView(bytes_.data(), qsizetype(bytes_.size())), '\n')
                : 0;
        if (!spans_.empty() && !stopped) {
            row_.fields.clear();
            for (const auto& [offset, size] : spans_)
                row_.fields.emplace_back(bytes_.data() + offset, size);
            row_.firstLine = line;
            row_.lastLine = line + breaks;
            stopped = !take_(row_);
            stopLine = row_.lastLine;
        }
        line += breaks + (c == '\n' ? 1 : 0);
        spans_.clear();
        bytes_.clear();
    }

    const std::function<bool(const CsvRow&)>& take_;
    bool quotes_;
    std::vector<char> bytes_;
    std::vector<std::pair<qsizetype, qsizetype>> spans_;
    CsvRow row_;
};

// The offset just after the line feed that ends the `lines`-th line of `data` (from 1), or its
// end when it has fewer.
qsizetype afterLines(QByteArrayView data, qint64 lines) {
    const char* at = data.data();
    const char* const end = at + data.size();
    for (; lines > 0 && at != end; --lines) {
        at = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        at = at == nullptr ? end : at + 1;
    }
    return at - data.data();
}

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
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
        run.error = {firstLine, QStringLiteral("out of memory")};
        return run;
    }
    RowBuilder rows(take, firstLine, data.contains('"'));
    // A block at a time, so that a row that stops the parsing stops it soon.
    qsizetype at = 0;
    while (at < data.size() && !rows.stopped) {
        const qsizetype size = std::min(FeedBlock, data.size() - at);
        const size_t done = csv_parse(&parser, data.data() + at, size_t(size), RowBuilder::field,
                                      RowBuilder::rowEnd, &rows);
        if (done != size_t(size) && !rows.stopped) {
            run.error = parseError(firstLine + countOf(data.first(at + qsizetype(done)), '\n'),
                                   csv_error(&parser));
            break;
        }
        at += size;
    }
    if (run.error.reason.isEmpty() && !rows.stopped &&
        csv_fini(&parser, RowBuilder::field, RowBuilder::rowEnd, &rows) != 0)
        run.error = parseError(rows.line, csv_error(&parser));
    csv_free(&parser);
    run.end = rows.stopped ? afterLines(data, rows.stopLine - firstLine + 1) : at;
    run.nextLine = rows.stopped ? rows.stopLine + 1 : rows.line;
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
