/*
 * Finds captions that do not fit the controls showing them, and scales the application font for as
 * long as a LargerFont lives. cutCaptions walks every widget visible to the window. A graphics
 * view is checked by scanning its scene's text items for an ellipsis. A label, button or group box
 * is measured instead: captionOf gives its shown text and room, and the font's width and
 * single-line height are compared with that room. LargerFont saves the application font when built
 * and puts it back when destroyed.
 */
#include "support/CaptionFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QStyle>

namespace vantrel::test {

namespace {

// Drops every ampersand, the mnemonic marker, so "&Save" is measured as the four letters "Save".
QString shown(QString text) {
    return text.remove(QLatin1Char('&'));
}

// The text `widget` shows and the room it has for it, or no text when it shows none.
struct Caption {
    QString text;
    QSize room;
};

// Word-wrapped and rich-text labels give no text, since one line of plain metrics cannot measure
// them, so they are never reported. A check box loses its indicator's width from the room: a
// 120-pixel box with a 13-pixel indicator leaves 107.
Caption captionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText)
            return {};
        return {shown(label->text()), label->contentsRect().size()};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        int box = 0;
        if (qobject_cast<const QCheckBox*>(button))
            box = button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button);
        return {shown(button->text()), button->size() - QSize(box, 0)};
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget))
        return {shown(frame->title()), frame->size()};
    return {};
}

// Whether `item` belongs to a chart legend that gives a name cut short in full as its tooltip.
bool inLegendWithTooltips(const QGraphicsItem* item) {
    // The nearest legend up the parent chain decides; an item with no legend above it is checked.
    for (; item != nullptr; item = item->parentItem()) {
        if (const auto* legend = dynamic_cast<const QLegend*>(item))
            return legend->showToolTips();
    }
    return false;
}

// The texts of a chart cut short: Qt Charts ends them with three dots.
QString chartCuts(const QGraphicsView* view) {
    QStringList cut;
    for (const QGraphicsItem* item : view->scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible() || inLegendWithTooltips(item))
            continue;
        const QString plain = text->toPlainText();
        // Both the single ellipsis character and three plain dots count as a cut.
        if (plain.contains(QChar(0x2026)) || plain.endsWith(QStringLiteral("...")))
            cut << plain;
    }
    return cut.join(QStringLiteral(", "));
}

} // namespace

LargerFont::LargerFont(double factor) : before_(QApplication::font()) {
    QFont larger = before_;
    // A factor of 1.5 turns a 10-point font into 15 points.
    larger.setPointSizeF(before_.pointSizeF() * factor);
    QApplication::setFont(larger);
}

LargerFont::~LargerFont() {
    QApplication::setFont(before_);
}

QStringList cutCaptions(QWidget* window) {
    QStringList cut;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window))
            continue;
        if (const auto* view = qobject_cast<const QGraphicsView*>(widget)) {
            // chartCuts runs a second time only to build the same list for the message.
            if (view->scene() != nullptr && !chartCuts(view).isEmpty())
                cut << widget->objectName() + QStringLiteral(" cuts ") + chartCuts(view);
            continue;
        }
        const Caption caption = captionOf(widget);
        // The tooltip must equal the shown text exactly, with ampersands already removed, to
        // excuse a cut.
        if (caption.text.isEmpty() || widget->toolTip() == caption.text)
            continue;
        const QFontMetrics metrics(widget->font());
        // A text 90 wide and 14 high in an 80x20 room fails on width alone and reads "name
        // \"text\" needs 90x14 in 80x20".
        const QSize needed(metrics.horizontalAdvance(caption.text), metrics.height());
        if (needed.width() > caption.room.width() || needed.height() > caption.room.height())
            cut << QStringLiteral("%1 \"%2\" needs %3x%4 in %5x%6")
                       .arg(widget->objectName(), caption.text)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(caption.room.width())
                       .arg(caption.room.height());
    }
    return cut;
}

} // namespace vantrel::test
