#pragma once

#include "toolkit/Form.h"
#include "trends/QuickFill.h"
#include "trends/QuickFillLog.h"

#include <QObject>

class QWidget;

namespace vantrel {

// Quick Fill-up: a fill of the selected vehicle typed in a few boxes, today's date filled in.
// Enter moves from box to box and saves at the last; the price or the total follows from the
// other. A reading the history would mark asks first. After Save the window stays on the vehicle,
// cleared for the next fill, and says what was saved.
class FrmQuickFill final : public Form, public QObject {
  public:
    FrmQuickFill();

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    void onCloseRequest() override { cmdCloseClick(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* box(QuickFillBox which) const;
    void priceEdited();
    void totalEdited();
    void quantityEdited();
    void clearForNextFill();
    void cmdSaveClick();
    void cmdCloseClick();

    Units units_ = Units::US;
    PriceGiven given_ = PriceGiven::PerUnit;
    QuickFillLog log_; // the vehicle's log, read when the window opens and kept by each Save
};

FrmQuickFill& frmQuickFill();

} // namespace vantrel
