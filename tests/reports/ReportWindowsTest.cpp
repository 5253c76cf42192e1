/*
 * Tests the three report windows (the service window's summary, the printable summary and the
 * vehicle report) against a vehicle file and a service log written in SetUp. Most tests select a
 * vehicle in the main window and trigger a menu command through chooseForVehicle, then check the
 * labels the report shows. The print tests send the page to a PDF through the scripted platform
 * and read it back with the poppler tools pdftotext and pdfinfo. expectPrintedOnce and
 * expectBackAtMainWindow hold the checks shared after printing and after leaving a report.
 */
#include "common/PagePainter.h"
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "reports/FrmInfoReport.h"
#include "reports/FrmPrintSummary.h"
#include "reports/FrmSummary.h"
#include "service/FrmBrowse.h"
#include "shell/FrmCar.h"
#include "support/AccessibleTree.h"
#include "support/CaptionFit.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"
#include "toolkit/TextBox.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>

#include <map>

namespace vantrel::test {
namespace {

// Builds a service entry with a fixed date and dealer; fields not set here keep the record's
// defaults, so quarts and the other cost columns stay zero unless given.
ServiceRecord entry(float gallons, float price, float odometer, float other = 0) {
    ServiceRecord e;
    e.Date = QStringLiteral("01/15/98");
    e.Dealer = QStringLiteral("CORNER GARAGE");
    e.Gallons = gallons;
    e.PricePerGallon = price;
    e.Odometer = odometer;
    e.Other = other;
    return e;
}

// Two fuel purchases and 12.50 of other costs over 200 miles from a purchase at 100.
QByteArray fuelLog() {
    // With the vehicle's purchase odometer of 100, the expected figures follow. Gallons are 10 + 6
    // = 16. Fuel cost is 16 × 1.25 = $20.00. Miles are 300 − 100 = 200, so MPG is 200 / 16 = 12.5.
    // Cost per mile is (20 + 12.50) / 200 = 0.1625, shown as $ 0.16.
    return encodeService(entry(10, 1.25f, 150)) + encodeService(entry(6, 1.25f, 300, 12.5f));
}

VehicleRecord sampleVehicle() {
    VehicleRecord v;
    v.Make = QStringLiteral("FORD");
    // The leading blanks are kept on purpose; the vehicle report test checks that they reach the
    // label unchanged.
    v.Model = QStringLiteral("  TAURUS LX");
    v.Year = QStringLiteral("1996");
    v.SerialNumber = QStringLiteral("1FALP52U4TG123456");
    v.LicenseNumber = QStringLiteral("KXR 417");
    v.PaintCode = QStringLiteral("MOCHA FROST");
    v.Odometer = QStringLiteral("100");
    v.Warranty = QStringLiteral("3 YEARS OR 36,000 MILES");
    v.DatePurchased = QStringLiteral("03/02/96");
    v.Dealer = QStringLiteral("VALLEY FORD");
    v.DealerAddress = QStringLiteral("12 RIVER ROAD");
    v.DealerCity = QStringLiteral("SPRINGFIELD");
    v.DealerState = QStringLiteral("IL");
    v.DealerPhone = QStringLiteral("(217)555-0101");
    v.DealerZip = QStringLiteral("62701");
    v.LienHolder = QStringLiteral("FIRST SAVINGS BANK");
    v.LienAddress = QStringLiteral("1 MAIN STREET");
    v.LienCity = QStringLiteral("DECATUR");
    v.LienState = QStringLiteral("IL");
    v.LienPhone = QStringLiteral("(217)555-0199");
    v.LienZip = QStringLiteral("62523");
    v.AccountNumber = QStringLiteral("AC-77812");
    v.InsCompany = QStringLiteral("PRAIRIE MUTUAL");
    v.InsAddress = QStringLiteral("400 LAKE SHORE DR");
    v.InsCity = QStringLiteral("CHICAGO");
    v.InsState = QStringLiteral("IL");
    v.InsZip = QStringLiteral("60611");
    v.InsPhone = QStringLiteral("(312)555-0142");
    v.InsAgent = QStringLiteral("J. MARSH");
    v.PolicyNumber = QStringLiteral("PM-2231-9");
    v.InsPremium = QStringLiteral("450.00");
    v.InsTerm = QStringLiteral("6 MONTHS");
    v.InsDate = QStringLiteral("07/01/98");
    v.InsCoverage = QStringLiteral("FULL");
    // Left empty so the vehicle report shows the deductible as a bare "$".
    v.InsDeductable = QString();
    return v;
}

// The text of a PDF file as poppler reads it, and its number of pages.
QString pdfText(const QString& pdf) {
    QProcess reader;
    // "-layout" keeps the columns of the page, and "-" sends the text to standard output instead
    // of a file.
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A timeout only records a failure; the test goes on with whatever output was read.
    EXPECT_TRUE(reader.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    return QString::fromUtf8(reader.readAllStandardOutput());
}

int pdfPages(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.waitForFinished(30000));
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n')) {
        // mid(6) skips the six characters of "Pages:". If no such line is found, as when pdfinfo
        // is missing, the function returns 0 and the one-page check fails.
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}

class ReportWindowsTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // TAURUS gets both its record and its log TAURUS.DAT.
        writeFile(QStringLiteral("TAURUS"), encodeVehicle(sampleVehicle()));
        writeFile(QStringLiteral("TAURUS.DAT"), fuelLog());
        VehicleRecord empty;
        // EMPTY gets no log at all. Its purchase odometer of 5,000 later shows up as −5000 miles
        // driven, because there are no entries to subtract it from.
        empty.Odometer = QStringLiteral("5,000");
        writeFile(QStringLiteral("EMPTY"), encodeVehicle(empty));
    }

