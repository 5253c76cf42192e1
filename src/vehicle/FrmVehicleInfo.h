#pragma once

#include "records/KeyRules.h"
#include "toolkit/Form.h"

#include <array>

namespace vantrel {

// The vehicle window: the vehicle, its dealer and its lien holder, for a new vehicle (empty
// boxes) or the selected one (its stored record). Save Vehicle writes these boxes together with
// those of the insurance window as the vehicle's record.
class FrmVehicleInfo final : public Form {
  public:
    FrmVehicleInfo();

    // The boxes in tab order with what a typed key does in each. Enter follows the tab order but
    // for the State, Phone and Zip boxes of the dealer and the lien holder, where it goes from
    // State to Zip, from Zip to Phone and from Phone on to the next block.
    static constexpr std::array<BoxKeyRule, 22> KeyRules{{
        {"txtMake", true, charset::Letters, "txtModel"},
        {"txtModel", true, nullptr, "txtYear"},
        {"txtYear", false, charset::Digits, "txtSerialNumber"},
        {"txtSerialNumber", true, nullptr, "txtLicenseNumber"},
        {"txtLicenseNumber", true, nullptr, "txtPaintCode"},
        {"txtPaintCode", true, nullptr, "txtOdometer"},
        {"txtOdometer", true, charset::DigitsComma, "txtWarranty"},
        {"txtWarranty", true, nullptr, "txtDatePurchased"},
        {"txtDatePurchased", true, charset::DateChars, "txtDealer"},
        {"txtDealer", true, charset::NameChars, "txtDealerAddress"},
        {"txtDealerAddress", true, nullptr, "txtDealerCity"},
        {"txtDealerCity", true, charset::NameChars, "txtDealerState"},
        {"txtDealerState", true, charset::NameCharsAlt, "txtDealerzip"},
        {"txtDealerPhone", false, charset::PhoneChars, "txtLienHolder"},
        {"txtDealerzip", false, charset::Digits, "txtDealerPhone"},
        {"txtLienHolder", true, charset::NameChars, "txtLienAddress"},
        {"txtLienAddress", true, nullptr, "txtLienCity"},
        {"txtLienCity", true, charset::NameChars, "txtLienState"},
        {"txtLienState", true, charset::NameChars, "txtLienZip"},
        {"txtLienPhone", false, charset::PhoneChars, "txtAccountNumber"},
        {"txtLienZip", false, charset::Digits, "txtLienPhone"},
        {"txtAccountNumber", true, nullptr, nullptr},
    }};

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    // Closing the window does what Exit does.
    void onCloseRequest() override { mnuExitClick(); }

  private:
    void buildFrames(QWidget* client);
    void mnuSaveClick();
    void mnuInsInfoClick();
    void mnuExitClick();
    // Whether the purchase date is a full date; if not, says so and puts the focus there.
    bool checkPurchaseDate();

    // The vehicle file read at load in edit mode, by its name on disk; empty in new mode.
    QString loadedFile_;
};

FrmVehicleInfo& frmVehicleInfo();

} // namespace vantrel
