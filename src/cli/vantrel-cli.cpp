#include "cli/ChartDrawing.h"
#include "cli/Cli.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>

#include <unistd.h>

namespace {

// The application object: Qt Core's alone, but for a chart, whose drawing code (loaded only
// then) makes its own. When that code cannot be loaded, `chart` says so once it gets there.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    if (vantrel::cli::drawsCharts(given)) {
        if (const auto* drawing = vantrel::cli::loadChartDrawing().drawing)
            return drawing->makeApplication(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

// vantrel-cli: Vantrel's records on the command line. No window, no display: a chart is drawn
// on Qt's offscreen platform.
int main(int argc, char* argv[]) {
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantrel-cli"));
    QFile standardOutput;
    QFile standardError;
    // By descriptor, so that a failed write shows in the device, not later in the C library.
    standardOutput.open(STDOUT_FILENO, QIODevice::WriteOnly);
    standardError.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    QTextStream out(&standardOutput);
    QTextStream err(&standardError);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return vantrel::cli::run(arguments, out, err);
}
