/*
 * Opens each window of the program under each of four palettes and has ContrastCheck list any text
 * that does not stand out, naming the window and the theme on failure. Two tables are walked by
 * one test. Themes gives each palette, and each Windows entry knows how to open its form, either
 * directly or through the main window's menus with CIVIC selected, and which form it was opened
 * over. The fixture fills CIVIC's data so the tables show every kind of marked row. It saves and
 * restores the application palette around the test.
 */
#include "extras/ExtrasStore.h"
#include "extras/ReminderStore.h"
#include "records/ProgramState.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "reports/FrmFuelEconomy.h"
#include "reports/FrmInfoReport.h"
#include "reports/FrmPrintSummary.h"
#include "reports/FrmSummary.h"
#include "service/FrmBrowse.h"
#include "service/FrmGarage.h"
#include "service/FrmHistory.h"
#include "service/FrmQuickFill.h"
#include "service/FrmReminders.h"
#include "shell/FrmCar.h"
#include "shell/FrmDueAtStart.h"
#include "support/Contrast.h"
#include "support/SampleRecords.h"
#include "support/Themes.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"
#include "vehicle/FrmInsurance.h"
#include "vehicle/FrmVehicleInfo.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include <functional>

namespace vantrel::test {
namespace {

// Read once when the tests load; the dates SetUp writes are offsets from it, so the overdue, near
// and far cases hold on any day.
const QDate Today = QDate::currentDate();

struct Theme {
    const char* name;
    std::function<QPalette()> palette;
};

// "default" takes the current style's standard palette. The other three are built by darkPalette
// and highContrast.
const Theme Themes[] = {
    {"default", [] { return QApplication::style()->standardPalette(); }},
    {"dark", darkPalette},
    {"black on white", [] { return highContrast(Qt::black, Qt::white); }},
    {"white on black", [] { return highContrast(Qt::white, Qt::black); }},
};

// open returns the form expected to be visible once events settle.
struct Window {
    const char* name;
    std::function<Form*()> open;
    // The window it was opened over, closed after it; none for a window of its own.
    Form& (*under)() = nullptr;
};

Form* shown(Form& form) {
    form.Show();
    return &form;
}

// Chooses `command` of the main window's menus for CIVIC, as a person does.
void chooseForCivic(const char* command) {
    frmCar().Show();
    ASSERT_NO_FATAL_FAILURE(clickVehicle(QStringLiteral("CIVIC")));
    QAction* chosen = frmCar().control<QAction>(command);
    ASSERT_TRUE(chosen->isEnabled()) << command;
    chosen->trigger();
}

Form* chosenForCivic(const char* command, Form& form) {
    chooseForCivic(command);
    return &form;
}

// Entries without under are unloaded alone. "summary" also unloads the browse window it was
// reached through.
const Window Windows[] = {
    {"main window", [] { return shown(frmCar()); }},
    {"vehicle information",
     [] {
         // New mode is set before the vehicle information window opens; the test loop sets it back
         // to VbFalse after every window.
         gNewMode = VbTrue;
         return shown(frmVehicleInfo());
     }},
    {"insurance", [] { return shown(frmInsurance()); }},
    {"service history", [] { return shown(frmHistory()); }},
    {"reminders", [] { return shown(frmReminders()); }},
    {"quick fill-up", [] { return shown(frmQuickFill()); }},
    {"due at start",
     []() -> Form* {
         // The test does not show this form itself; the visibility check in the test loop reports
         // it if listDueAtStartLater leaves it hidden.
         frmCar().Show();
         listDueAtStartLater();
         return &frmDueAtStart();
     }},
    {"fuel economy", [] { return chosenForCivic("mnuFuelEconomy", frmFuelEconomy()); }},
    {"garage", [] { return chosenForCivic("mnuGarage", frmGarage()); }},
    {"service entries", [] { return chosenForCivic("mnuBrowse", frmBrowse()); }},
    {"summary",
     [] {
         chooseForCivic("mnuBrowse");
         // The summary window is reached only through the browse window's Summary button.
         QTest::mouseClick(frmBrowse().control<QPushButton>("cmdSummary"), Qt::LeftButton);
         return &frmSummary();
     },
     []() -> Form& { return frmBrowse(); }},
    {"printable summary", [] { return chosenForCivic("mnuSummary", frmPrintSummary()); }},
    {"vehicle report", [] { return chosenForCivic("mnuViewVehicle", frmInfoReport()); }},
};

// One fill-up: 10 gallons at 2.50 a gallon plus a 6.50 oil filter, dated month first with a
// two-digit year.
ServiceRecord fill(const QDate& day, float odometer) {
    ServiceRecord entry;
    entry.Date = day.toString(u"MM/dd/yy");
    entry.Dealer = QStringLiteral("CORNER GARAGE");
    entry.Gallons = 10;
    entry.PricePerGallon = 2.5f;
    entry.Odometer = odometer;
    entry.OilFilter = 6.5f;
    return entry;
}

// CIVIC: filled up every month of the last year, its insurance run out, one reminder overdue,
// one soon and one far off, so that every kind of row the tables mark is shown.
class ThemeContrastTest : public WindowTest {
  protected:
    // Thirteen fill-ups run from 12 months ago (month 12) to today (month 0). The odometer is
    // 20000 + (12 − month) × 900, rising from 20000 to 30800 in date order. Insurance ran out 3
    // days ago, and the reminders fall 2 days ago, in 5 days and in a year.
    void SetUp() override {
        WindowTest::SetUp();
        // Saved before any theme is applied so TearDown can put it back.
        previous_ = QApplication::palette();
        VehicleRecord car = sampleVehicle();
        car.InsDate = Today.addDays(-3).toString(u"MM/dd/yyyy");
        writeFile(QStringLiteral("CIVIC"), encodeVehicle(car));
        std::vector<ServiceRecord> fills;
        for (int month = 12; month >= 0; --month)
            fills.push_back(fill(Today.addMonths(-month), 20000.0f + float(12 - month) * 900));
        writeFile(serviceFileName(QStringLiteral("CIVIC")), logOf(fills));
        addReminder("Oil and filter", Today.addDays(-2));
        addReminder("Inspection", Today.addDays(5));
        addReminder("Tyres", Today.addYears(1));
        gVehicleName = QStringLiteral("CIVIC");
    }
    void TearDown() override {
        WindowTest::TearDown();
        // Restores the palette so later tests do not inherit the last theme.
        QApplication::setPalette(previous_);
    }

