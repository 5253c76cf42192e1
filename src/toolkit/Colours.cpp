/*
 * Builds the fixed palette the windows are drawn with, so they look the same on any desktop theme.
 * designPalette sets every colour role for the active, inactive and disabled groups alike, greying
 * text and selection only when disabled. keepDesignColours hands that palette to a window and
 * makes its client fill its own background.
 */
#include "toolkit/Colours.h"

#include <QWidget>

namespace vantrel::colour {

namespace {

const QColor Navy(0, 0, 128);
const QColor Grey(128, 128, 128);
const QColor PaleGrey(223, 223, 223);
const QColor MidGrey(160, 160, 160);
const QColor DimGrey(96, 96, 96);
const QColor Purple(128, 0, 128);

// The text that reads on `background`.
QColor textOn(const QColor& background) {
    // Lightness runs from 0 to 255, so LightGrey (192) gets black text and Navy (lightness 64)
    // gets white.
    return background.lightness() >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

QPalette designPalette(const QColor& background) {
    QPalette palette;
    // Filling all three groups keeps the theme's colours from showing when a window loses focus or
    // a control is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool enabled = group != QPalette::Disabled;
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::WindowText, enabled ? textOn(background) : Grey);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::AlternateBase, PaleGrey);
        palette.setColor(group, QPalette::Text, enabled ? QColor(Qt::black) : Grey);
        palette.setColor(group, QPalette::PlaceholderText, DimGrey);
        palette.setColor(group, QPalette::Button, LightGrey);
        palette.setColor(group, QPalette::ButtonText, enabled ? QColor(Qt::black) : Grey);
        palette.setColor(group, QPalette::BrightText, Qt::white);
        palette.setColor(group, QPalette::Light, Qt::white);
        palette.setColor(group, QPalette::Midlight, PaleGrey);
        palette.setColor(group, QPalette::Mid, MidGrey);
        palette.setColor(group, QPalette::Dark, Grey);
        palette.setColor(group, QPalette::Shadow, Qt::black);
        palette.setColor(group, QPalette::Highlight, enabled ? Navy : Grey);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Link, Blue);
        palette.setColor(group, QPalette::LinkVisited, Purple);
        palette.setColor(group, QPalette::ToolTipBase, LightYellow);
        palette.setColor(group, QPalette::ToolTipText, Qt::black);
    }
    return palette;
}

void keepDesignColours(QWidget& window, QWidget* client, const QColor& background) {
    window.setPalette(designPalette(background));
    // client must not be null, and it fills its area with its palette's Window colour instead of
    // staying transparent.
    client->setAutoFillBackground(true);
}

} // namespace vantrel::colour