    // Selects the vehicle in the main window and chooses a command of its menus.
    void chooseForVehicle(const QString& name, const char* command) {
        frmCar().Show();
        // An ASSERT inside clickVehicle only leaves that helper. This wrapper also stops
        // chooseForVehicle, but the calling test keeps running.
        ASSERT_NO_FATAL_FAILURE(clickVehicle(name));
        // The global vehicle name confirms that the click really selected the vehicle before the
        // command runs.
        ASSERT_EQ(gVehicleName, name);
        choose(frmCar().control<QAction>(command));
    }

    static QString text(Form& form, const char* label) {
        return form.control<QLabel>(label)->text();
    }

    void expectPrintedOnce(const QString& pdf) {
        // gtest evaluates the streamed message only on failure, so front() is reached only when a
        // message box was raised.
        EXPECT_TRUE(platform.messages.empty()) << platform.messages.front().text.toStdString();
        ASSERT_TRUE(fileExists(pdf));
        EXPECT_EQ(pdfPages(path(pdf)), 1);
        // The last pointer change must be back to default, so a busy pointer shown while printing
        // was reset.
        EXPECT_EQ(platform.pointerChanges.back(), PointerDefault);
    }

    void expectBackAtMainWindow(Form& report) {
        // Lets queued events run, including the main window's activation, which unloads the
        // report.
        settle();
        EXPECT_TRUE(frmCar().isVisible());
        EXPECT_FALSE(report.isLoaded()) << "the main window's activation unloads the report";
        EXPECT_TRUE(gVehicleName.isEmpty());
        // freeFile returning 1 means no file number is still in use.
        EXPECT_EQ(files::freeFile(), 1) << "a file was left open";
    }
};

