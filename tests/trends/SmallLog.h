#pragma once

#include "records/ServiceRecord.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vantrel::test {

// One entry of a small log: its date, fuel and odometer, and some other costs.
struct Entry {
    const char* date;
    float gallons = 0, price = 0, odometer = 0;
    qint16 quarts = 0;
    float perQuart = 0, oilFilter = 0, airFilter = 0, coolant = 0, lube = 0, warranty = 0,
          nonWarranty = 0, other = 0;
};

// The stored bytes of a log of `entries`, in that order.
inline QByteArray logOf(const std::vector<Entry>& entries) {
    QByteArray log;
    for (const Entry& e : entries) {
        ServiceRecord r;
        r.Date = QString::fromLatin1(e.date);
        r.Gallons = e.gallons;
        r.PricePerGallon = e.price;
        r.Odometer = e.odometer;
        r.Quarts = e.quarts;
        r.PricePerQuart = e.perQuart;
        r.OilFilter = e.oilFilter;
        r.AirFilter = e.airFilter;
        r.Coolant = e.coolant;
        r.Lube = e.lube;
        r.Warranty = e.warranty;
        r.NonWarranty = e.nonWarranty;
        r.Other = e.other;
        log += encodeService(r);
    }
    return log;
}

} // namespace vantrel::test
