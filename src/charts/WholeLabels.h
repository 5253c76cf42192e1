#pragma once

class QAbstractAxis;
class QChart;

namespace vantrel {

// Keeps the labels of `axis`, a category axis along the bottom of `chart`, whole: when the
// widest of them is wider than the room between two of them, as with a large font in a small
// chart, they are turned upright instead of being cut to "F..." or drawn over each other.
void keepLabelsWhole(QChart* chart, QAbstractAxis* axis);

} // namespace vantrel
