#include "interchange/CsvReader.h"

#include <csv.h>

#include <QByteArray>

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

CsvError parseError(qint64 line, int error) {
    const char* reason = error == CSV_EPARSE ? "not valid CSV: a stray double quote, or a quoted "
                                               "field that does not end"
                                             : csv_strerror(error);
    return {line, QLatin1String(reason)};
}

// Hands a CSV text to libcsv a line at a time, so that every line break is seen as it comes,
// gathers the fields of each row, and counts physical lines: libcsv reports every line break
// outside quotes as the end of a row (an empty one for a blank line, or for the LF after a CR
// that ended a row), and a row's quoted fields may hold line breaks of their own.
class CsvStream {
  public:
    CsvStream(const std::function<bool(const CsvRow&)>& take, char delimiter) : take_(take) {
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
            error_ = {1, QStringLiteral("out of memory")};
            return;
        }
        csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
        // Room for the longest field from the start: a field is never copied as it grows, and
        // one beyond the limit is refused within a block.
        csv_set_blk_size(&parser_, size_t(CsvFieldLimit));
        ready_ = true;
    }
    ~CsvStream() {
        if (ready_)
            csv_free(&parser_);
    }
    CsvStream(const CsvStream&) = delete;
    CsvStream& operator=(const CsvStream&) = delete;

    bool done() const { return stopped_ || !error_.reason.isEmpty(); }
    const CsvError& error() const { return error_; }

    void feed(QByteArrayView block) {
        while (!block.isEmpty() && !done()) {
            const auto end = std::find_if(block.begin(), block.end(), isLineBreak);
            const QByteArrayView line =
                block.first(end == block.end() ? block.size() : end - block.begin() + 1);
            const char last = line.back();
            // The LF of a CRLF ends no line of its own.
            lineEnd_ = isLineBreak(last) && !(last == '\n' && line.size() == 1 && afterCr_) ? 1 : 0;
            const size_t parsed =
                csv_parse(&parser_, line.data(), size_t(line.size()), field, rowEnd, this);
            if (parsed != size_t(line.size()) && !done())
                error_ = parseError(line_, csv_error(&parser_));
            line_ += lineEnd_;
            afterCr_ = last == '\r';
            if (!done())
                checkOpenField();
            block = block.sliced(line.size());
        }
    }

    void finish() {
        lineEnd_ = 0;
        if (!done() && csv_fini(&parser_, field, rowEnd, this) != 0 && !done())
            error_ = parseError(rowLine_, csv_error(&parser_));
    }

  private:
    static void field(void* data, size_t size, void* self) {
        static_cast<CsvStream*>(self)->addField(static_cast<const char*>(data), qsizetype(size));
    }
    static void rowEnd(int c, void* self) { static_cast<CsvStream*>(self)->endRow(c); }

    void addField(const char* data, qsizetype size) {
        if (done())
            return;
        const QByteArrayView text(data, size);
        if (spans_.empty())
            firstLine_ = line_ - lineBreaksIn(text);
        if (size > CsvFieldLimit) {
            tooLong(line_ - lineBreaksIn(text));
            return;
        }
        if (qsizetype(bytes_.size() + spans_.size()) + size > CsvRowLimit) {
            tooLong(0);
            return;
        }
        spans_.push_back({qsizetype(bytes_.size()), size});
        bytes_.insert(bytes_.end(), data, data + size);
    }

    void endRow(int) {
        rowLine_ = line_ + lineEnd_;
        if (!spans_.empty() && !done()) {
            row_.fields.clear();
            for (const auto& [offset, size] : spans_)
                row_.fields.emplace_back(bytes_.data() + offset, size);
            row_.firstLine = firstLine_;
            row_.lastLine = line_;
            stopped_ = !take_(row_);
        }
        spans_.clear();
        bytes_.clear();
    }

    // A field not yet ended may already be beyond the limits.
    void checkOpenField() {
        const qsizetype size = qsizetype(parser_.entry_pos);
        const QByteArrayView text(reinterpret_cast<const char*>(parser_.entry_buf), size);
        if (size > CsvFieldLimit)
            tooLong(line_ - lineBreaksIn(text));
        else if (qsizetype(bytes_.size() + spans_.size()) + size > CsvRowLimit)
            tooLong(spans_.empty() ? line_ - lineBreaksIn(text) : 0);
    }

    // A field beginning on `fieldLine` beyond the field limit, or with no line the row beyond
    // the row limit.
    void tooLong(qint64 fieldLine) {
        error_ = fieldLine > 0
                     ? CsvError{fieldLine,
                                QStringLiteral("a field longer than %1 bytes").arg(CsvFieldLimit)}
                     : CsvError{firstLine_,
                                QStringLiteral("a row longer than %1 bytes").arg(CsvRowLimit)};
    }

    const std::function<bool(const CsvRow&)>& take_;
    csv_parser parser_{};
    bool ready_ = false;
    bool stopped_ = false;
    CsvError error_;
    // The line being read, the lines its line break ends (0 for the LF of a CRLF), and whether
    // the byte before it was a CR.
    qint64 line_ = 1;
    qint64 lineEnd_ = 0;
    bool afterCr_ = false;
    // The line the next row may begin on, and the one the row being read begins on.
    qint64 rowLine_ = 1;
    qint64 firstLine_ = 1;
    std::vector<char> bytes_;
    std::vector<std::pair<qsizetype, qsizetype>> spans_;
    CsvRow row_;
};

} // namespace

qint64 lineBreaksIn(QByteArrayView text) {
    qint64 breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            ++breaks;
        else if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            ++breaks;
    }
    return breaks;
}

qint64 CsvRow::lineOf(std::size_t index) const {
    if (firstLine == lastLine)
        return firstLine;
    qint64 at = firstLine;
    for (std::size_t i = 0; i < index; ++i)
        at += lineBreaksIn(fields[i]);
    return at;
}

CsvError readCsv(QIODevice& in, const std::function<bool(const CsvRow&)>& take,
                 qsizetype blockBytes) {
    return readDelimitedCsv(in, ',', take, blockBytes);
}

CsvError readDelimitedCsv(QIODevice& in, char delimiter,
                          const std::function<bool(const CsvRow&)>& take, qsizetype blockBytes) {
    CsvStream stream(take, delimiter);
    QByteArray block(blockBytes, Qt::Uninitialized);
    while (!stream.done()) {
        const qint64 got = in.read(block.data(), blockBytes);
        if (got < 0)
            return {0, in.errorString()};
        if (got == 0)
            break;
        stream.feed(QByteArrayView(block.constData(), got));
    }
    stream.finish();
    return stream.error();
}

CsvError parseCsv(QByteArrayView data, const std::function<bool(const CsvRow&)>& take,
                  qsizetype blockBytes) {
    CsvStream stream(take, ',');
    for (qsizetype at = 0; at < data.size() && !stream.done(); at += blockBytes)
        stream.feed(data.sliced(at, std::min(blockBytes, data.size() - at)));
    stream.finish();
    return stream.error();
}

} // namespace vantrel
