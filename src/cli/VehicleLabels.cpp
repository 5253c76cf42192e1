/*
 * Holds the table of vehicle record fields. Each entry carries its window, its label name, the
 * caption printed beside it and a pointer to the QString member holding its value. vehicleLabels
 * hands out a span over this static array.
 */
#include "cli/VehicleLabels.h"

namespace vantrel::cli {

namespace {

using VR = VehicleRecord;

// showCommand compares the window names with strcmp and names "frmInsurance" itself, so these
// strings must keep their spelling.
constexpr const char* Vehicle = "frmVehicleInfo";
constexpr const char* Insurance = "frmInsurance";

// Order matters: showCommand starts a new heading whenever the window changes, so the entries of
// each window must stay together.
const VehicleLabel Labels[] = {
    {Vehicle, "lblMake", "Make:", &VR::Make},
    {Vehicle, "lblModel", "Model:", &VR::Model},
    {Vehicle, "lblYear", "Year:", &VR::Year},
    {Vehicle, "lblSN", "Serial Number:", &VR::SerialNumber},
    {Vehicle, "lblLicenseNumber", "License Number:", &VR::LicenseNumber},
    {Vehicle, "lblPaintCode", "Paint Code:", &VR::PaintCode},
    {Vehicle, "lblOdometer", "Odometer:", &VR::Odometer},
    {Vehicle, "lblWarranty", "Warranty:", &VR::Warranty},
    {Vehicle, "lblDatePurchased", "Date Purchased:", &VR::DatePurchased},
    {Vehicle, "lblDealer", "Dealer:", &VR::Dealer},
    {Vehicle, "lblDealerAddress", "Address:", &VR::DealerAddress},
    {Vehicle, "lblDealerCity", "City:", &VR::DealerCity},
    {Vehicle, "lblDealerState", "State:", &VR::DealerState},
    {Vehicle, "lblDealerBusiness", "Phone", &VR::DealerPhone},
    {Vehicle, "lblZip", "Zip:", &VR::DealerZip},
    {Vehicle, "lblLienHolder", "Lien Holder:", &VR::LienHolder},
    {Vehicle, "lblLienAddress", "Address:", &VR::LienAddress},
    {Vehicle, "lblLienCity", "City:", &VR::LienCity},
    {Vehicle, "lblLienState", "State:", &VR::LienState},
    {Vehicle, "lblLienPH", "Phone", &VR::LienPhone},
    {Vehicle, "lblLienFax", "Zip:", &VR::LienZip},
    {Vehicle, "lblLienAccountNumber", "Account Number:", &VR::AccountNumber},
    {Insurance, "Label1", "Company:", &VR::InsCompany},
    {Insurance, "Label2", "Address:", &VR::InsAddress},
    {Insurance, "Label3", "City:", &VR::InsCity},
    {Insurance, "Label4", "State:", &VR::InsState},
    {Insurance, "Label5", "Zip:", &VR::InsZip},
    {Insurance, "Label7", "Agent:", &VR::InsAgent},
    {Insurance, "Label6", "Phone :", &VR::InsPhone},
    {Insurance, "Label8", "Policy Number:", &VR::PolicyNumber},
    {Insurance, "Label9", "Premium:", &VR::InsPremium},
    {Insurance, "Label10", "Term:", &VR::InsTerm},
    {Insurance, "Label12", "Date Due:", &VR::InsDate},
    {Insurance, "Label13", "Deductible:", &VR::InsDeductable},
    {Insurance, "Label11", "Coverage:", &VR::InsCoverage},
};

} // namespace

// The span covers the static array, so it stays valid for the whole program; its size is the count
// of entries above.
std::span<const VehicleLabel> vehicleLabels() {
    return Labels;
}

} // namespace vantrel::cli
