/*
 * Tests the window that lists due and upcoming reminders when the program starts. Helpers write
 * vehicle files, service logs, and reminders stored through ReminderStore in the folder's
 * companion database. start() loads the splash and fires its Timer1 timeout at once, so the main
 * window comes up without waiting for the timer. The due list is expected only after events run.
 * The tests cover what the list shows, when it stays away, the don't-show setting, and each way of
 * closing it.
 */
#include "extras/ExtrasStore.h"
#include "extras/ReminderStore.h"
#include "records/ProgramState.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "reminders/ReminderSettings.h"
#include "shell/FrmCar.h"
#include "shell/FrmDueAtStart.h"
#include "shell/FrmOpener.h"
#include "support/AccessibleTree.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"
#include "toolkit/FormRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <optional>

namespace vantrel::test {
namespace {

// Two-digit year, the format these records store dates in, e.g. "03/01/95".
QString shortDate(const QDate& date) {
    return date.toString(u"MM/dd/yy");
}

class DueAtStartWindowTest : public WindowTest {
  protected:
    const QDate today = QDate::currentDate();

    // With no valid date, InsDate is left as the record's default.
    void writeVehicle(const QString& name, const QDate& insurance = {}) {
        VehicleRecord record;
        if (insurance.isValid())
            record.InsDate = shortDate(insurance);
        writeFile(name, encodeVehicle(record));
    }
    // A log driven 30 miles a day over the last 90 days, up to 22,700 today.
    void writeLog(const QString& vehicle) {
        QByteArray log;
        // Two entries 90 days apart: 22,700 minus 20,000 is 2,700 miles, which is 30 a day.
        for (const auto& [daysAgo, odometer] : {std::pair{90, 20000.0f}, std::pair{0, 22700.0f}}) {
            ServiceRecord entry;
            entry.Date = shortDate(today.addDays(-daysAgo));
            entry.Odometer = odometer;
            log += encodeService(entry);
        }
        writeFile(serviceFileName(vehicle), log);
    }
    void addReminder(const QString& vehicle, const char* text, const QDate& due,
                     std::optional<qint64> odometer = {}) {
        ExtrasStore extras;
        ASSERT_TRUE(extras.openForWriting(folder->path()).ok());
        ReminderStore store(extras);
        Reminder reminder;
        reminder.text = QString::fromLatin1(text);
        reminder.dueDate = due;
        reminder.dueOdometer = odometer;
        ASSERT_TRUE(store.add(vehicle, reminder).ok());
    }
    // A folder where something is due: an oil change by date, a belt soon by its reading.
    void writeSomethingDue() {
        writeVehicle(QStringLiteral("CIVIC"));
        writeLog(QStringLiteral("CIVIC"));
        addReminder(QStringLiteral("CIVIC"), "Oil and filter", today.addDays(-2));
        // The belt is due at 23,000, which is 300 miles past today's 22,700. At 30 miles a day
        // that is 10 days, the "about" date shown in the list.
        addReminder(QStringLiteral("CIVIC"), "Timing belt", {}, 23000);
        // A year away, the tyres are neither due nor soon, so they never appear in the list.
        addReminder(QStringLiteral("CIVIC"), "Tyres", today.addYears(1));
    }

