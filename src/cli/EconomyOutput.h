#pragma once

#include "cli/EconomyRows.h"
#include "trends/FuelEconomy.h"
#include "trends/Units.h"
#include "trends/YearView.h"

#include <QTextStream>
#include <QThreadPool>

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vantrel::cli {

// The table of fills, or its CSV lines, written as the fills come, so that a long log's rows are
// never held as text nor measured whole. The table's columns take the widths of the first
// screenful of rows; a later cell wider than its column widens it from its row on.
//
// The rows after the first screenful are made a block of fills at a time on other threads, while
// the log is still being read, and written in order. A block is made with the columns' widths as
// they stand when it is handed over; when a block before it has widened a column since, it is
// made again before it is written, so the text is the same as if the rows were made one by one.
class EconomyOutput {
  public:
    // The fills that make a block of rows, when the rows are not written to a tiny table.
    static constexpr std::size_t BlockFills = 2048;

    // The rows of the fills dated in `year`, or of every fill, made `blockFills` at a time.
    EconomyOutput(QTextStream& out, Units units, bool csv, std::optional<int> year,
                  std::size_t blockFills = BlockFills);
    ~EconomyOutput();

    // Writes the rows of `fills`, the next ones in the series, as they are made.
    void add(std::span<const Fill> fills);
    // Writes what is left.
    void finish();

  private:
    struct Block;

    void writeCsvHeader();
    void writeFirstScreen();
    // Hands the block being filled to a thread, after writing the oldest if too many are out.
    void handOver();
    // Writes the oldest block handed over, once it is made.
    void writeOldest();
    void write(Block& block);
    std::unique_ptr<Block> newBlock();

    QTextStream& out_;
    Units units_;
    bool csv_;
    // The year whose fills are written, when not every fill is.
    std::optional<YearOfFills> year_;
    std::size_t blockFills_;
    // The first screenful of a table, held until it has fixed the columns' widths.
    std::vector<Fill> screen_;
    bool started_ = false; // the heading is written
    // The columns' widths after the last row written.
    std::vector<qsizetype> widths_;
    std::unique_ptr<Block> filling_;
    std::deque<std::unique_ptr<Block>> handedOver_; // in the order of their rows
    std::vector<std::unique_ptr<Block>> spare_;
    // Last, so that it is gone, its threads done, before the blocks they make.
    QThreadPool threads_;
};

} // namespace vantrel::cli
