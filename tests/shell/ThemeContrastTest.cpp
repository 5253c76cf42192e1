#include "extras/ExtrasStore.h"
#include "extras/ReminderStore.h"
#include "records/ProgramState.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "service/FrmHistory.h"
#include "service/FrmQuickFill.h"
#include "service/FrmReminders.h"
#include "shell/FrmCar.h"
#include "shell/FrmDueAtStart.h"
#include "support/Contrast.h"
#include "support/SampleRecords.h"
#include "support/WindowTest.h"
#include "vehicle/FrmInsurance.h"
#include "vehicle/FrmVehicleInfo.h"

#include <QApplication>

#include <functional>

namespace vantrel::test {
namespace {

const QDate Today = QDate::currentDate();

// A dark desktop theme as Fusion shows it with a dark colour scheme.
QPalette darkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(42, 42, 42), light(255, 255, 255);
    const QColor disabled(127, 127, 127);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, light);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, light);
    p.setColor(QPalette::Text, light);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, light);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(44, 44, 44));
    p.setColor(QPalette::Dark, QColor(35, 35, 35));
    p.setColor(QPalette::Shadow, QColor(20, 20, 20));
    p.setColor(QPalette::Link, QColor(42, 130, 218));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

// A high-contrast theme: one colour for every text, the other for every background.
QPalette highContrast(const QColor& text, const QColor& background) {
    QPalette p(background, background);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
          QPalette::BrightText, QPalette::PlaceholderText, QPalette::Link, QPalette::Highlight})
        p.setColor(role, text);
    for (QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
          QPalette::ToolTipBase, QPalette::HighlightedText})
        p.setColor(role, background);
    return p;
}

struct Theme {
    const char* name;
    std::function<QPalette()> palette;
};

const Theme Themes[] = {
    {"default", [] { return QApplication::style()->standardPalette(); }},
    {"dark", darkPalette},
    {"black on white", [] { return highContrast(Qt::black, Qt::white); }},
    {"white on black", [] { return highContrast(Qt::white, Qt::black); }},
};

struct Window {
    const char* name;
    std::function<Form*()> open;
};

Form* shown(Form& form) {
    form.Show();
    return &form;
}

const Window Windows[] = {
    {"main window", [] { return shown(frmCar()); }},
    {"vehicle information",
     [] {
         gNewMode = VbTrue;
         return shown(frmVehicleInfo());
     }},
    {"insurance", [] { return shown(frmInsurance()); }},
    {"service history", [] { return shown(frmHistory()); }},
    {"reminders", [] { return shown(frmReminders()); }},
    {"quick fill-up", [] { return shown(frmQuickFill()); }},
    {"due at start",
     []() -> Form* {
         frmCar().Show();
         listDueAtStartLater();
         return &frmDueAtStart();
     }},
};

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
    void SetUp() override {
        WindowTest::SetUp();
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
        QApplication::setPalette(previous_);
    }

    void addReminder(const char* text, const QDate& due) {
        ExtrasStore extras;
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
            if (!form->isVisible()) {
                ADD_FAILURE() << window.name << " did not open under the " << theme.name;
                continue;
            }
            ContrastCheck check;
            const QStringList failures = check.failuresIn(form->window());
            EXPECT_TRUE(failures.isEmpty())
                << window.name << " under the " << theme.name << " theme:\n  "
                << failures.join(QStringLiteral("\n  ")).toStdString();
            form->Unload();
            gNewMode = VbFalse;
            settle();
        }
    }
}

} // namespace
} // namespace vantrel::test
