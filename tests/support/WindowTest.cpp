/*
 * Fixture that window tests derive from. SetUp moves the process into a fresh temporary folder,
 * keeps QSettings there, resets program state, and installs the scripted platform and its beep
 * handler. TearDown destroys all forms and lets deferred deletes run. It then checks that no
 * top-level widget is visible and that every scripted answer was used, and undoes SetUp's changes.
 * The helpers in between resolve names inside that folder and send real mouse and key input
 * through QTest.
 */
#include "support/WindowTest.h"

#include "records/KeyRules.h"
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "toolkit/FormRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QWindow>

namespace vantrel::test {

void WindowTest::SetUp() {
    folder = std::make_unique<QTemporaryDir>();
    // An ASSERT in SetUp stops the test before any state is changed if no temporary folder could
    // be made.
    ASSERT_TRUE(folder->isValid());
    // Saved so that TearDown can restore the working folder before the temporary one is removed.
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(folder->path());
    // The program's setting is kept in the test's folder, never in the user's own settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder->path());
    resetProgramState();
    setPlatform(&platform);
    setBeepHandler([this] { platform.beep(); });
}

void WindowTest::TearDown() {
    // Deleted windows only go away once their deferred deletes run, so settle must come before the
    // visibility check below.
    destroyAllForms();
    settle();
    // Files are closed before the temporary folder is removed at the end of TearDown.
    files::closeAll();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(widget->isVisible())
            << "a window was left showing: " << widget->objectName().toStdString();
    }
    EXPECT_TRUE(platform.scriptUsedUp()) << "the test scripted answers that were never asked for";
    setBeepHandler({});
    setPlatform(nullptr);
    // The working folder is moved back before folder.reset() removes the directory, so the process
    // is no longer inside it when it goes.
    QDir::setCurrent(previousFolder_);
    folder.reset();
}

QString WindowTest::path(const QString& name) const {
    return folder->filePath(name);
}

void WindowTest::writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A failed ASSERT here returns only from this helper, not from the calling test.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray WindowTest::readFile(const QString& name) const {
    QFile file(path(name));
    // A file that is missing or unreadable yields an empty array, the same as an empty file;
    // fileExists tells the two apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WindowTest::fileExists(const QString& name) const {
    return QFile::exists(path(name));
}

void WindowTest::click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void WindowTest::typeInto(QWidget* widget, const QString& keys) {
    for (const QChar ch : keys) {
        // Characters below 128 go through keyClick's char overload, which maps them to key codes.
        // Other characters are sent as Key_unknown carrying their text.
        if (ch.unicode() < 128) {
            QTest::keyClick(widget, static_cast<char>(ch.unicode()));
            continue;
        }
        // A character no key of the test keyboard names, typed as its text.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void WindowTest::pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(widget, key, mods);
}

void WindowTest::closeByDesktop(QWidget* window) {
    ASSERT_TRUE(window->isVisible()) << window->objectName().toStdString() << " is not showing";
    ASSERT_NE(window->windowHandle(), nullptr);
    // Closing through QWindow delivers the same close event the window receives from the desktop.
    window->windowHandle()->close();
}

void WindowTest::choose(QAction* command) {
    ASSERT_TRUE(command->isVisible()) << command->objectName().toStdString() << " is hidden";
    ASSERT_TRUE(command->isEnabled()) << command->objectName().toStdString() << " is disabled";
    command->trigger();
}

void WindowTest::settle() {
    // Deferred deletes are sent explicitly because processEvents alone does not run them outside
    // an event loop. They are sent again afterwards because the events just processed may post new
    // ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace vantrel::test
