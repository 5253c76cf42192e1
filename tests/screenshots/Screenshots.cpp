// Draws the program's windows on the offscreen platform, filled with sample
// records, and saves each as a PNG in the folder given (default: screenshots).
#include "extras/ExtrasStore.h"
#include "extras/ReminderStore.h"
#include "records/ProgramState.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "reminders/DueAtStart.h"
#include "reminders/ReminderSettings.h"
#include "reports/FrmFuelEconomy.h"
#include "reports/FrmInfoReport.h"
#include "reports/FrmPrintSummary.h"
#include "reports/FrmSummary.h"
#include "service/FrmBrowse.h"
#include "service/FrmGarage.h"
#include "service/FrmHistory.h"
#include "service/FrmQuickFill.h"
#include "service/FrmReminders.h"
#include "shell/FrmAbout.h"
#include "shell/FrmCar.h"
#include "shell/FrmDueAtStart.h"
#include "shell/FrmOpener.h"
#include "support/SampleRecords.h"
#include "support/ScriptedPlatform.h"
#include "toolkit/FileListBox.h"
#include "toolkit/Fonts.h"
#include "toolkit/FormRegistry.h"
#include "vehicle/FrmInsurance.h"
#include "vehicle/FrmVehicleInfo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>

namespace {

using namespace vantrel;

class Shots {
  public:
    explicit Shots(QDir folder) : folder_(std::move(folder)) {}

    void save(const Form& form, const QString& suffix = {}) {
        write(form.window()->grab().toImage(), form.name() + suffix);
    }
    // `over` drawn where it stands over `under`, as one picture of both.
    void saveOver(const Form& over, const Form& under, const QString& suffix) {
        const QRect place = over.window()->geometry();
        const QRect below = under.window()->geometry();
        // At the screen's scale, as each window's own picture is.
        const qreal scale = under.window()->devicePixelRatioF();
        QImage picture(place.united(below).size() * scale, QImage::Format_RGB32);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        const QPoint origin = place.united(below).topLeft();
        painter.drawPixmap(below.topLeft() - origin, under.window()->grab());
        painter.drawPixmap(place.topLeft() - origin, over.window()->grab());
        painter.end();
        write(picture, over.name() + suffix);
    }
    bool failed() const { return failed_; }

  private:
    void write(const QImage& picture, const QString& name) {
        const QString file = folder_.filePath(name + QStringLiteral(".png"));
        if (picture.save(file)) {
            std::printf("%s\n", qPrintable(file));
        } else {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            failed_ = true;
        }
    }