    void addReminder(const char* text, const QDate& due) {
        ExtrasStore extras;
        // A store is opened for writing in the test folder for each reminder added.
        ASSERT_TRUE(extras.openForWriting(folder->path()).ok());
        ReminderStore store(extras);
        Reminder reminder;
        reminder.text = QString::fromLatin1(text);
        reminder.dueDate = due;
        ASSERT_TRUE(store.add(QStringLiteral("CIVIC"), reminder).ok());
    }

  private:
    QPalette previous_;
};

TEST_F(ThemeContrastTest, EveryTextOfEveryWindowStandsOutUnderEveryTheme) {
    for (const Theme& theme : Themes) {
        QApplication::setPalette(theme.palette());
        for (const Window& window : Windows) {
            Form* form = window.open();
            settle();
            // A window that did not open is reported under the current theme and skipped.
            if (!form->isVisible()) {
                ADD_FAILURE() << window.name << " did not open under the " << theme.name;
                continue;
            }
            ContrastCheck check;
            const QStringList failures = check.failuresIn(form->window());
            EXPECT_TRUE(failures.isEmpty())
                << window.name << " under the " << theme.name << " theme:\n  "
                << failures.join(QStringLiteral("\n  ")).toStdString();
            // The form goes first, then the form it was opened over.
            form->Unload();
            if (window.under)
                window.under().Unload();
            // Cleared after every window, since only the vehicle information entry sets it.
            gNewMode = VbFalse;
            // Lets the unloads finish before the next window opens.
            settle();
        }
    }
}

} // namespace
} // namespace vantrel::test
