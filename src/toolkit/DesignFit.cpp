/*
 * Decides how much a window's design must grow for its captions to fit at the current application
 * font, then scales the design by that much. Both entry points walk the controls through
 * eachControl, which never descends into Qt's composite controls or into separate windows.
 * growthToFit only reads: it takes the largest fill ratio over controls drawn in the application
 * font, starting from 1. growDesign then scales places, sizes, explicitly set fonts, table row
 * heights and the client's fixed size by that factor.
 */
#include "toolkit/DesignFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

// The room a caption takes beside its text: a button's edges, a check box's box, a frame's
// indent before its title.
constexpr int ButtonEdges = 4;
constexpr int FrameIndent = 16;

// The controls whose parts are Qt's own: they are placed and sized as a whole.
bool isWhole(const QWidget* widget) {
    // The children of these controls (viewports, scroll bars, inner editors) are Qt's own, so
    // eachControl neither measures nor scales them on their own.
    return qobject_cast<const QAbstractScrollArea*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractButton*>(widget) != nullptr;
}

// Controls given a font of their own are left out of the measure: the tolerance absorbs
// floating-point noise in equal point sizes.
bool takesApplicationFont(const QWidget* widget) {
    return std::abs(widget->font().pointSizeF() - QApplication::font(widget).pointSizeF()) < 0.01;
}

// Strips mnemonic ampersands but keeps escaped ones, e.g. "Save && &Quit" becomes "Save & Quit":
// "&&" is parked as \x01 so that removing '&' spares it.
QString shownText(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// How many times over the caption of `widget` fills its room; 0 for a control without one.
double fill(const QWidget* widget) {
    const QFontMetrics metrics(widget->font());
    QSize needed;
    QSize room = widget->size();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // A single-line advance cannot measure wrapped or rich text, so such labels never force
        // growth.
        if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            return 0;
        needed = QSize(metrics.horizontalAdvance(shownText(label->text())) + 2 * label->margin() +
                           std::max(label->indent(), 0),
                       metrics.height());
        // A label's room excludes its frame, unlike the other controls, which are measured against
        // their whole size.
        room = label->contentsRect().size();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty())
            return 0;
        int edges = ButtonEdges;
        // Check boxes and radio buttons also draw an indicator and a gap before the text, so those
        // style metrics join the edges.
        if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
            edges += button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                     button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        needed =
            QSize(metrics.horizontalAdvance(shownText(button->text())) + edges, metrics.height());
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        if (frame->title().isEmpty())
            return 0;
        needed = QSize(metrics.horizontalAdvance(shownText(frame->title())) + FrameIndent,
                       metrics.height());
    } else {
        return 0;
    }
    // Guards the divisions below against a control not yet given a size.
    if (room.width() <= 0 || room.height() <= 0)
        return 0;
    // The worse of the two directions decides: text needing 120x16 in a 100x20 room gives max(1.2,
    // 0.8) = 1.2.
    return std::max(double(needed.width()) / room.width(), double(needed.height()) / room.height());
}

int scaled(int value, double factor) {
    // Rounds halves away from zero, e.g. 10 * 1.25 = 12.5 gives 13.
    return int(std::lround(value * factor));
}

void enlargeFont(QWidget& widget, double factor) {
    QFont font = widget.font();
    // A font set in pixels reports no positive point size, so its pixel size is scaled instead.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(scaled(font.pixelSize(), factor));
    widget.setFont(font);
}

template <class Visit> void eachControl(QWidget& parent, const Visit& visit) {
    // Only direct children are taken here; the recursion below reaches deeper ones, so each
    // control is visited once.
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Child windows, such as dialogs parented here, have their own design and are skipped.
        if (child->isWindow())
            continue;
        visit(*child);
        if (!isWhole(child))
            eachControl(*child, visit);
    }
}

} // namespace

double growthToFit(const QWidget& client) {
    // Starting at 1 means the result never asks the design to shrink.
    double growth = 1;
    // The cast only satisfies eachControl's signature; the visitor reads and never changes a
    // control.
    eachControl(const_cast<QWidget&>(client), [&growth](QWidget& control) {
        if (takesApplicationFont(&control))
            growth = std::max(growth, fill(&control));
    });
    return growth;
}

void growDesign(QWidget& client, double factor) {
    eachControl(client, [factor](QWidget& control) {
        const QRect place = control.geometry();
        // Only controls given an explicit size are resized; the rest keep the size their hint
        // gives and are only moved.
        if (control.testAttribute(Qt::WA_Resized))
            control.setGeometry(scaled(place.x(), factor), scaled(place.y(), factor),
                                scaled(place.width(), factor), scaled(place.height(), factor));
        else
            control.move(scaled(place.x(), factor), scaled(place.y(), factor));
        // Inherited fonts already follow the application font; only fonts set on the control
        // itself are enlarged.
        if (control.testAttribute(Qt::WA_SetFont))
            enlargeFont(control, factor);
        // Row heights do not follow the font on their own, so the table's default row height is
        // scaled too.
        if (auto* table = qobject_cast<QTableView*>(&control))
            table->verticalHeader()->setDefaultSectionSize(
                scaled(table->verticalHeader()->defaultSectionSize(), factor));
    });
    if (client.testAttribute(Qt::WA_SetFont))
        enlargeFont(client, factor);
    // The client is resized last, from its own size at the time, and only its size changes, not
    // its place.
    client.setFixedSize(scaled(client.width(), factor), scaled(client.height(), factor));
}

} // namespace vantrel