    QDir folder_;
    bool failed_ = false;
};

void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Two years of a van's fills, thirstier in the winter, with oil changes and a repair.
QByteArray vanLog() {
    QByteArray log;
    float odometer = 31200;
    for (int week = 0; week < 100; week += 2) {
        const QDate day = QDate(1997, 1, 4).addDays(7 * week);
        const int month = day.month();
        const bool winter = month <= 2 || month == 12;
        ServiceRecord fuel;
        fuel.Date = day.toString(u"MM/dd/yy");
        fuel.Dealer = QStringLiteral("SHELL ON MAIN ST.");
        fuel.Gallons = float(winter ? 17 + week % 3 : 14 + week % 4) + 0.4f;
        fuel.PricePerGallon = 1.15f + 0.01f * float(week % 9);
        odometer += float(300 + (week * 37) % 60);
        fuel.Odometer = odometer;
        log += encodeService(fuel);
        if (week % 12 == 0) {
            ServiceRecord oil;
            oil.Date = fuel.Date;
            oil.Quarts = 5;
            oil.PricePerQuart = 1.89f;
            oil.OilFilter = 6.95f;
            oil.Lube = 12.5f;
            oil.Odometer = odometer;
            log += encodeService(oil);
        }
    }
    ServiceRecord repair;
    repair.Date = QStringLiteral("08/12/98");
    repair.NonWarranty = 284.5f;
    repair.Odometer = odometer;
    log += encodeService(repair);
    return log;
}

// The truck's fills over the same two years as the van's, thirstier.
QByteArray truckLog() {
    QByteArray log;
    float odometer = 61800;
    for (int week = 1; week < 100; week += 2) {
        ServiceRecord fuel;
        fuel.Date = QDate(1997, 1, 4).addDays(7 * week).toString(u"MM/dd/yy");
        fuel.Dealer = QStringLiteral("TEXACO");
        fuel.Gallons = float(19 + week % 5) + 0.6f;
        fuel.PricePerGallon = 1.19f + 0.01f * float(week % 7);
        odometer += fuel.Gallons * float(15 + week % 4);
        fuel.Odometer = std::round(odometer);
        log += encodeService(fuel);
    }
    return log;
}

void writeSampleFolder() {
    VehicleRecord cavalier = test::sampleVehicle();
    writeFile(QStringLiteral("CAVALIER"), encodeVehicle(cavalier));
    QByteArray log;
    for (const ServiceRecord& entry : test::sampleServiceEntries())
        log += encodeService(entry);
    writeFile(QStringLiteral("CAVALIER.DAT"), log);
    VehicleRecord van;
    van.Make = QStringLiteral("DODGE");
    van.Model = QStringLiteral("CARAVAN");
    writeFile(QStringLiteral("FAMILY VAN"), encodeVehicle(van));
    writeFile(QStringLiteral("FAMILY VAN.DAT"), vanLog());
    VehicleRecord truck;
    truck.Make = QStringLiteral("FORD");
    truck.Model = QStringLiteral("F150");
    writeFile(QStringLiteral("TRUCK"), encodeVehicle(truck));
    writeFile(QStringLiteral("TRUCK.DAT"), truckLog());
}

// Fills every `everyDays` days over the fifteen months up to today, at about `mpg`.
QByteArray recentLog(int everyDays, float gallons, float mpg, float price, float odometer) {
    const QDate today = QDate::currentDate();
    QByteArray log;
    for (QDate day = today.addMonths(-15); day < today; day = day.addDays(everyDays)) {
        const int turn = int(day.toJulianDay() % 7);
        ServiceRecord fuel;
        fuel.Date = day.toString(u"MM/dd/yy");
        fuel.Dealer = QStringLiteral("SHELL");
        fuel.Gallons = gallons + 0.3f * float(turn);
        fuel.PricePerGallon = price + 0.02f * float(turn % 4);
        odometer += fuel.Gallons * (mpg + float(turn % 3) - 1);
        fuel.Odometer = std::round(odometer);
        log += encodeService(fuel);
    }
    return log;
}

// A garage of four: a Camry, a frugal Civic, a thirsty F150 with a repair this month and a wagon
// whose log is not a file; an inspection overdue, an oil change soon and a rotation later.
void writeGarageFolder() {
    const QDate today = QDate::currentDate();
    const auto vehicle = [](const char* name, const char* make, const char* bought) {
        VehicleRecord record;
        record.Make = QString::fromLatin1(make);
        record.Odometer = QString::fromLatin1(bought);
        writeFile(QString::fromLatin1(name), encodeVehicle(record));
    };
    vehicle("CAMRY", "TOYOTA", "40,950");
    writeFile(QStringLiteral("CAMRY.DAT"), recentLog(12, 9.1f, 32, 3.29f, 41200));
    vehicle("CIVIC", "HONDA", "88,400");
    writeFile(QStringLiteral("CIVIC.DAT"), recentLog(20, 8.4f, 36, 3.19f, 88650));
    vehicle("F150", "FORD", "101,800");
    QByteArray truck = recentLog(8, 21.5f, 17, 3.45f, 102300);
    // A repair at the last fill.
    ServiceRecord repair = decodeService(truck.right(ServiceRecordLength));
    repair.Gallons = 0;
    repair.PricePerGallon = 0;
    repair.Dealer = QStringLiteral("MAIN ST. GARAGE");
    repair.NonWarranty = 412.8f;
    truck += encodeService(repair);
    writeFile(QStringLiteral("F150.DAT"), truck);
    vehicle("WAGON", "VOLVO", "120,000");
    QDir().mkdir(QStringLiteral("WAGON.DAT"));
    ExtrasStore extras;
    if (!extras.openForWriting(QDir::currentPath()).ok())
        return;
    ReminderStore store(extras);
    Reminder inspection;
    inspection.text = QStringLiteral("State inspection");
    inspection.dueDate = today.addDays(-4);
    store.add(QStringLiteral("F150"), inspection);
    Reminder oil;
    oil.text = QStringLiteral("Oil and filter");
    oil.dueDate = today.addDays(9);
    oil.kind = ReminderKind::Oil;
    store.add(QStringLiteral("CAMRY"), oil);
    Reminder tyres;
    tyres.text = QStringLiteral("Rotate the tyres");
    tyres.dueDate = today.addMonths(4);
    store.add(QStringLiteral("CIVIC"), tyres);
}

// Reminders of the van and the Cavalier: an inspection overdue, an oil change by the van's
// odometer and a rotation of the tyres in a few weeks.
void storeSampleReminders() {
    ExtrasStore extras;
    if (!extras.openForWriting(QDir::currentPath()).ok())
        return;
    ReminderStore store(extras);
    const QDate today = QDate::currentDate();
    Reminder inspection;
    inspection.text = QStringLiteral("State inspection");
    inspection.dueDate = today.addDays(-3);
    inspection.everyMonths = 12;
    store.add(QStringLiteral("FAMILY VAN"), inspection);
    Reminder oil;
    oil.text = QStringLiteral("Oil and filter");
    oil.dueOdometer = 50000;
    oil.everyMonths = 3;
    oil.everyMiles = 3000;
    oil.kind = ReminderKind::Oil;
    oil.note = QStringLiteral("5W-30, 5 quarts");
    store.add(QStringLiteral("FAMILY VAN"), oil);
    Reminder tyres;
    tyres.text = QStringLiteral("Rotate the tyres");
    tyres.dueDate = today.addDays(20);
    tyres.everyMonths = 6;
    store.add(QStringLiteral("CAVALIER"), tyres);
}

void selectVehicle(int row) {
    auto* list = frmCar().control<FileListBox>("lstSelect");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
}

// Clicks into a box of the service window, which selects its text, and types over it.
void typeInto(const char* box, const QString& keys) {
    QWidget* widget = frmBrowse().control<QWidget>(box);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    QTest::keyClicks(widget, keys);
}

void choose(const char* command) {
    frmCar().control<QAction>(command)->trigger();
}

} // namespace