    // The program's start: the splash, then the main window; events run only when `settled`.
    void start(bool settled = true) {
        frmOpener().Load();
        // invokeMethod emits the timer's timeout right away, as if the splash's timer had elapsed.
        QMetaObject::invokeMethod(frmOpener().control<QTimer>("Timer1"), "timeout");
        if (settled)
            settle();
    }
    // The main window and nothing over it, as after a start with nothing to list.
    void expectMainWindowAlone() {
        EXPECT_FALSE(frmDueAtStart().isLoaded());
        EXPECT_TRUE(frmCar().isVisible());
        EXPECT_EQ(Form::activeForm(), &frmCar());
        EXPECT_TRUE(platform.messages.empty());
    }
    QTableWidget* table() { return frmDueAtStart().control<QTableWidget>("tblDue"); }
    QStringList rowTexts(int row) {
        QStringList cells;
        for (int column = 0; column < table()->columnCount(); ++column)
            cells << table()->item(row, column)->text();
        return cells;
    }
};

TEST_F(DueAtStartWindowTest, ListsWhatIsDueOverTheMainWindowOnceItIsUp) {
    writeSomethingDue();
    writeVehicle(QStringLiteral("TRUCK"), today.addDays(20));
    // Starting without settling shows the state before events run: the main window is up and the
    // list is not yet loaded.
    start(false);
    EXPECT_TRUE(frmCar().isVisible());
    EXPECT_FALSE(frmDueAtStart().isLoaded()) << "the main window shows first";
    settle();

    ASSERT_TRUE(frmDueAtStart().isVisible());
    EXPECT_EQ(Form::activeForm(), &frmDueAtStart());
    QWidget* list = frmDueAtStart().window();
    EXPECT_EQ(list->parentWidget(), frmCar().window()) << "owned by the main window";
    EXPECT_TRUE(frmCar().window()->geometry().contains(list->geometry().center()));
    EXPECT_EQ(frmDueAtStart().caption(), QStringLiteral("Reminders Due"));
    // Joining the unnamed accessible nodes into one string makes a failure print every node that
    // lacks a name.
    EXPECT_EQ(unnamedNodes(frmDueAtStart().window()).join(u'\n').toStdString(), "");
    EXPECT_EQ(accessibleNameOf(frmDueAtStart().window(), QStringLiteral("tblDue")).toStdString(),
              "Reminders due");
    // Three rows: the overdue oil change is "Due", the belt and the truck's insurance premium in
    // 20 days are "Soon", and the tyres are left out.
    ASSERT_EQ(table()->rowCount(), 3);
    EXPECT_EQ(rowTexts(0),
              (QStringList{"CIVIC", "Oil and filter", "Due", shortDate(today.addDays(-2)), ""}));
    EXPECT_EQ(rowTexts(1), (QStringList{"CIVIC", "Timing belt", "Soon", "23,000 miles",
                                        "about " + shortDate(today.addDays(10))}));
    EXPECT_EQ(rowTexts(2), (QStringList{"TRUCK", "Insurance premium due", "Soon",
                                        shortDate(today.addDays(20)), ""}));
    EXPECT_FALSE(frmDueAtStart().control<QCheckBox>("chkDontShow")->isChecked());
    EXPECT_TRUE(platform.messages.empty());
    click(frmDueAtStart().control<QPushButton>("cmdClose"));
}

TEST_F(DueAtStartWindowTest, NothingAppearsWhenThereIsNothingToListOrItCannotBeRead) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    const std::vector<Case> cases = {
        {"nothing due or soon",
         [this] {
             writeVehicle(QStringLiteral("CIVIC"), today.addYears(1));
             addReminder(QStringLiteral("CIVIC"), "Tyres", today.addYears(1));
         }},
        {"the list turned off",
         [this] {
             writeSomethingDue();
             setShowDueAtStart(false);
         }},
        // The insurance alone is due here, but the database cannot be read.
        {"a damaged companion database",
         [this] {
             writeVehicle(QStringLiteral("CIVIC"), today.addDays(-1));
             writeFile(ExtrasStore::fileName(), QByteArray("not a database at all ").repeated(100));
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The database and the setting are reset for each case, because an earlier case writes the
        // database or turns the list off.
        QFile::remove(path(ExtrasStore::fileName()));
        setShowDueAtStart(true);
        each.prepare();
        // Recording whether the database exists, and its bytes, before start lets the checks below
        // prove that start neither creates it nor rewrites it.
        const bool hadDatabase = fileExists(ExtrasStore::fileName());
        const QByteArray before = readFile(ExtrasStore::fileName());
        start();
        expectMainWindowAlone();
        EXPECT_EQ(fileExists(ExtrasStore::fileName()), hadDatabase) << "reading makes nothing";
        EXPECT_EQ(readFile(ExtrasStore::fileName()), before) << "and changes nothing";
        destroyAllForms();
        settle();
    }
}

TEST_F(DueAtStartWindowTest, DontShowAtStartTurnsTheListOffForTheNextStartAndCanBeUndone) {
    writeSomethingDue();
    start();
    ASSERT_TRUE(frmDueAtStart().isVisible());
    auto* dontShow = frmDueAtStart().control<QCheckBox>("chkDontShow");
    // Each click writes the setting at once, not only on close, so three clicks leave the list
    // off.
    click(dontShow);
    EXPECT_TRUE(dontShow->isChecked());
    EXPECT_FALSE(showDueAtStart());
    click(dontShow);
    EXPECT_TRUE(showDueAtStart()) << "unticked again before closing";
    click(dontShow);
    EXPECT_FALSE(showDueAtStart());
    click(frmDueAtStart().control<QPushButton>("cmdClose"));
    destroyAllForms();
    settle();

    start();
    expectMainWindowAlone();
    // Turned on again, as the Reminders window does, it shows at the next start.
    setShowDueAtStart(true);
    destroyAllForms();
    settle();
    start();
    EXPECT_TRUE(frmDueAtStart().isVisible());
    pressKey(table(), Qt::Key_Escape);
}

TEST_F(DueAtStartWindowTest, EscCloseAndTheDesktopCloseItAndTheMainWindowIsUsable) {
    writeSomethingDue();
    // Three ways to close the list. After each, a click on a vehicle must select it and show
    // mnuCare, which proves the main window responds again.
    const std::vector<std::pair<const char*, std::function<void()>>> closings = {
        {"Esc",
         [this] { pressKey(frmDueAtStart().control<QPushButton>("cmdClose"), Qt::Key_Escape); }},
        {"Close", [this] { click(frmDueAtStart().control<QPushButton>("cmdClose")); }},
        {"the desktop's close", [this] { closeByDesktop(frmDueAtStart().window()); }},
    };
    for (const auto& [what, closeList] : closings) {
        SCOPED_TRACE(what);
        start();
        ASSERT_TRUE(frmDueAtStart().isVisible());
        closeList();
        settle();
        EXPECT_FALSE(frmDueAtStart().isLoaded());
        expectMainWindowAlone();
        clickVehicle(QStringLiteral("CIVIC"));
        EXPECT_EQ(gVehicleName, QStringLiteral("CIVIC"));
        EXPECT_TRUE(frmCar().control<QAction>("mnuCare")->isVisible());
        destroyAllForms();
        settle();
    }
}

} // namespace
} // namespace vantrel::test
