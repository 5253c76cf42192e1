/*
 * Gives each form a Qt main window and the load, show, hide and unload cycle. FormWindow routes
 * close requests, moves and font changes back to its form through callbacks that Unload
 * disconnects. A global list of forms and a single current active form let activation move between
 * forms. Load builds the design, grows it to fit the captions and runs onLoad; Show then sizes and
 * centres the window and activates it. Unload hides the window at once and only schedules its
 * deletion.
 */
#include "toolkit/Form.h"

#include "toolkit/AccessibleNames.h"
#include "toolkit/DesignArea.h"
#include "toolkit/DesignFit.h"
#include "toolkit/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMoveEvent>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace vantrel {

namespace {

// Cleared whenever its form hides, unloads or is destroyed, so it never points at a form without a
// window.
Form* currentActive = nullptr;

// The top-level window of a form: a request to close it goes to the form, which decides; so do
// a move, such as the desktop's when it puts its frame around the window, and a change of the
// font, the application's or the window's own.
class FormWindow final : public QMainWindow {
  public:
    FormWindow(std::function<void()> onClose, std::function<void()> onMove,
               std::function<void()> onFontChange)
        : onClose_(std::move(onClose)), onMove_(std::move(onMove)),
          onFontChange_(std::move(onFontChange)) {}

    // Cuts the window off from its form, which may go before Qt deletes the window.
    void detach() {
        // After this, events reaching a window scheduled for deletion call no-ops instead of a
        // form that may be gone.
        onClose_ = [] {};
        onMove_ = [] {};
        onFontChange_ = [] {};
    }

  protected:
    bool event(QEvent* event) override {
        // The base class runs first, so fonts have reached the controls before the form measures
        // them.
        const bool handled = QMainWindow::event(event);
        // The base class has passed the new font on to the controls by now.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange)
            onFontChange_();
        return handled;
    }
    void closeEvent(QCloseEvent* event) override {
        // Ignoring the event keeps Qt from closing the window; onCloseRequest may Hide or Unload
        // instead.
        event->ignore();
        onClose_();
    }
    void moveEvent(QMoveEvent* event) override {
        QMainWindow::moveEvent(event);
        onMove_();
    }

  private:
    std::function<void()> onClose_;
    std::function<void()> onMove_;
    std::function<void()> onFontChange_;
};

std::vector<Form*>& allForms() {
    // A function-local static exists before any form's constructor uses it, whatever the order of
    // static initialization.
    static std::vector<Form*> forms;
    return forms;
}

} // namespace

Form::Form(QString name) : name_(std::move(name)) {
    allForms().push_back(this);
}

Form::~Form() {
    std::erase(allForms(), this);
    if (currentActive == this)
        currentActive = nullptr;
    // If Qt has already deleted the window, the QPointer is null and the delete does nothing.
    delete window_.data();
}

void Form::Load() {
    // loading_ stops a call made during build from starting a second load.
    if (isLoaded() || loading_)
        return;
    loading_ = true;
    installAccessibleNames();
    window_ = new FormWindow([this] { onCloseRequest(); }, [this] { centreInFrame(); },
                             [this] { fontChanged(); });
    window_->setObjectName(name_);
    // The form, not Qt, decides when this window goes, so closing it must not end the application.
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    build(*window_);
    // loading_ is still set here, so font changes raised while building do not start a second fit.
    fitCaptions();
    loading_ = false;
    onLoad();
}

void Form::Show() {
    Load();
    if (!isLoaded())
        return; // the load handler unloaded the form again
    window_->show();
    // Centring follows show; a frame not yet known at this point is handled later by centreInFrame
    // on the move that comes once the frame is drawn.
    centreInFrame();
    window_->raise();
    window_->activateWindow();
    QApplication::setActiveWindow(window_);
    makeActive();
}

void Form::Hide() {
    if (!isLoaded())
        return;
    window_->hide();
    if (currentActive == this)
        currentActive = nullptr;
}

void Form::Unload() {
    if (!isLoaded())
        return;
    // This flag lets makeActive skip onDeactivate for a form that is already being torn down.
    unloading_ = true;
    onUnload();
    unloading_ = false;
    QMainWindow* doomed = window_;
    // window_ is cleared first, so isLoaded is false for any handler running during the teardown
    // below.
    window_.clear();
    if (currentActive == this)
        currentActive = nullptr;
    doomed->hide();
    // Stopped timers cannot fire into a window that is only waiting for deletion.
    for (QTimer* timer : doomed->findChildren<QTimer*>())
        timer->stop();
    doomed->setObjectName(QString());
    static_cast<FormWindow*>(doomed)->detach();
    // Deletion is deferred so that Unload may be called from inside one of this window's own
    // handlers.
    doomed->deleteLater();
}

bool Form::isVisible() const {
    return isLoaded() && window_->isVisible();
}

QString Form::caption() const {
    return isLoaded() ? window_->windowTitle() : QString();
}

void Form::setCaption(const QString& caption) {
    if (isLoaded())
        window_->setWindowTitle(caption);
}

