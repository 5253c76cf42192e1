#include "toolkit/Form.h"

#include "toolkit/Twips.h"

#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vantrel {

namespace {

Form* currentActive = nullptr;

std::vector<Form*>& allForms() {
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
    delete window_.data();
}

void Form::Load() {
    if (isLoaded() || loading_)
        return;
    loading_ = true;
    window_ = new QMainWindow;
    window_->setObjectName(name_);
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    build(*window_);
    loading_ = false;
    onLoad();
}

void Form::Show() {
    Load();
    if (!isLoaded())
        return; // the load handler unloaded the form again
    window_->show();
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
    unloading_ = true;
    onUnload();
    unloading_ = false;
    QMainWindow* doomed = window_;
    window_.clear();
    if (currentActive == this)
        currentActive = nullptr;
    doomed->hide();
    for (QTimer* timer : doomed->findChildren<QTimer*>())
        timer->stop();
    doomed->setObjectName(QString());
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

void Form::centre() {
    if (!isLoaded())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    const QSize size = window_->frameGeometry().size().expandedTo(window_->size());
    window_->move(area.x() + (area.width() - size.width()) / 2,
                  area.y() + (area.height() - size.height()) / 2);
}

Form* Form::activeForm() {
    return currentActive;
}

void Form::activateByUser(QWidget* window) {
    for (Form* form : allForms()) {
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
    currentActive = this;
    if (previous && previous->isLoaded() && !previous->unloading_)
        previous->onDeactivate();
    if (currentActive == this && isLoaded())
        onActivate();
}

void Form::setDesignSize(int widthTwips, int heightTwips) {
    QWidget* client = new QWidget(window_);
    client->setObjectName(name_ + QStringLiteral("Client"));
    client->setFixedSize(twips(widthTwips), twips(heightTwips));
    window_->setCentralWidget(client);
    window_->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QMenu* Form::addMenu(const char* name, const QString& caption) {
    QMenu* menu = window_->menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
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
            if (type.cast(child)) {
                found = child;
                break;
            }
        }
    }
    if (!found) {
        std::fprintf(stderr, "%s has no control %s of kind %s\n", qPrintable(name_), name,
                     type.className());
        std::abort();
    }
    return found;
}

} // namespace vantrel
