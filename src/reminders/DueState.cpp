/*
 * Rates a reminder by its date and by the vehicle's highest odometer reading, keeping the more
 * urgent of the two. For an odometer reminder that is not yet reached, it predicts the due day
 * from a miles-per-day rate. The rate comes through a callback, so it is worked out only when a
 * prediction needs it.
 */
#include "reminders/DueState.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

Urgency byDate(const QDate& due, const QDate& today, const DueMargin& margin) {
    if (today >= due)
        return Urgency::Due;
    // Example: due on the 31st, today the 1st, margin 30 days gives 30 days left, so Soon; a
    // 29-day margin gives NotYet.
    return today.daysTo(due) <= margin.days ? Urgency::Soon : Urgency::NotYet;
}

Urgency byReading(qint64 due, double highest, const DueMargin& margin) {
    if (highest >= double(due))
        return Urgency::Due;
    // Example: due at 50,000, highest 49,600, margin 500 leaves 400 miles, so Soon.
    return double(due) - highest <= double(margin.miles) ? Urgency::Soon : Urgency::NotYet;
}

Urgency mostUrgent(Urgency a, Urgency b) {
    // Depends on the enum order Due, Soon, NotYet, Done, where a smaller value is more urgent.
    return std::min(a, b);
}

} // namespace

DueState dueState(const Reminder& reminder, const OdometerReadings& readings, const QDate& today,
                  const DueMargin& margin) {
    return dueState(reminder, readings, today, margin,
                    [&] { return milesPerDay(readings, today); });
}

DueState dueState(const Reminder& reminder, const OdometerReadings& readings, const QDate& today,
                  const DueMargin& margin, const std::function<std::optional<double>()>& rate) {
    DueState state;
    if (reminder.done) {
        state.urgency = Urgency::Done;
        return state;
    }
    if (reminder.dueDate.isValid()) {
        state.urgency = byDate(reminder.dueDate, today, margin);
        state.firstDate = reminder.dueDate;
    }
    if (!reminder.dueOdometer)
        return state;
    const Urgency reading = byReading(*reminder.dueOdometer, readings.highest, margin);
    state.urgency = reminder.dueDate.isValid() ? mostUrgent(state.urgency, reading) : reading;
    // A reading already reached needs no prediction, so the rate is never asked for.
    if (reading == Urgency::Due)
        return state;
    const std::optional<double> perDay = rate();
    if (!perDay) {
        state.prediction = Prediction::NotEnoughReadings;
        return state;
    }
    const double miles = double(*reminder.dueOdometer) - readings.highest;
    state.prediction = Prediction::Predicted;
    // Rounds up: 410 miles at 40 a day is 10.25, so the predicted day is 11 days from today.
    state.predictedDate = today.addDays(qint64(std::ceil(miles / *perDay)));
    if (!state.firstDate.isValid() || state.predictedDate < state.firstDate)
        state.firstDate = state.predictedDate;
    return state;
}

} // namespace vantrel
