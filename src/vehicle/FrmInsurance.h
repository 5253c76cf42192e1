#pragma once

#include "records/KeyRules.h"
#include "toolkit/Form.h"
#include "vehicle/VehicleBoxes.h"

#include <array>

namespace vantrel {

// The insurance part of the vehicle record: company, agent and policy. It lives exactly as long
// as the vehicle window, which loads it hidden, shows it on request and stores its boxes when it
// saves the vehicle.
class FrmInsurance final : public Form {
  public:
    FrmInsurance();

    // The boxes in tab order with what a typed key does in each.
    static constexpr std::array<BoxKeyRule, 13> KeyRules{{
        {"txtInsCompany", true, nullptr, "txtInsAddress"},
        {"txtInsAddress", true, nullptr, "txtInsCity"},
        {"txtInsCity", true, charset::NameChars, "txtInsState"},
        {"txtInsState", true, nullptr, "txtInsZip"},
        {"txtInsZip", true, charset::DigitsHyphen, "txtInsAgent"},
        {"txtInsAgent", true, nullptr, "txtInsPhone"},
        {"txtInsPhone", true, charset::PhoneCharsSlash, "txtPolicyNumber"},
        {"txtPolicyNumber", true, nullptr, "txtInsPremium"},
        {"txtInsPremium", false, charset::DigitsPoint, "txtInsTerm"},
        {"txtInsTerm", true, nullptr, "txtInsDate"},
        {"txtInsDate", true, charset::DateCharsPoint, "txtInsDeductable"},
        {"txtInsDeductable", false, charset::DigitsPoint, "txtInsCoverage"},
        {"txtInsCoverage", true, nullptr, "txtInsCompany"},
    }};

    // Copies the texts of the 13 boxes into the insurance fields of `vehicle`.
    void storeInto(VehicleRecord& vehicle) const;

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    // Closing the window does what Vehicle Information does, date check included.
    void onCloseRequest() override { mnuVehicleInfoClick(); }

  private:
    void mnuVehicleInfoClick();
};

FrmInsurance& frmInsurance();

} // namespace vantrel
