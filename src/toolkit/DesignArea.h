#pragma once

#include <QMargins>
#include <QScrollArea>

namespace vantrel {

// The area of a window that holds its client at the design size. It asks for room for the whole
// client but never for more than its limit, the room the screen leaves; a larger client scrolls.
class DesignArea final : public QScrollArea {
  public:
    explicit DesignArea(QWidget* parent);

    void setLimit(const QSize& limit);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  private:
    void showScrollBars(bool shown);

    QSize limit_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
};

// The size an area showing `content` takes within `limit`: the content's own size where it fits,
// and room for the scroll bar (`barExtent` across) that each cut dimension brings.
QSize fittedSize(const QSize& content, const QSize& limit, int barExtent);

// The room a desktop's frame takes around `window`: its own once it is known, else that of
// another of the program's framed windows; nothing for a window without a frame.
QMargins frameMarginsOf(const QWidget& window);

} // namespace vantrel