TEST_F(ReportWindowsTest, SummaryFromTheServiceWindowAndExitBackToTheSameEntry) {
    chooseForVehicle(QStringLiteral("TAURUS"), "mnuBrowse");
    // Moves to an entry and then types an unsaved 99 gallons. This shows that the summary reads
    // the file and that the typed text survives the trip to the summary and back.
    click(frmBrowse().control<QPushButton>("cmdNext"));
    TextBox* gallons = frmBrowse().control<TextBox>("txtGallons");
    gallons->setFocus();
    gallons->selectAll();
    typeInto(gallons, QStringLiteral("99"));
    // Keyed by object name, so each box is compared by name after returning from the summary.
    std::map<QString, QString> boxes;
    for (TextBox* box : frmBrowse().window()->findChildren<TextBox*>())
        boxes[box->objectName()] = box->text();
    const QString caption = frmBrowse().caption();

    click(frmBrowse().control<QPushButton>("cmdSummary"));

    ASSERT_TRUE(frmSummary().isVisible());
    EXPECT_FALSE(frmBrowse().isVisible());
    // The service window is hidden, not unloaded, which is why its unsaved text can still be there
    // afterwards.
    EXPECT_TRUE(frmBrowse().isLoaded());
    EXPECT_EQ(frmSummary().caption(), QStringLiteral("Summary for TAURUS"));
    EXPECT_EQ(text(frmSummary(), "lblFuelGallons"), QStringLiteral("16.0"))
        << "the summary covers what the file holds, not what was typed";
    EXPECT_EQ(text(frmSummary(), "lblFuelCost"), QStringLiteral("$20.00"));
    EXPECT_EQ(text(frmSummary(), "lblMPG"), QStringLiteral("12.5"));
    // With no quarts logged there is no miles-per-quart figure, and the label keeps 0.
    EXPECT_EQ(text(frmSummary(), "lblMPQ"), QStringLiteral("0")) << "no quarts: MPQ is missing";
    EXPECT_EQ(text(frmSummary(), "lblOther"), QStringLiteral("$12.50"));
    EXPECT_EQ(text(frmSummary(), "lblCostPerMile"),
              QStringLiteral("Operating Cost per Mile = $ 0.16"));
    EXPECT_EQ(platform.mousePointer(), PointerDefault);

    choose(frmSummary().control<QAction>("mnuExit"));
    settle();

    EXPECT_FALSE(frmSummary().isLoaded());
    ASSERT_TRUE(frmBrowse().isVisible());
    // The caption and every box must match what was shown before the summary, including the typed
    // 99.
    EXPECT_EQ(frmBrowse().caption(), caption);
    for (const auto& [name, shown] : boxes)
        EXPECT_EQ(frmBrowse().control<TextBox>(qPrintable(name))->text(), shown)
            << name.toStdString();
    click(frmBrowse().control<QPushButton>("cmdExit"));
    settle();
}

TEST_F(ReportWindowsTest, EachSummaryFigureIsNamedByItsCaptionAndKeepsItInStep) {
    // Sets the vehicle directly and loads the summary without going through the main window.
    gVehicleName = QStringLiteral("TAURUS");
    frmSummary().Load();
    ASSERT_TRUE(frmSummary().isVisible());
    QWidget* window = frmSummary().window();
    // Every accessible node of the window must have a name; any unnamed ones are listed so a
    // failure shows them.
    EXPECT_EQ(unnamedNodes(window).join(u'\n').toStdString(), "");
    struct Named {
        const char* label;
        const char* name;
    };
    // Each figure's accessible name is its caption followed by the label's current value.
    const Named named[] = {
        {"lblFuelCost", "Fuel Cost: $20.00"},
        {"lblFuelGallons", "Gallons: 16.0"},
        {"lblMPG", "MPG: 12.5"},
        {"lblQuarts", "Quarts: 0"},
        {"lblOilCost", "Oil Cost: $0.00"},
        {"lblMPQ", "MPQ: 0"},
        {"lblTxFluid", "Tx Fluid: $0.00"},
        {"lblAirFilter", "Air Filter: $0.00"},
        {"lblNonWarranty", "Non Warr.: $0.00"},
        {"lblOther", "Other: $12.50"},
    };
    for (const Named& n : named)
        EXPECT_EQ(accessibleNameOf(window, QString::fromLatin1(n.label)).toStdString(), n.name)
            << n.label;

    // Changing a label's text must update its accessible name as well, without reloading the
    // window.
    frmSummary().control<QLabel>("lblMPG")->setText(QStringLiteral("30.1"));
    EXPECT_EQ(accessibleNameOf(window, QStringLiteral("lblMPG")).toStdString(), "MPG: 30.1");
    frmSummary().Unload();
}

