#pragma once

#include <QFont>
#include <QStringList>

class QWidget;

namespace vantrel::test {

// The application's font made `factor` times as large for as long as it lives.
class LargerFont {
  public:
    explicit LargerFont(double factor);
    ~LargerFont();
    LargerFont(const LargerFont&) = delete;
    LargerFont& operator=(const LargerFont&) = delete;

  private:
    QFont before_;
};

// The captions of `window` that do not fit the control showing them, one line each: a label's,
// button's or frame's text wider or taller than its room by its font's metrics (unless the
// control's tooltip gives the whole text), and a chart's text cut short with an ellipsis, but
// for a name in a legend that gives it whole as its tooltip.
QStringList cutCaptions(QWidget* window);

} // namespace vantrel::test
