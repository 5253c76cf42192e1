#pragma once

#include "reminders/OdometerReadings.h"
#include "reminders/Reminder.h"

#include <QDate>

#include <functional>
#include <optional>

namespace vantrel {

// How near a reminder is, most urgent first.
enum class Urgency {
    Due,    // its date has come, or the highest reading has reached its odometer
    Soon,   // within the margin of either
    NotYet, // neither
    Done,   // completed, and not repeated
};

// How far ahead a reminder is soon; a setting.
struct DueMargin {
    int days = 30;
    qint64 miles = 500;
};

// The date a reminder by odometer is expected to fall due, from how far the vehicle is driven.
enum class Prediction {
    None,              // not by odometer, done, or its reading already reached
    Predicted,         // predictedDate holds it
    NotEnoughReadings, // the log has too few dated readings to tell
};

struct DueState {
    Urgency urgency = Urgency::NotYet;
    Prediction prediction = Prediction::None;
    QDate predictedDate;
    // Whichever of the due date and the predicted date comes first; null when neither is known.
    QDate firstDate;
};

// The state of `reminder` on `today`, for a vehicle whose log gives `readings`. Due at whichever
// of its date and its reading comes first; a day that has come is due on that day. The predicted
// date is today and the days that the miles left from the highest reading take at the vehicle's
// rate (milesPerDay).
DueState dueState(const Reminder& reminder, const OdometerReadings& readings, const QDate& today,
                  const DueMargin& margin = {});
// The same with the vehicle's miles per day given by `rate`, asked only when the prediction needs
// it: a list of one vehicle's reminders works the rate out once.
DueState dueState(const Reminder& reminder, const OdometerReadings& readings, const QDate& today,
                  const DueMargin& margin, const std::function<std::optional<double>()>& rate);

} // namespace vantrel
