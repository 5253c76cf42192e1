#pragma once

#include <QColor>
#include <QWidget>

namespace vantrel {

// A drawn rectangle, square-cornered or rounded, outlined and optionally filled.
class Shape : public QWidget {
    Q_OBJECT

  public:
    Shape(QWidget* parent, const char* name, bool rounded, const QColor& border,
          const QColor& fill = QColor());

    // The colour the shape is filled with; invalid when it is not filled.
    const QColor& fill() const { return fill_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool rounded_;
    QColor border_;
    QColor fill_;
};

} // namespace vantrel
