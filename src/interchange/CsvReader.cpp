#include "interchange/CsvReader.h"

#include <csv.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace vantrel {

namespace {

constexpr qint64 ReadBlock = 1 << 20;

// Gathers the fields of a row as libcsv hands them over, and counts the line breaks inside
// quoted fields so that each field knows the physical line it begins on.
class RowBuilder {
  public:
    explicit RowBuilder(const std::function<bool(const CsvRow&)>& take) : take_(take) {}

    // The line being fed to the parser, from 1.
    qint64 line = 1;
    bool stopped = false;

    static void field(void* data, size_t size, void* self) {
        static_cast<RowBuilder*>(self)->addField(static_cast<const char*>(data), size);
    }
    static void rowEnd(int, void* self) { static_cast<RowBuilder*>(self)->endRow(); }

  private:
    void addField(const char* data, size_t size) {
        spans_.push_back({qsizetype(bytes_.size()), qsizetype(size)});
        breaks_.push_back(size == 0 || std::memchr(data, '\n', size) == nullptr
                              ? 0
                              : std::count(data, data + size, '\n'));
        bytes_.insert(bytes_.end(), data, data + size);
    }

    void endRow() {
        if (stopped)
            return;
        // The row ends on the line being fed; its fields' line breaks say where each began.
        qint64 breaks = 0;
        for (const qint64 inField : breaks_)
            breaks += inField;
        row_.fields.clear();
        row_.lines.clear();
        qint64 fieldLine = line - breaks;
        for (std::size_t i = 0; i < spans_.size(); ++i) {
            row_.fields.emplace_back(bytes_.data() + spans_[i].first, spans_[i].second);
            row_.lines.push_back(fieldLine);
            fieldLine += breaks_[i];
        }
        stopped = !take_(row_);
        spans_.clear();
        breaks_.clear();
        bytes_.clear();
    }

    const std::function<bool(const CsvRow&)>& take_;
    std::vector<char> bytes_;
    std::vector<std::pair<qsizetype, qsizetype>> spans_;
    std::vector<qint64> breaks_;
    CsvRow row_;
};

CsvError parseError(qint64 line, int error) {
    const char* reason = error == CSV_EPARSE ? "not valid CSV: a stray double quote, or a quoted "
                                               "field that does not end"
                                             : csv_strerror(error);
    return {line, QLatin1String(reason)};
}

} // namespace

CsvError readCsv(QIODevice& in, const std::function<bool(const CsvRow&)>& take) {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return {0, QStringLiteral("out of memory")};
    RowBuilder rows(take);
    QByteArray block;
    CsvError error;
    bool atStart = true;
    while (error.reason.isEmpty() && !rows.stopped) {
        block = in.read(ReadBlock);
        if (block.isEmpty()) {
            if (!in.atEnd())
                error = {0, in.errorString()};
            break;
        }
        QByteArrayView rest = block;
        if (atStart && rest.startsWith("\xEF\xBB\xBF"))
            rest = rest.sliced(3);
        atStart = false;
        // One physical line at a time, so that the parser's rows can be given their lines.
        while (!rest.isEmpty() && !rows.stopped) {
            const qsizetype newline = rest.indexOf('\n');
            const qsizetype size = newline < 0 ? rest.size() : newline + 1;
            if (csv_parse(&parser, rest.data(), size_t(size), RowBuilder::field, RowBuilder::rowEnd,
                          &rows) != size_t(size)) {
                error = parseError(rows.line, csv_error(&parser));
                break;
            }
            if (newline >= 0)
                ++rows.line;
            rest = rest.sliced(size);
        }
    }
    if (error.reason.isEmpty() && !rows.stopped &&
        csv_fini(&parser, RowBuilder::field, RowBuilder::rowEnd, &rows) != 0)
        error = parseError(rows.line, csv_error(&parser));
    csv_free(&parser);
    return error;
}

} // namespace vantrel
