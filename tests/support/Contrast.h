#pragma once

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include "toolkit/Shape.h"

#include <algorithm>
#include <cmath>

namespace vantrel::test {

// The relative luminance of a colour as WCAG 2 reckons it.
inline double luminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

// The WCAG 2 contrast ratio of two colours, from 1 (none) to 21 (black on white).
inline double contrastRatio(const QColor& a, const QColor& b) {
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The least contrast WCAG 2 asks of normal text (level AA).
inline constexpr double LeastContrast = 4.5;

// The colours a brush paints with: each stop of a gradient, else its one colour.
inline QList<QColor> coloursOf(const QBrush& brush) {
    QList<QColor> colours;
    if (const QGradient* gradient = brush.gradient()) {
        for (const QGradientStop& stop : gradient->stops())
            colours << stop.second;
    } else {
        colours << brush.color();
    }
    return colours;
}

// The colours a chart's texts are drawn over: those of its own background, or of the view's when
// it draws none.
inline QList<QColor> chartBackground(const QChartView& view) {
    const QChart* chart = view.chart();
    if (chart->isBackgroundVisible())
        return coloursOf(chart->backgroundBrush());
    return {view.palette().color(view.backgroundRole())};
}

// Texts of a window drawn with too little contrast, each as "name 'text': ratio (fg on bg)".
class ContrastCheck {
  public:
    // Walks every visible, enabled widget of `window` that shows text.
    QStringList failuresIn(QWidget* window) {
        failures_.clear();
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(window) || !widget->isEnabled())
                continue;
            check(widget);
        }
        return failures_;
    }

  private:
    void check(QWidget* widget) {
        const QPalette& p = widget->palette();
        if (auto* chart = qobject_cast<QChartView*>(widget)) {
            checkChart(chart);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (!label->text().trimmed().isEmpty())
                expect(widget, label->text(), p.color(widget->foregroundRole()),
                       backgroundBehind(widget));
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            if (!group->title().isEmpty())
                expect(widget, group->title(), p.color(QPalette::WindowText),
                       backgroundBehind(widget));
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            auto* button = static_cast<QAbstractButton*>(widget);
            expect(widget, button->text(), p.color(QPalette::WindowText), backgroundBehind(widget));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().isEmpty())
                expect(widget, button->text(), p.color(QPalette::ButtonText),
                       p.color(QPalette::Button));
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (edit->parentWidget() && qobject_cast<QComboBox*>(edit->parentWidget()))
                return;
            expect(widget, edit->text().isEmpty() ? QStringLiteral("(typed text)") : edit->text(),
                   p.color(QPalette::Text), p.color(QPalette::Base));
        } else if (qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QTextEdit*>(widget) ||
                   qobject_cast<QPlainTextEdit*>(widget)) {
            expect(widget, QStringLiteral("(typed text)"), p.color(QPalette::Text),
                   p.color(QPalette::Base));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            if (combo->isEditable())
                expect(widget, combo->currentText(), p.color(QPalette::Text),
                       p.color(QPalette::Base));
            else
                expect(widget, combo->currentText(), p.color(QPalette::ButtonText),
                       p.color(QPalette::Button));
        } else if (qobject_cast<QHeaderView*>(widget) != nullptr) {
            expect(widget, QStringLiteral("(column headings)"), p.color(QPalette::ButtonText),
                   p.color(QPalette::Button));
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            checkCells(view);
        }
    }

    // The cells of a view: the colours its model gives, else those of the view's palette.
    void checkCells(QAbstractItemView* view) {
        const QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const QPalette& p = view->palette();
        const int rows = std::min(model->rowCount(view->rootIndex()), 200);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                const QModelIndex cell = model->index(row, column, view->rootIndex());
                const QString text = cell.data(Qt::DisplayRole).toString();
                if (text.trimmed().isEmpty())
                    continue;
                const QVariant fore = cell.data(Qt::ForegroundRole);
                const QVariant back = cell.data(Qt::BackgroundRole);
                expect(view, text,
                       fore.isValid() ? fore.value<QBrush>().color() : p.color(QPalette::Text),
                       back.isValid() ? back.value<QBrush>().color() : p.color(QPalette::Base));
            }
        }
    }

    // The texts of a chart, each in its own colour over every colour of the chart's background:
    // its title, its legend's names and the labels and titles of its axes.
    void checkChart(QChartView* view) {
        const QChart* chart = view->chart();
        QList<std::pair<QString, QColor>> texts;
        if (!chart->title().isEmpty())
            texts.append({chart->title(), chart->titleBrush().color()});
        if (chart->legend()->isVisible()) {
            for (const QLegendMarker* marker : chart->legend()->markers())
                texts.append({marker->label(), marker->labelBrush().color()});
        }
        for (const QAbstractAxis* axis : chart->axes()) {
            if (!axis->isVisible())
                continue;
            if (axis->labelsVisible())
                texts.append({QStringLiteral("(axis labels)"), axis->labelsBrush().color()});
            if (axis->isTitleVisible() && !axis->titleText().isEmpty())
                texts.append({axis->titleText(), axis->titleBrush().color()});
        }
        for (const QColor& back : chartBackground(*view)) {
            for (const auto& [text, fore] : texts)
                expect(view, text, fore, back);
        }
    }

    // The colour a widget's text is drawn over: the background of the nearest widget, itself
    // included, that fills its own, else that of its window.
    // A filled shape drawn under the widget counts as that background.
    static QColor backgroundBehind(QWidget* widget) {
        if (QWidget* parent = widget->parentWidget()) {
            for (const Shape* shape : parent->findChildren<Shape*>(Qt::FindDirectChildrenOnly)) {
                if (shape->fill().isValid() && shape->isVisible() &&
                    shape->geometry().contains(widget->geometry()))
                    return shape->fill();
            }
        }
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (w->autoFillBackground() || w->isWindow())
                return w->palette().color(w->backgroundRole());
        }
        return widget->palette().color(QPalette::Window);
    }

    void expect(QWidget* widget, const QString& text, const QColor& fore, const QColor& back) {
        const double ratio = contrastRatio(fore, back);
        if (ratio < LeastContrast)
            failures_ << QStringLiteral("%1 '%2': %3:1 (%4 on %5)")
                             .arg(widget->objectName(), text.left(40))
                             .arg(ratio, 0, 'f', 2)
                             .arg(fore.name(), back.name());
    }

    QStringList failures_;
};

} // namespace vantrel::test
