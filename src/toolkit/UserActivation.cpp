/*
 * An application-wide filter sees every mouse press, and a press inside a window that is not the
 * active form's window is passed to Form::activateByUser.
 */
#include "toolkit/UserActivation.h"

#include "toolkit/Form.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace vantrel {

namespace {

class ClickActivation final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            if (Form::activeForm() == nullptr || Form::activeForm()->window() != window)
                Form::activateByUser(window);
        }
        // Returning false lets the press still reach the widget it was aimed at.
        return false;
    }
};

} // namespace

void installUserActivation(QApplication& app) {
    app.installEventFilter(new ClickActivation(&app));
}

} // namespace vantrel