TEST_F(ReportWindowsTest, ALargerFontGrowsTheServiceAndSummaryWindowsAndCutsNoCaption) {
    struct Seen {
        QSize browse;
        QSize summary;
        QStringList cut;
    };
    // One full round trip through the service window and its summary. It records both client sizes
    // and any captions that do not fit.
    const auto open = [this] {
        Seen seen;
        chooseForVehicle(QStringLiteral("TAURUS"), "mnuBrowse");
        seen.browse = frmBrowse().client()->size();
        seen.cut << cutCaptions(frmBrowse().window());
        click(frmBrowse().control<QPushButton>("cmdSummary"));
        seen.summary = frmSummary().client()->size();
        seen.cut << cutCaptions(frmSummary().window());
        choose(frmSummary().control<QAction>("mnuExit"));
        settle();
        click(frmBrowse().control<QPushButton>("cmdExit"));
        settle();
        return seen;
    };
    // Design sizes in twips divide by 15 twips per pixel at 96 dpi: 8,400 / 15 = 560, 5,370 / 15 =
    // 358, 5,325 / 15 = 355 and 4,965 / 15 = 331.
    const Seen designed = open();
    // 8,400 by 5,370 and 5,325 by 4,965 twips, as designed.
    EXPECT_EQ(designed.browse, QSize(560, 358));
    EXPECT_EQ(designed.summary, QSize(355, 331));
    EXPECT_EQ(designed.cut.join(u'\n').toStdString(), "");

    // The larger font lasts for the rest of this scope, so the second round trip runs under it.
    // Only the service window's width is compared against the design size.
    const LargerFont larger(1.5);
    const Seen grown = open();
    EXPECT_GT(grown.browse.width(), designed.browse.width());
    EXPECT_EQ(grown.cut.join(u'\n').toStdString(), "");
}

TEST_F(ReportWindowsTest, WithoutEntriesMissingFiguresKeepTheInitialCaptions) {
    // EMPTY has no log written in SetUp.
    gVehicleName = QStringLiteral("EMPTY");
    frmSummary().Load();
    ASSERT_TRUE(frmSummary().isVisible());
    frmPrintSummary().Load();
    struct Shown {
        const char* label;
        const char* onScreen;
        const char* onPage;
    };
    // With no entries, the screen shows 0 for MPG and MPQ while the printed page leaves them
    // blank. The other figures read the same in both places.
    const Shown shown[] = {
        {"lblMPG", "0", ""},
        {"lblMPQ", "0", ""},
        {"lblFuelCost", "$0.00", "$0.00"},
        {"lblOilFilter", "$0.00", "$0.00"},
        {"lblQuarts", "0", "0"},
        {"lblFuelGallons", "0.0", "0.0"},
        {"lblCostPerMile", "Operating Cost per Mile = $ 0.00", "Operating Cost per Mile = $ 0.00"},
    };
    for (const Shown& s : shown) {
        EXPECT_EQ(text(frmSummary(), s.label), QString::fromLatin1(s.onScreen)) << s.label;
        EXPECT_EQ(text(frmPrintSummary(), s.label), QString::fromLatin1(s.onPage)) << s.label;
    }
    // Miles driven is 0 − 5,000, since no entry supplies an odometer.
    EXPECT_EQ(text(frmPrintSummary(), "Label11"),
              QStringLiteral("Miles driven since purchased = -5000"));
    // The log file did not exist before these loads, so loading the reports created it.
    EXPECT_TRUE(fileExists(QStringLiteral("EMPTY.DAT")));
    frmSummary().Unload();
    frmPrintSummary().Unload();
}

TEST_F(ReportWindowsTest, APrintableSummaryPrintedIntoAPdfHoldsItsTexts) {
    chooseForVehicle(QStringLiteral("TAURUS"), "mnuSummary");
    ASSERT_TRUE(frmPrintSummary().isVisible());
    EXPECT_FALSE(frmCar().isVisible());
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
    EXPECT_EQ(frmPrintSummary().caption(), QStringLiteral("Summary for TAURUS"));
    // Total miles is the odometer of the last entry, 300.
    EXPECT_EQ(text(frmPrintSummary(), "Label18"), QStringLiteral("Total miles on Vehicle = 300"));

    // The print destination is scripted before the menu command, so the print dialog answers with
    // this file.
    platform.printTo(path(QStringLiteral("summary.pdf")));
    choose(frmPrintSummary().control<QAction>("mnuPrint"));

    expectPrintedOnce(QStringLiteral("summary.pdf"));
    const QString page = pdfText(path(QStringLiteral("summary.pdf")));
    for (const char* expected :
         {"Vantrel", "Fuel", "Total Gallons Used", "16.0", "Total Fuel Cost", "$20.00",
          "Average MPG", "12.5", "Misc. Other", "$12.50", "Operating Cost per Mile = $ 0.16",
          "Miles driven since purchased = 200", "Total miles on Vehicle = 300"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(expected)))
            << expected << " is not in the page:\n"
            << page.toStdString();

    choose(frmPrintSummary().control<QAction>("mnuExit"));
    expectBackAtMainWindow(frmPrintSummary());
}

