#pragma once

#include <QCoreApplication>

#include <memory>

namespace vantrel {

// The application object of a program that draws charts into files and never opens a window: a
// QApplication on the platform that QT_QPA_PLATFORM names, or on Qt's offscreen platform when it
// names none, so that no display is needed. Qt's warnings and notes are not written out.
std::unique_ptr<QCoreApplication> makeChartApplication(int& argc, char** argv);

} // namespace vantrel
