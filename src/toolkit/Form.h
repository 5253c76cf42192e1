#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

class QMenu;
class QAction;

namespace vantrel {

// A window of the program with the life cycle the windows are written for:
// Load builds the controls and runs the load handler once; Show loads if
// needed, shows and makes the form the program's active form (raising its
// activation handler whenever it was not already active); Hide hides; Unload
// throws the controls away, so a later Load builds them fresh.
//
// A form may be unloaded from inside one of its own handlers: Unload hides the
// window at once and lets Qt delete it once the handler has returned.
class Form {
  public:
    explicit Form(QString name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    void Load();
    void Show();
    void Hide();
    void Unload();

    bool isLoaded() const { return !window_.isNull(); }
    bool isVisible() const;
    const QString& name() const { return name_; }
    QMainWindow* window() const { return window_; }

    // The area the window's controls are drawn on, at its design size.
    QWidget* client() const;

    QString caption() const;
    void setCaption(const QString& caption);
    // Sizes the window to its design, no larger than the screen it is on allows (a larger
    // design scrolls), and centres it on that screen.
    void centre();

    // The control of this form named `name`; a missing control is a
    // programming error and stops the program loudly.
    template <class T> T* control(const char* name) const {
        return static_cast<T*>(findControl(name, T::staticMetaObject));
    }

    // The form the program treats as active, or nullptr.
    static Form* activeForm();
    // Called when the person clicks into one of the program's windows.
    static void activateByUser(QWidget* window);

  protected:
    // Builds the window's controls (its design); runs once per Load.
    virtual void build(QMainWindow& window) = 0;
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onUnload() {}
    // A request to close the window, as a desktop sends for its close button or Alt+F4. The
    // window takes the way back its own commands offer; by default it stays open.
    virtual void onCloseRequest() {}

    // Design helpers for subclasses. Gives the client area the controls are placed on.
    QWidget* setDesignSize(int widthTwips, int heightTwips);
    QMenu* addMenu(const char* name, const QString& caption);
    QAction* addMenuCommand(QMenu* menu, const char* name, const QString& caption);
    QAction* addBarCommand(const char* name, const QString& caption);

  private:
    QObject* findControl(const char* name, const QMetaObject& type) const;
    // Grows the design when the application's font is larger than the one it was drawn for, so
    // that no caption is cut; true when it grew. A design never shrinks.
    bool fitCaptions();
    // Fits the design again to a font changed while the window is loaded, and the window to it.
    void fontChanged();
    void makeActive();
    void centreInFrame();

    QString name_;
    QPointer<QMainWindow> window_;
    bool loading_ = false;
    bool unloading_ = false;
    // Centred before the desktop's frame around the window was known.
    bool frameUnknown_ = false;
};

} // namespace vantrel