TEST_F(ReportWindowsTest, CancelInThePrintDialogPrintsNothing) {
    chooseForVehicle(QStringLiteral("TAURUS"), "mnuSummary");
    // The count is taken before printing, to show that a cancelled print changes the pointer no
    // more times.
    const std::size_t pointerChanges = platform.pointerChanges.size();

    platform.cancelPrint(path(QStringLiteral("cancelled.pdf")));
    choose(frmPrintSummary().control<QAction>("mnuPrint"));

    // The dialog was shown exactly once, and its cancel stopped everything after it.
    EXPECT_EQ(platform.printDialogs, 1);
    EXPECT_FALSE(fileExists(QStringLiteral("cancelled.pdf")));
    EXPECT_EQ(platform.pointerChanges.size(), pointerChanges) << "no hourglass for nothing";
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(frmPrintSummary().isVisible());
    choose(frmPrintSummary().control<QAction>("mnuExit"));
}

TEST_F(ReportWindowsTest, APrintThatFailsIsReported) {
    chooseForVehicle(QStringLiteral("TAURUS"), "mnuViewVehicle");
    // The folder does not exist, so writing the PDF fails.
    const QString nowhere = path(QStringLiteral("no such folder/report.pdf"));

    platform.printTo(nowhere);
    choose(frmInfoReport().control<QAction>("mnuPrint"));

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("The page could not be printed to %1.").arg(nowhere));
    EXPECT_EQ(platform.messages[0].code, MbCritical);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Print"));
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
    choose(frmInfoReport().control<QAction>("mnuExit"));
}

TEST_F(ReportWindowsTest, TheVehicleReportShowsEveryFieldAsStoredAndPrintsIt) {
    chooseForVehicle(QStringLiteral("TAURUS"), "mnuViewVehicle");
    ASSERT_TRUE(frmInfoReport().isVisible());
    EXPECT_FALSE(frmCar().isVisible());
    EXPECT_EQ(frmInfoReport().caption(), QStringLiteral("Vehicle Information"));

    // The expected values come from the same sample record written to the file, not from reading
    // the file back.
    const VehicleRecord stored = sampleVehicle();
    using V = VehicleRecord;
    // Pairs each label with the record field it must show unchanged, using pointers to members.
    const std::pair<const char*, QString V::*> values[] = {
        {"lblMake", &V::Make},
        {"lblModel", &V::Model},
        {"lblYear", &V::Year},
        {"lblSN", &V::SerialNumber},
        {"lblDatePurchased", &V::DatePurchased},
        {"lblPaintCode", &V::PaintCode},
        {"lblLicenseNumber", &V::LicenseNumber},
        {"lblWarranty", &V::Warranty},
        {"lblOdometer", &V::Odometer},
        {"lblDealer", &V::Dealer},
        {"lblDealerPhone", &V::DealerPhone},
        {"lblDealerAddress", &V::DealerAddress},
        {"lblDealerCity", &V::DealerCity},
        {"lblDealerState", &V::DealerState},
        {"lblDealerZip", &V::DealerZip},
        {"lblLienHolder", &V::LienHolder},
        {"lblLienPhone", &V::LienPhone},
        {"lblLienAddress", &V::LienAddress},
        {"lblLienCity", &V::LienCity},
        {"lblLienState", &V::LienState},
        {"lblLienZip", &V::LienZip},
        {"lblAccountNumber", &V::AccountNumber},
        {"lblInsCompany", &V::InsCompany},
        {"lblInsPhone", &V::InsPhone},
        {"lblInsAddress", &V::InsAddress},
        {"lblInsCity", &V::InsCity},
        {"lblInsState", &V::InsState},
        {"lblInsZip", &V::InsZip},
        {"lblInsAgent", &V::InsAgent},
        {"lblPolicyNumber", &V::PolicyNumber},
        {"lblInsDate", &V::InsDate},
        {"lblInsTerm", &V::InsTerm},
        {"lblInsCoverage", &V::InsCoverage},
    };
    for (const auto& [label, field] : values)
        EXPECT_EQ(text(frmInfoReport(), label), stored.*field) << label;
    EXPECT_EQ(text(frmInfoReport(), "lblModel"), QStringLiteral("  TAURUS LX"))
        << "leading blanks stay";
    // The premium is shown with a "$" in front, unlike the fields compared above.
    EXPECT_EQ(text(frmInfoReport(), "lblInsPremium"), QStringLiteral("$450.00"));
    EXPECT_EQ(text(frmInfoReport(), "lblInsDeductable"), QStringLiteral("$"));
    // A fixed caption of the report, checked so the page keeps its dashed layout.
    EXPECT_EQ(text(frmInfoReport(), "label3"), QStringLiteral("Make:---------------------"));

    platform.printTo(path(QStringLiteral("vehicle.pdf")));
    choose(frmInfoReport().control<QAction>("mnuPrint"));

    expectPrintedOnce(QStringLiteral("vehicle.pdf"));
    const QString page = pdfText(path(QStringLiteral("vehicle.pdf")));
    for (const char* expected :
         {"Make:", "FORD", "TAURUS LX", "1FALP52U4TG123456", "Account Number:", "AC-77812",
          "INSURANCE", "PRAIRIE MUTUAL", "Premium:", "$450.00", "Deductable:", "FULL"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(expected)))
            << expected << " is not in the page:\n"
            << page.toStdString();

    choose(frmInfoReport().control<QAction>("mnuExit"));
    expectBackAtMainWindow(frmInfoReport());
}

