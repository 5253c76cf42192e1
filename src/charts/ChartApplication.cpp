#include "charts/ChartApplication.h"

#include <QApplication>

namespace vantrel {

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt's notes on its own start-up (such as a missing XDG_RUNTIME_DIR) are kept off the error
// output, which holds the program's own messages alone; its critical and fatal messages still go.
void onlyGraveMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if ((type == QtCriticalMsg || type == QtFatalMsg) && qtHandler)
        qtHandler(type, context, text);
}

} // namespace

std::unique_ptr<QCoreApplication> makeChartApplication(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(onlyGraveMessages);
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace vantrel