int main(int argc, char** argv) {
    // The pictures show whole windows: the offscreen screen is larger than any window at 200 %,
    // so that none is cut down to scroll.
    QTemporaryDir settings;
    const QString screens = settings.filePath(QStringLiteral("screens.json"));
    writeFile(screens, R"({"screens": [{"name": "shots", "x": 0, "y": 0, "width": 4096,
                          "height": 4096, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens));
    QApplication app(argc, argv);
    installFontSubstitutes();
    const QDir out(QDir::current().absoluteFilePath(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                                             : QStringLiteral("screenshots")));
    QDir().mkpath(out.path());
    Shots shots(out);

    QTemporaryDir records;
    QDir::setCurrent(records.path());
    // The windows' setting goes to the scratch folder, not to the user's settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, records.path());
    writeSampleFolder();
    test::ScriptedPlatform platform;
    setPlatform(&platform);

    frmOpener().Load();
    shots.save(frmOpener());
    frmCar().Load();
    shots.save(frmCar());
    selectVehicle(0);
    shots.save(frmCar(), QStringLiteral("-selected"));

    choose("mnuAbout");
    shots.save(frmAbout());
    frmAbout().Unload();

    selectVehicle(0);
    choose("mnuInfo");
    shots.save(frmVehicleInfo());
    frmInsurance().Show();
    shots.save(frmInsurance());
    frmCar().Show();

    selectVehicle(0);
    choose("mnuBrowse");
    frmBrowse().control<QPushButton>("cmdNext")->click();
    shots.save(frmBrowse());

    frmBrowse().control<QPushButton>("cmdSummary")->click();
    shots.save(frmSummary());
    frmSummary().control<QAction>("mnuExit")->trigger();
    frmCar().Show();

    // A report window of a vehicle, and the page it prints.
    const auto shootReport = [&](int row, const char* command, Form& report) {
        selectVehicle(row);
        choose(command);
        shots.save(report);
        platform.printTo(out.filePath(report.name() + QStringLiteral("-printed.pdf")));
        report.control<QAction>("mnuPrint")->trigger();
        frmCar().Show();
    };
    shootReport(0, "mnuSummary", frmPrintSummary());
    shootReport(0, "mnuViewVehicle", frmInfoReport());
    shootReport(1, "mnuFuelEconomy", frmFuelEconomy());

    // The van's economy with the truck's drawn over the same year.
    selectVehicle(1);
    choose("mnuFuelEconomy");
    auto* compare = frmFuelEconomy().control<QComboBox>("cboCompare");
    compare->setCurrentIndex(compare->findText(QStringLiteral("TRUCK")));
    emit compare->activated(compare->currentIndex());
    shots.save(frmFuelEconomy(), QStringLiteral("-compare"));
    frmCar().Show();

    // The van's service history, newest first, with a top-up marked partial and noted.
    selectVehicle(1);
    choose("mnuHistory");
    auto* history = frmHistory().control<QTableView>("tblHistory");
    history->sortByColumn(1, Qt::DescendingOrder);
    history->setCurrentIndex(history->model()->index(1, 0));
    frmHistory().control<QComboBox>("cboFill")->setCurrentIndex(1);
    frmHistory().control<QPlainTextEdit>("txtNote")->setPlainText(
        QStringLiteral("Topped up before the drive to the lake."));
    frmHistory().control<QLineEdit>("txtTags")->setText(QStringLiteral("holiday; trip"));
    frmHistory().control<QPushButton>("cmdSaveExtras")->click();
    shots.save(frmHistory());
    frmCar().Show();

    // Every vehicle's reminders, most urgent first.
    storeSampleReminders();
    frmCar().Show();
    choose("mnuAllReminders");
    shots.save(frmReminders());
    frmCar().Show();

    // What is due, listed over the main window as at start.
    frmDueAtStart().list(
        rowsDueAtStart(QDir::currentPath(), QDate::currentDate(), savedDueMargin()));
    shots.saveOver(frmDueAtStart(), frmCar(), QStringLiteral("-start"));
    frmDueAtStart().Unload();

    selectVehicle(0);
    choose("mnuGas");
    typeInto("txtDate", QStringLiteral("03/20/95"));
    typeInto("txtGallons", QStringLiteral("11.2"));
    typeInto("txtPricePerGallon", QStringLiteral("1.349"));
    shots.save(frmBrowse(), QStringLiteral("-add"));
    frmCar().Show();

    // A fill of the van saved in Quick Fill-up, and the next one typed, its price following from
    // the total.
    selectVehicle(1);
    choose("mnuQuickFill");
    const auto fillIn = [](const char* box, const QString& keys) {
        auto* edit = frmQuickFill().control<QLineEdit>(box);
        edit->clear();
        QTest::keyClicks(edit, keys);
    };
    fillIn("txtDate", QStringLiteral("11/28/98"));
    fillIn("txtOdometer", QStringLiteral("47960"));
    fillIn("txtQuantity", QStringLiteral("17.3"));
    fillIn("txtPrice", QStringLiteral("1.229"));
    fillIn("txtStation", QStringLiteral("SHELL ON MAIN ST."));
    frmQuickFill().control<QPushButton>("cmdSave")->click();
    fillIn("txtDate", QStringLiteral("12/05/98"));
    fillIn("txtOdometer", QStringLiteral("48290"));
    fillIn("txtQuantity", QStringLiteral("16.8"));
    fillIn("txtTotal", QStringLiteral("20.50"));
    shots.save(frmQuickFill());
    frmQuickFill().control<QPushButton>("cmdClose")->click();

    // The garage of a folder of vehicles driven this year.
    QTemporaryDir garage;
    QDir::setCurrent(garage.path());
    writeGarageFolder();
    frmGarage().Show();
    shots.save(frmGarage());
    frmGarage().Unload();

    destroyAllForms();
    setPlatform(nullptr);
    QDir::setCurrent(out.path());
    return shots.failed() ? 1 : 0;
}