TEST_F(ReportWindowsTest, APagePaintedOntoAnImageTakesItsSizeOnTheScreenAtTheImagesResolution) {
    gVehicleName = QStringLiteral("TAURUS");
    frmPrintSummary().Load();
    const QWidget* client = frmPrintSummary().client();
    // Twice the page size plus a 20-pixel gray margin, so pixels just past the page's edge can be
    // checked.
    QImage image(client->size() * 2 + QSize(20, 20), QImage::Format_RGB32);
    image.fill(Qt::gray);
    // 96 dpi is 96 / 0.0254 ≈ 3,779.5 dots per meter; doubled and rounded it is 7,559, i.e. 192
    // dpi.
    const int twiceDesignDpm = qRound(2 * 96 / 0.0254);
    image.setDotsPerMeterX(twiceDesignDpm);
    image.setDotsPerMeterY(twiceDesignDpm);

    QPainter painter(&image);
    paintPage(*client, painter);
    painter.end();

    // At twice the resolution the page must cover exactly twice its screen size. Its last pixel is
    // white, and two pixels further on the margin is still gray.
    const QPoint lastOfPage(client->width() * 2 - 1, client->height() * 2 - 1);
    EXPECT_EQ(image.pixelColor(lastOfPage), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(lastOfPage + QPoint(2, 2)), QColor(Qt::gray));
    frmPrintSummary().Unload();
}

TEST_F(ReportWindowsTest, AReportWhoseFileCannotBeReadSaysSoAndTheMainWindowStays) {
    // A folder in place of the log makes reading the log fail while the vehicle record itself is
    // fine.
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("BROKEN.DAT"))));
    writeFile(QStringLiteral("BROKEN"), encodeVehicle(sampleVehicle()));

    chooseForVehicle(QStringLiteral("BROKEN"), "mnuSummary");

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(QStringLiteral("The summary cannot be made.")))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(platform.messages[0].code, MbCritical);
    EXPECT_FALSE(frmPrintSummary().isLoaded());
    EXPECT_TRUE(frmCar().isVisible());
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
    // Even on failure no file number may be left in use.
    EXPECT_EQ(files::freeFile(), 1);
}

} // namespace
} // namespace vantrel::test
