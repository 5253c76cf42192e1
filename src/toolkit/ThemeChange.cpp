/*
 * onThemeChange makes a ThemeWatch the child of the widget, so the watch lives and dies with it.
 * The watch filters the widget's events and calls the callback on each palette or font change. It
 * consumes nothing: every event still reaches the widget.
 */
#include "toolkit/ThemeChange.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace vantrel {

namespace {

class ThemeWatch final : public QObject {
  public:
    ThemeWatch(QWidget& widget, std::function<void()> changed)
        : QObject(&widget), changed_(std::move(changed)) {
        widget.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
            changed_();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> changed_;
};

} // namespace

void onThemeChange(QWidget& widget, std::function<void()> changed) {
    new ThemeWatch(widget, std::move(changed));
}

} // namespace vantrel
