/*
 * Fixed sample data for tests: one vehicle with every field filled, three service entries of it,
 * and the stored bytes of a log. logOf encodes each entry with encodeService and joins the results
 * in the order given. The result can be compared with a service file, or passed on wherever whole
 * stored entries are expected.
 */
#pragma once

#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"

#include <vector>

namespace vantrel::test {

// A vehicle as a person would type it: every field holds what its box lets through.
inline VehicleRecord sampleVehicle() {
    VehicleRecord v;
    v.Make = QStringLiteral("CHEVROLET");
    v.Model = QStringLiteral("CAVALIER RS");
    v.Year = QStringLiteral("1995");
    v.SerialNumber = QStringLiteral("1G1JC1249S7123456");
    v.LicenseNumber = QStringLiteral("ABC1234");
    v.PaintCode = QStringLiteral("BRIGHT RED 81");
    // The odometer is text here, comma included, unlike the whole-number odometers of the service
    // entries.
    v.Odometer = QStringLiteral("12,345");
    v.Warranty = QStringLiteral("3 YEARS/36,000 MILES");
    v.DatePurchased = QStringLiteral("01/15/95");
    v.Dealer = QStringLiteral("BOB SMITH CHEVROLET, INC.");
    v.DealerAddress = QStringLiteral("1200 W. BROAD ST.");
    v.DealerCity = QStringLiteral("COLUMBUS");
    v.DealerState = QStringLiteral("OH");
    v.DealerPhone = QStringLiteral("(614)555-0123");
    v.DealerZip = QStringLiteral("43215");
    v.LienHolder = QStringLiteral("BANC ONE");
    v.LienAddress = QStringLiteral("100 E. BROAD ST.");
    v.LienCity = QStringLiteral("COLUMBUS");
    v.LienState = QStringLiteral("OH");
    v.LienPhone = QStringLiteral("(614)555-0199");
    // Nine digits without a hyphen, while the insurer's ZIP below uses the hyphenated form, so
    // both shapes are covered.
    v.LienZip = QStringLiteral("432151234");
    v.AccountNumber = QStringLiteral("AUTO-55512");
    v.InsCompany = QStringLiteral("STATE FARM INSURANCE");
    v.InsAddress = QStringLiteral("1440 GRANVILLE RD.");
    v.InsCity = QStringLiteral("NEWARK");
    v.InsState = QStringLiteral("OH");
    v.InsZip = QStringLiteral("43055-1234");
    v.InsPhone = QStringLiteral("(740)555-0142");
    v.InsAgent = QStringLiteral("MARY JONES");
    v.PolicyNumber = QStringLiteral("123 4567-B08-35");
    v.InsPremium = QStringLiteral("412.50");
    v.InsTerm = QStringLiteral("6 MONTHS");
    v.InsDate = QStringLiteral("07/15/95");
    v.InsCoverage = QStringLiteral("FULL, $250 DEDUCTIBLE");
    // Agrees with the $250 written into the coverage text above.
    v.InsDeductable = QStringLiteral("250");
    return v;
}

// Three service entries of that vehicle: fuel twice, then an oil change with filters.
inline std::vector<ServiceRecord> sampleServiceEntries() {
    ServiceRecord fuel;
    fuel.Date = QStringLiteral("02/03/95");
    fuel.Dealer = QStringLiteral("SUNOCO ON HIGH ST.");
    fuel.Brand = QStringLiteral("SUNOCO 87");
    fuel.Gallons = 11.2f;
    fuel.PricePerGallon = 1.19f;
    fuel.Odometer = 12610;

    // Copied from the first entry, so the dealer and brand stay the same and only the date, fuel
    // and odometer change.
    ServiceRecord second = fuel;
    second.Date = QStringLiteral("02/17/95");
    second.Gallons = 12.5f;
    second.PricePerGallon = 1.29f;
    // The odometers rise 12610, 12905, 13202, gaps of 295 and 297 miles.
    second.Odometer = 12905;

    // Starts from a fresh record, so the fuel fields keep whatever defaults ServiceRecord gives.
    ServiceRecord oil;
    oil.Date = QStringLiteral("03/02/95");
    oil.Dealer = QStringLiteral("BOB SMITH CHEVROLET");
    oil.Quarts = 4;
    oil.PricePerQuart = 1.89f;
    oil.OilFilter = 6.95f;
    oil.AirFilter = 12.5f;
    oil.Lube = 12.5f;
    oil.Odometer = 13202;
    return {fuel, second, oil};
}

// The bytes of a log of these entries, as the service file holds them.
inline QByteArray logOf(const std::vector<ServiceRecord>& entries) {
    // An empty list gives an empty array.
    QByteArray bytes;
    for (const ServiceRecord& entry : entries)
        bytes += encodeService(entry);
    return bytes;
}

} // namespace vantrel::test
