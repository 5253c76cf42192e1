/*
 * Picks marking colours by whether the palette is dark, that is, whether the window is less light
 * than its text. Each marking pairs a text colour with its background, and quietText blends the
 * text colour 35% of the way toward the boxes' background.
 */
#include "toolkit/ThemeColours.h"

namespace vantrel::theme {

namespace {

// `from` moved `share` of the way towards `to`.
QColor mixed(const QColor& from, const QColor& to, double share) {
    // Rounds to the nearest value: text 0 on base 255 gives 0 + 255 × 0.35 + 0.5 = 89.75, which
    // becomes 89.
    const auto channel = [share](int a, int b) { return int(a + (b - a) * share + 0.5); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

Marking warning(const QPalette& palette) {
    if (isDark(palette))
        return {QColor(255, 200, 180), QColor(90, 40, 20)};
    return {QColor(160, 0, 0), QColor(255, 224, 160)};
}

Marking soon(const QPalette& palette) {
    if (isDark(palette))
        return {QColor(Qt::white), QColor(80, 70, 20)};
    return {QColor(Qt::black), QColor(255, 255, 192)};
}

QColor warningText(const QPalette& palette) {
    return warning(palette).text;
}

QColor quietText(const QPalette& palette) {
    return mixed(palette.color(QPalette::Text), palette.color(QPalette::Base), 0.35);
}

} // namespace vantrel::theme
