#include "toolkit/CommandKeys.h"

#include "records/KeyRules.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vantrel {

namespace {

constexpr Qt::KeyboardModifiers CommandModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Whether the key names a character (a letter, a digit, a sign), as against Enter, an arrow and
// the like, which Qt numbers from Key_Escape on.
bool isCharacterKey(const QKeyEvent& event) {
    if (event.key() >= Qt::Key_Space && event.key() < Qt::Key_Escape)
        return true;
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Drops the stray command keys sent to the object it watches, with a beep.
class StrayKeyFilter final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            !isStrayCommandKey(*static_cast<QKeyEvent*>(event)))
            return QObject::eventFilter(watched, event);
        Beep();
        return true;
    }
};

} // namespace

bool isControlLetter(const QKeyEvent& event) {
    return (event.modifiers() & CommandModifiers) == Qt::ControlModifier &&
           event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z;
}

bool isStrayCommandKey(const QKeyEvent& event) {
    return (event.modifiers() & CommandModifiers) && isCharacterKey(event) &&
           !isControlLetter(event);
}

void refuseStrayCommandKeys(QLineEdit& box) {
    box.installEventFilter(new StrayKeyFilter(&box));
}

} // namespace vantrel