bool Form::fitCaptions() {
    QWidget* area = client();
    if (area == nullptr)
        return false;
    const double growth = growthToFit(*area);
    if (growth <= 1)
        return false;
    growDesign(*area, growth);
    return true;
}

void Form::fontChanged() {
    // When the design did not grow, the window keeps its current size.
    if (loading_ || !isLoaded() || !fitCaptions())
        return;
    // The layout is activated first so that adjustSize sees the client's new fixed size.
    window_->layout()->activate();
    window_->adjustSize();
}

QWidget* Form::client() const {
    if (!isLoaded())
        return nullptr;
    // There is a client only when setDesignSize made a DesignArea the central widget.
    auto* area = dynamic_cast<DesignArea*>(window_->centralWidget());
    return area ? area->widget() : nullptr;
}

void Form::centre() {
    if (!isLoaded())
        return;
    // A window about to open goes on the screen of the program's window in front.
    const Form* front = currentActive;
    // Only a hidden form about to open follows the front form's screen; a visible form stays on
    // its own.
    const bool opening = !window_->isVisible() && front && front != this && front->isVisible();
    const QScreen* screen = opening ? front->window_->screen() : window_->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QMargins frame = frameMarginsOf(*window_);
    // Null margins on a framed window mean the desktop has not drawn the frame yet.
    frameUnknown_ = frame.isNull() && !(window_->windowFlags() & Qt::FramelessWindowHint);
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    if (auto* design = dynamic_cast<DesignArea*>(window_->centralWidget())) {
        const int menuHeight =
            window_->menuWidget() ? window_->menuWidget()->sizeHint().height() : 0;
        // The design may use what is left of the screen after the frame and menu bar, e.g.
        // 1920x1040 less a 16x39 frame and a 22-pixel menu gives 1904x979; a larger client
        // scrolls.
        design->setLimit(area.size() - frameSize - QSize(0, menuHeight));
    }
    window_->layout()->activate();
    window_->adjustSize();
    const QSize outer = window_->size() + frameSize;
    // A window larger than the area is pinned to its top-left corner; otherwise, e.g. 1000 wide in
    // 1920, x is area.x() + 460.
    window_->move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                  area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

// The first window of the program cannot know the frame the desktop draws around it until it is
// shown: once the frame is there, the window is centred again with it.
void Form::centreInFrame() {
    // This runs on every move, but it centres only once, when a frame that was unknown becomes
    // known.
    if (!frameUnknown_ || !isVisible() || frameMarginsOf(*window_).isNull())
        return;
    // Cleared before centring, so the move that centre makes returns here at once.
    frameUnknown_ = false;
    centre();
}

Form* Form::activeForm() {
    return currentActive;
}

void Form::activateByUser(QWidget* window) {
    for (Form* form : allForms()) {
        // Clicks into hidden windows, or windows of no form, change nothing.
        if (form->window_ == window && form->isVisible()) {
            form->makeActive();
            return;
        }
    }
}

void Form::makeActive() {
    if (currentActive == this)
        return;
    Form* previous = currentActive;
    // The new form is recorded before onDeactivate runs, so that a handler reading activeForm sees
    // it.
    currentActive = this;
    if (previous && previous->isLoaded() && !previous->unloading_)
        previous->onDeactivate();
    // If onDeactivate activated another form or unloaded this one, onActivate is skipped.
    if (currentActive == this && isLoaded())
        onActivate();
}

QWidget* Form::setDesignSize(int widthTwips, int heightTwips) {
    // The client has no parent until setWidget gives it to the area.
    auto* area = new DesignArea(window_);
    auto* client = new QWidget;
    client->setObjectName(name_ + QStringLiteral("Client"));
    // The client keeps the design size converted from twips; only growDesign changes it.
    client->setFixedSize(twips(widthTwips), twips(heightTwips));
    area->setWidget(client);
    window_->setCentralWidget(area);
    // The window then follows its contents' size hints, which DesignArea keeps within its limit.
    window_->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return client;
}

QMenu* Form::addMenu(const char* name, const QString& caption) {
    QMenu* menu = window_->menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    // Naming the action as well lets findControl find the menu both as a QMenu and as a QAction.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* Form::addMenuCommand(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* Form::addBarCommand(const char* name, const QString& caption) {
    QAction* action = window_->menuBar()->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QObject* Form::findControl(const char* name, const QMetaObject& type) const {
    QObject* found = nullptr;
    if (isLoaded()) {
        const QString wanted = QString::fromLatin1(name);
        for (QObject* child : window_->findChildren<QObject*>(wanted)) {
            // Several objects may share a name, so the first one of the requested type is taken.
            if (type.cast(child)) {
                found = child;
                break;
            }
        }
    }
    if (!found) {
        std::fprintf(stderr, "%s has no control %s of kind %s\n", qPrintable(name_), name,
                     type.className());
        // A control missing by name or type is a programming error and ends the program at once.
        std::abort();
    }
    return found;
}

} // namespace vantrel
