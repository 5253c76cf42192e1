#pragma once

#include "charts/ChartFormat.h"
#include "records/RecordFiles.h"
#include "trends/Trends.h"
#include "trends/Units.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel::cli {

// A chart of a log to draw into a file: the economy of the given fills, or the costs of each
// month of the year (of the last year with entries when none is given).
struct ChartRequest {
    const Trends& trends;
    bool economy = false;
    std::vector<std::size_t> fills; // the places in trends.economy.fills of the fills to draw
    Units units = Units::US;
    std::optional<int> year;
    ChartFormat format = ChartFormat::Svg;
    QString path;
};

// What the module of the drawing code (Qt Widgets, Qt Charts, Qt SVG) offers vantrel-cli.
struct ChartDrawing {
    // The application object of a program that draws charts: a QApplication on the offscreen
    // platform unless QT_QPA_PLATFORM names another.
    std::unique_ptr<QCoreApplication> (*makeApplication)(int& argc, char** argv);
    // Whether this process can draw charts: Qt Charts wants a QApplication.
    bool (*canDraw)();
    // Draws the chart into its file; an error names the file.
    FileStatus (*draw)(const ChartRequest& request);
};

// The module's file and its entry point, which returns its ChartDrawing.
inline constexpr char ChartDrawingModule[] = "chart-drawing.so";
inline constexpr char ChartDrawingEntry[] = "vantrelChartDrawing";
using ChartDrawingEntryPoint = const ChartDrawing* (*)();

// The drawing code, loaded on first use; nothing, and why, when it cannot be loaded.
struct LoadedChartDrawing {
    const ChartDrawing* drawing = nullptr;
    QString error;
};
LoadedChartDrawing loadChartDrawing();

} // namespace vantrel::cli
