#pragma once

#include <QFileInfo>
#include <QString>

#include <optional>

namespace vantrel {

// The kinds of file a chart is drawn into: SVG and PDF as drawing, their texts kept as text, and
// PNG as a picture.
enum class ChartFormat { Svg, Png, Pdf };

// The format that a file name's extension (.svg, .png or .pdf, in any case) asks for. Qt Core
// alone, for a program that checks a file name before it loads the drawing code.
inline std::optional<ChartFormat> chartFormatOf(const QString& fileName) {
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == u"svg")
        return ChartFormat::Svg;
    if (extension == u"png")
        return ChartFormat::Png;
    if (extension == u"pdf")
        return ChartFormat::Pdf;
    return std::nullopt;
}

} // namespace vantrel
