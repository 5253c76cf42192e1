/*
 * Builds two QPalette values for tests: a fixed dark scheme and a high-contrast scheme made from
 * two given colours. Each function starts from a palette and overwrites colour roles one at a
 * time. A later setColor call replaces an earlier one and any colour the constructor derived, so
 * the order of the calls decides the result.
 */
#pragma once

#include <QColor>
#include <QPalette>

namespace vantrel::test {

// A dark desktop theme as Fusion shows it with a dark colour scheme.
inline QPalette darkPalette() {
    // A default-constructed palette supplies every role that is not set below.
    QPalette p;
    const QColor window(53, 53, 53), base(42, 42, 42), light(255, 255, 255);
    const QColor disabled(127, 127, 127);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, light);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, light);
    p.setColor(QPalette::Text, light);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, light);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(44, 44, 44));
    p.setColor(QPalette::Dark, QColor(35, 35, 35));
    p.setColor(QPalette::Shadow, QColor(20, 20, 20));
    p.setColor(QPalette::Link, QColor(42, 130, 218));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    // The two-argument setColor calls above set all colour groups at once. This loop therefore has
    // to come after them, or they would overwrite its greyed Disabled colours.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

// A high-contrast theme: one colour for every text, the other for every background.
inline QPalette highContrast(const QColor& text, const QColor& background) {
    // The (button, window) constructor derives the remaining roles from these two colours. Roles
    // the loops never name, such as Light, Mid, Dark and Shadow, keep the shades it derived.
    QPalette p(background, background);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
          QPalette::BrightText, QPalette::PlaceholderText, QPalette::Link, QPalette::Highlight})
        p.setColor(role, text);
    // Highlight takes the text colour and HighlightedText the background, so selected text shows
    // inverted: background-coloured text on a text-coloured bar. These calls set every colour
    // group, so disabled text looks the same as enabled text.
    for (QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
          QPalette::ToolTipBase, QPalette::HighlightedText})
        p.setColor(role, background);
    return p;
}

} // namespace vantrel::test
