#include "cli/EconomyOutput.h"

#include "cli/Table.h"
#include "interchange/CsvField.h"
#include "trends/TrendText.h"

#include <QIODevice>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <future>
#include <iterator>
#include <utility>

namespace vantrel::cli {

namespace {

// The rows that fix the widths of the table's columns: a tall terminal's screenful.
constexpr std::size_t ScreenRows = 100;

// What a row of the table takes, about: a block's text is made room for at this, and grows
// when it needs more.
constexpr qsizetype UsualRowBytes = 96;

std::vector<QByteArray> utf8(const QStringList& texts) {
    std::vector<QByteArray> cells;
    cells.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        cells.push_back(text.toUtf8());
    return cells;
}

// Writes `size` bytes of UTF-8 text straight to the file when there is one, after what the
// stream holds.
void writeText(QTextStream& out, const char* text, qsizetype size) {
    if (QIODevice* device = out.device()) {
        out.flush();
        device->write(text, size);
    } else {
        out << QByteArrayView(text, size).toByteArray();
    }
}

} // namespace

// The rows of a run of fills, made on whichever thread holds the block.
struct EconomyOutput::Block {
    Block(Units units, bool csv) : rows(units, csv), csv(csv) {}

    // Makes the rows of the fills, the columns at `startWidths` first.
    void make() {
        widths = startWidths;
        char* end = bytes.get();
        for (const Fill& fill : fills) {
            if (capacity - (end - bytes.get()) < FillRowBytes::MostRowBytes)
                end = grow(end);
            end = csv ? rows.writeCsvLine(end, fill) : rows.writeTableRow(end, fill, widths);
        }
        size = end - bytes.get();
    }

    char* grow(char* end) {
        const qsizetype used = bytes ? end - bytes.get() : 0;
        const qsizetype more = std::max(2 * capacity, qsizetype(fills.size()) * UsualRowBytes) +
                               FillRowBytes::MostRowBytes;
        auto larger = std::make_unique<char[]>(std::size_t(more));
        if (used > 0)
            std::memcpy(larger.get(), bytes.get(), std::size_t(used));
        bytes = std::move(larger);
        capacity = more;
        return bytes.get() + used;
    }

    std::vector<Fill> fills;
    FillRowBytes rows;
    bool csv;
    std::vector<qsizetype> startWidths, widths;
    std::unique_ptr<char[]> bytes;
    qsizetype capacity = 0, size = 0;
    std::future<void> made;
};

EconomyOutput::EconomyOutput(QTextStream& out, Units units, bool csv, std::optional<int> year,
                             std::size_t blockFills)
    : out_(out), units_(units), csv_(csv), blockFills_(std::max<std::size_t>(blockFills, 1)) {
    if (year)
        year_.emplace(*year);
    // The thread that reads the log hands the blocks over and writes them.
    threads_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 7));
}

EconomyOutput::~EconomyOutput() {
    threads_.waitForDone();
}

void EconomyOutput::add(std::span<const Fill> fills) {
    if (csv_ && !started_)
        writeCsvHeader();
    for (; !fills.empty() && !started_; fills = fills.subspan(1)) {
        if (year_ && !year_->holds(fills.front()))
            continue;
        screen_.push_back(fills.front());
        if (screen_.size() == ScreenRows)
            writeFirstScreen();
    }
    while (!fills.empty()) {
        if (!filling_)
            filling_ = newBlock();
        std::vector<Fill>& block = filling_->fills;
        const std::size_t room = std::min(blockFills_ - block.size(), fills.size());
        if (year_)
            std::ranges::copy_if(fills.first(room), std::back_inserter(block),
                                 [this](const Fill& fill) { return year_->holds(fill); });
        else
            block.insert(block.end(), fills.begin(), fills.begin() + std::ptrdiff_t(room));
        fills = fills.subspan(room);
        if (block.size() == blockFills_)
            handOver();
    }
}

void EconomyOutput::finish() {
    if (!started_)
        csv_ ? writeCsvHeader() : writeFirstScreen();
    while (!handedOver_.empty())
        writeOldest();
    if (filling_ && !filling_->fills.empty()) {
        filling_->startWidths = widths_;
        filling_->make();
        write(*filling_);
    }
}

void EconomyOutput::writeCsvHeader() {
    const QStringList headings = fillHeadings(units_);
    for (qsizetype i = 0; i < headings.size(); ++i)
        out_ << (i > 0 ? "," : "") << csvField(headings[i]);
    out_ << "\r\n";
    started_ = true;
}

// Fixes the columns' widths by the headings and the first screenful of rows, and writes them.
void EconomyOutput::writeFirstScreen() {
    const QStringList headings = fillHeadings(units_);
    std::vector<bool> right;
    for (int column = 0; column < headings.size(); ++column)
        right.push_back(isFillFigure(column, units_));
    Table table(utf8(headings), right);
    Block first(units_, csv_);
    for (const Fill& fill : screen_)
        table.measure(first.rows.cells(fill));
    table.writeHeader(out_);
    widths_ = table.widths();
    started_ = true;
    first.fills = std::exchange(screen_, {});
    first.startWidths = widths_;
    first.make();
    write(first);
}

void EconomyOutput::handOver() {
    if (handedOver_.size() >= 2 * std::size_t(threads_.maxThreadCount()))
        writeOldest();
    Block* block = filling_.get();
    block->startWidths = widths_;
    std::packaged_task<void()> make([block] { block->make(); });
    block->made = make.get_future();
    threads_.start(
        [make = std::make_shared<std::packaged_task<void()>>(std::move(make))] { (*make)(); });
    handedOver_.push_back(std::move(filling_));
    filling_ = newBlock();
}

void EconomyOutput::writeOldest() {
    std::unique_ptr<Block> block = std::move(handedOver_.front());
    handedOver_.pop_front();
    block->made.wait();
    // A block made before a block ahead of it widened a column is made again at the widths
    // its rows now start from.
    if (block->startWidths != widths_) {
        block->startWidths = widths_;
        block->make();
    }
    write(*block);
    block->fills.clear();
    spare_.push_back(std::move(block));
}

void EconomyOutput::write(Block& block) {
    if (block.size > 0)
        writeText(out_, block.bytes.get(), block.size);
    widths_ = block.widths;
}

std::unique_ptr<EconomyOutput::Block> EconomyOutput::newBlock() {
    if (spare_.empty()) {
        auto block = std::make_unique<Block>(units_, csv_);
        block->fills.reserve(blockFills_);
        return block;
    }
    std::unique_ptr<Block> block = std::move(spare_.back());
    spare_.pop_back();
    return block;
}

} // namespace vantrel::cli
