/*
 * Finds odometer readings that look wrong in a log and words why each was marked. usualStep first
 * takes the median rise between consecutive valid readings. oddReadings then walks the readings
 * once, comparing each with the last unmarked one, and collects the Lower and Jump marks.
 * oddReadingText turns one mark into a sentence.
 */
#include "history/OdometerMarks.h"

#include "records/NumberText.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

bool isReading(float value) {
    return std::isfinite(value) && value > 0;
}

// The median of the steps up between readings that follow each other; 0 when there are too few.
float usualStep(const std::vector<float>& readings) {
    std::vector<float> steps;
    float last = 0;
    bool started = false;
    for (const float reading : readings) {
        if (!isReading(reading))
            continue;
        // Only rises count as steps. For 89390 then 8929, no step is added, but last still moves
        // to 8929, so the next rise is measured from there.
        if (started && reading > last)
            steps.push_back(reading - last);
        last = reading;
        started = true;
    }
    if (steps.size() < MinimumSteps)
        return 0;
    // With steps {300, 280, 5000, 310}, middle is index 2; nth_element places 310 there (sorted
    // 280, 300, 310, 5000), so the usual step is 310.
    const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
    std::nth_element(steps.begin(), middle, steps.end());
    return *middle;
}

} // namespace

std::vector<OddReading> oddReadings(const std::vector<float>& readings) {
    const float usual = usualStep(readings);
    std::vector<OddReading> odd;
    float reference = 0;
    bool started = false;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const float reading = readings[i];
        if (!isReading(reading))
            continue;
        ReadingMark mark = ReadingMark::None;
        // With reference 89210 and usual 300, 89400 is unmarked and becomes the reference. 92300
        // would be a Jump, since 3090 is over 10 × 300.
        if (started && reading < reference)
            mark = ReadingMark::Lower;
        else if (started && usual > 0 &&
                 double(reading) - double(reference) > JumpFactor * double(usual))
            mark = ReadingMark::Jump;
        if (mark == ReadingMark::None) {
            reference = reading;
            started = true;
            continue;
        }
        // entry is the 1-based position in readings, counting the skipped invalid entries too.
        odd.push_back({static_cast<qint64>(i) + 1, mark, reading, reference, usual});
    }
    return odd;
}

QString oddReadingText(const OddReading& odd) {
    if (odd.mark == ReadingMark::Lower)
        return QStringLiteral("odometer %1 is below the reading before it, %2.")
            .arg(generalNumber(odd.reading), generalNumber(odd.reference));
    return QStringLiteral("odometer %1 is %2 beyond the reading before it, %3; the usual distance "
                          "between entries is %4.")
        .arg(generalNumber(odd.reading), generalNumber(odd.reading - odd.reference),
             generalNumber(odd.reference), generalNumber(odd.usualStep));
}

} // namespace vantrel
