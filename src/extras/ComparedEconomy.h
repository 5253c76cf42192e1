#pragma once

#include "trends/FuelEconomy.h"

#include <QString>
#include <QStringList>

namespace vantrel {

// The economy of a vehicle drawn beside the one shown in the Fuel Economy window, read as that
// one's is: its log with the fill marks of its entries from the companion database.
struct ComparedEconomy {
    QString vehicle;
    EconomySeries economy;
    // Why nothing is drawn for it: its log is missing or cannot be read. Empty when it is read.
    QString problem;
};

// The economy of the vehicle `vehicle` of the records folder `folder`, which is the working
// folder. Its log is only read, and never made when missing. What the database gives to tell is
// left out: it is the shown vehicle's database too, told of when the window opens.
ComparedEconomy readComparedEconomy(const QString& folder, const QString& vehicle);

// The vehicles that can be compared with `shown`: every vehicle file but its own, in the order
// of the vehicle list.
QStringList comparableVehicles(const QString& shown);

} // namespace vantrel
