#pragma once

#include "support/ScriptedPlatform.h"
#include "toolkit/Form.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vantrel::test {

// A window test runs in a fresh temporary working folder with the scripted
// platform and the program-wide state as at start-up. Afterwards every
// window is destroyed and no top-level window may be left showing.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Files of the working folder.
    void writeFile(const QString& name, const QByteArray& bytes);
    QByteArray readFile(const QString& name) const;
    bool fileExists(const QString& name) const;
    QString path(const QString& name) const;

    // Real input to a form's controls.
    static void click(QWidget* widget);
    static void typeInto(QWidget* widget, const QString& keys);
    static void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // A request to close `window` as the desktop sends it for its close button or Alt+F4.
    static void closeByDesktop(QWidget* window);
    // Triggers a menu command as choosing its entry does; a hidden or disabled
    // entry cannot be chosen.
    static void choose(QAction* command);
    // Lets posted events (deferred deletes, queued signals) run.
    static void settle();

    ScriptedPlatform platform;
    std::unique_ptr<QTemporaryDir> folder;

  private:
    QString previousFolder_;
};

} // namespace vantrel::test
