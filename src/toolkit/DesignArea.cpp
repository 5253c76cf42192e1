#include "toolkit/DesignArea.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

namespace vantrel {

namespace {

bool hasFrame(const QWidget& window) {
    return !(window.windowFlags() & Qt::FramelessWindowHint);
}

QMargins knownFrame(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

DesignArea::DesignArea(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("designArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    showScrollBars(false);
}

void DesignArea::setLimit(const QSize& limit) {
    limit_ = limit.expandedTo(QSize(1, 1));
    const QSize content = widget() ? widget()->size() : QSize();
    showScrollBars(content.width() > limit_.width() || content.height() > limit_.height());
    updateGeometry();
}

// A client that fits never shows a scroll bar, not even for a moment while the window is laid
// out; one that does not fit also scrolls by the keys (arrows, Page Up and Down).
void DesignArea::showScrollBars(bool shown) {
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
}

QSize DesignArea::sizeHint() const {
    if (!widget())
        return {};
    return fittedSize(widget()->size(), limit_,
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

QSize fittedSize(const QSize& content, const QSize& limit, int barExtent) {
    bool tall = content.height() > limit.height();
    bool wide = content.width() > limit.width();
    // A bar for one dimension takes room from the other, which may then need its own.
    for (int pass = 0; pass < 2; ++pass) {
        wide = wide || (tall && content.width() + barExtent > limit.width());
        tall = tall || (wide && content.height() + barExtent > limit.height());
    }
    return {std::min(content.width() + (tall ? barExtent : 0), limit.width()),
            std::min(content.height() + (wide ? barExtent : 0), limit.height())};
}

QMargins frameMarginsOf(const QWidget& window) {
    if (!hasFrame(window))
        return {};
    if (const QMargins own = knownFrame(window); !own.isNull())
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || !hasFrame(*other))
            continue;
        if (const QMargins frame = knownFrame(*other); !frame.isNull())
            return frame;
    }
    return {};
}

} // namespace vantrel
