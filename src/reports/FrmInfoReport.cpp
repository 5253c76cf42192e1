/*
 * Builds and fills the printable vehicle information page: the page header, a column of caption
 * and value rows for the vehicle, dealer and lien fields, then an insurance block laid out as
 * pairs on seven lines. Both tables pair each value label's object name with a pointer to a
 * QString member of VehicleRecord, so build creates the labels by name and onLoad finds them again
 * by that name and copies gVehicle's field into each. onLoad needs the vehicle file to open, which
 * fills gVehicle; otherwise it reports why and unloads. Print sends the page to the printer, and
 * Exit closes every file and shows the main window.
 */
#include "reports/FrmInfoReport.h"

#include "common/Navigation.h"
#include "common/PrintForm.h"
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "reports/PageHeader.h"
#include "toolkit/AccessibleNames.h"
#include "toolkit/Colours.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"
#include "toolkit/PrintSetup.h"

#include <QAction>
#include <QLabel>

namespace vantrel {

namespace {

using namespace colour;

// Page width and the height of one label, in twips like every position on the page; rows, the
// insurance block and the page height all step by RowHeight, so changing it moves them together.
constexpr int Width = 7890;
constexpr int RowHeight = 225;

// Captions are black and values red, both 8.25-point Arial, so a value stands out from its caption
// on the page.
const Look Caption{Qt::black, {}, true, false, 8.25, QStringLiteral("Arial")};
const Look Value{Red, {}, true, false, 8.25, QStringLiteral("Arial")};

using Field = QString VehicleRecord::*;
using V = VehicleRecord;

// One row of the upper column: the object names of its caption and value labels, the caption text,
// whose trailing dashes lead across to the value, and the record field it shows.
struct Row {
    const char* caption;
    const char* text;
    const char* value;
    Field field;
};

// The rows, top to bottom in this order; there are 22, the count InsuranceTop reserves room for,
// so a row added or removed here must change that 22 as well.
const Row Rows[] = {
    {"label3", "Make:---------------------", "lblMake", &V::Make},
    {"Label4", "Model:--------------------", "lblModel", &V::Model},
    {"label5", "Year:----------------------", "lblYear", &V::Year},
    {"label6", "Serial Number:---------", "lblSN", &V::SerialNumber},
    {"label7", "Date Purchased:-------", "lblDatePurchased", &V::DatePurchased},
    {"label9", "Paint Code:--------------", "lblPaintCode", &V::PaintCode},
    {"label8", "License Number:------", "lblLicenseNumber", &V::LicenseNumber},
    {"label11", "Warranty:----------------", "lblWarranty", &V::Warranty},
    {"label10", "Odometer:---------------", "lblOdometer", &V::Odometer},
    {"label12", "Dealer:--------------------", "lblDealer", &V::Dealer},
    {"label13", "Phone :-------------------", "lblDealerPhone", &V::DealerPhone},
    {"label14", "Address:-----------------", "lblDealerAddress", &V::DealerAddress},
    {"label15", "City:------------------------", "lblDealerCity", &V::DealerCity},
    {"label16", "State:----------------------", "lblDealerState", &V::DealerState},
    {"label17", "Zip:-------------------------", "lblDealerZip", &V::DealerZip},
    {"label18", "Lien Holder:-------------", "lblLienHolder", &V::LienHolder},
    {"label25", "Phone :-------------------", "lblLienPhone", &V::LienPhone},
    {"label19", "Address:-----------------", "lblLienAddress", &V::LienAddress},
    {"label20", "City:------------------------", "lblLienCity", &V::LienCity},
    {"label22", "State:----------------------", "lblLienState", &V::LienState},
    {"label23", "Zip:-------------------------", "lblLienZip", &V::LienZip},
    {"label21", "Account Number:------", "lblAccountNumber", &V::AccountNumber},
};

// One caption and value pair of the insurance part, placed in twips; `money` puts "$" before
// the value.
struct Pair {
    const char* caption;
    const char* text;
    const char* value;
    Field field;
    // line counts the insurance lines from 0 downward; left, captionWidth and valueWidth are in
    // twips, and the value starts 60 twips right of the end of its caption.
    int line;
    int left;
    int captionWidth;
    int valueWidth;
    bool money;
};

// Pairs with the same line sit side by side: Company, at left 240, has its value from 240 + 1380 +
// 60 = 1680 to 4380, before Phone's caption at 4560. The largest line here, 6, must stay below
// InsuranceLines.
const Pair Insurance[] = {
    {"Label35", "Company:", "lblInsCompany", &V::InsCompany, 0, 240, 1380, 2700, false},
    {"Label30", "Phone:", "lblInsPhone", &V::InsPhone, 0, 4560, 1080, 2400, false},
    {"Label34", "Address:", "lblInsAddress", &V::InsAddress, 1, 240, 1380, 2700, false},
    {"Label33", "City:", "lblInsCity", &V::InsCity, 2, 240, 1380, 1860, false},
    {"Label32", "State:", "lblInsState", &V::InsState, 2, 3600, 600, 720, false},
    {"Label31", "Zip:", "lblInsZip", &V::InsZip, 2, 5040, 480, 1440, false},
    {"Label29", "Agent:", "lblInsAgent", &V::InsAgent, 3, 240, 1380, 2700, false},
    {"Label40", "Premium:", "lblInsPremium", &V::InsPremium, 3, 4560, 1080, 1560, true},
    {"Label41", "Policy Number:", "lblPolicyNumber", &V::PolicyNumber, 4, 240, 1380, 2700, false},
    {"Label36", "Deductable:", "lblInsDeductable", &V::InsDeductable, 4, 4560, 1080, 1560, true},
    {"Label37", "Date Due:", "lblInsDate", &V::InsDate, 5, 240, 1380, 2700, false},
    {"Label39", "Term:", "lblInsTerm", &V::InsTerm, 5, 4560, 1080, 1560, false},
    {"Label38", "Coverage:", "lblInsCoverage", &V::InsCoverage, 6, 240, 1380, 2700, false},
};

constexpr int RowsTop = 1020;
// InsuranceTop = 1020 + 22 × 225 + 150 = 6120, the 22 rows and a 150-twip gap; the pair lines
// start 420 lower, at 6540, below the INSURANCE heading.
constexpr int InsuranceTop = RowsTop + 22 * RowHeight + 150;
constexpr int InsuranceLinesTop = InsuranceTop + 420;
constexpr int InsuranceLineHeight = 270;
// One more than the largest line number in Insurance, so the height covers the last line.
constexpr int InsuranceLines = 7;
// Below the last line the page keeps a margin, on the screen as on paper.
constexpr int BottomMargin = 360;
// 6540 + 6 × 270 + 225 + 360 = 8745: the top of the last pair line, one label's height and the
// bottom margin.
constexpr int Height =
    InsuranceLinesTop + (InsuranceLines - 1) * InsuranceLineHeight + RowHeight + BottomMargin;

// Word wrap is off so a value stays on one line however long it is; the text itself is set in
// onLoad.
QLabel* makeValue(QWidget* client, const char* name, int left, int top, int width) {
    QLabel* value = makeLabel(client, name, QString(), left, top, width, RowHeight, Value);
    value->setWordWrap(false);
    return value;
}

} // namespace

FrmInfoReport& frmInfoReport() {
    return formInstance<FrmInfoReport>();
}

FrmInfoReport::FrmInfoReport() : Form(QStringLiteral("frmInfoReport")) {}

void FrmInfoReport::build(QMainWindow& window) {
    // The client area takes the page's design size, makePageWindow turns the window into a
    // borderless white page, and the header goes above RowsTop.
    QWidget* client = setDesignSize(Width, Height);
    makePageWindow(window, client);
    window.setWindowTitle(QStringLiteral("Vehicle Information"));
    addPageHeader(client);

    int top = RowsTop;
    // Captions at 600, 2160 wide, end at 2760; values start 60 later, at 2820, and run to 7320.
    // Each value is tied to its caption through captionValue.
    for (const Row& row : Rows) {
        QLabel* caption = makeLabel(client, row.caption, QString::fromLatin1(row.text), 600, top,
                                    2160, RowHeight, Caption);
        captionValue(makeValue(client, row.value, 2820, top, 4500), caption);
        top += RowHeight;
    }

    // The heading spans 3345 to 4545 and is 300 tall; the two rules drawn at its middle,
    // InsuranceTop + 150, stop 120 twips short of it on each side, framing the word.
    QLabel* heading = makeLabel(client, "Label55", QStringLiteral("INSURANCE"), 3345, InsuranceTop,
                                1200, 300, Caption);
    heading->setAlignment(Qt::AlignCenter);
    makeLine(client, "Line1", 240, InsuranceTop + 150, 3225, InsuranceTop + 150, 3, Qt::black);
    makeLine(client, "Line2", 4665, InsuranceTop + 150, Width - 240, InsuranceTop + 150, 3,
             Qt::black);

    for (const Pair& pair : Insurance) {
        const int lineTop = InsuranceLinesTop + pair.line * InsuranceLineHeight;
        QLabel* caption = makeLabel(client, pair.caption, QString::fromLatin1(pair.text), pair.left,
                                    lineTop, pair.captionWidth, RowHeight, Caption);
        captionValue(makeValue(client, pair.value, pair.left + pair.captionWidth + 60, lineTop,
                               pair.valueWidth),
                     caption);
    }

    QObject::connect(addBarCommand("mnuPrint", QStringLiteral("&Print")), &QAction::triggered,
                     [this] { mnuPrintClick(); });
    QObject::connect(addBarCommand("mnuExit", QStringLiteral("&Exit")), &QAction::triggered,
                     [this] { mnuExitClick(); });
}

void FrmInfoReport::onLoad() {
    centre();
    // OpenVehicleFile is what fills gVehicle; when it fails the file number is closed, the reason
    // shown and the form unloaded before any label is set.
    if (const FileStatus opened = OpenVehicleFile(); !opened.ok()) {
        files::close(gFileNum);
        MsgBox(QStringLiteral("The vehicle report cannot be made.\n") + opened.error, MbCritical,
               QStringLiteral("Vehicle Information"));
        Unload();
        return;
    }
    // Each value label, found by the name build gave it, gets its field read through the member
    // pointer.
    for (const Row& row : Rows)
        control<QLabel>(row.value)->setText(gVehicle.*row.field);
    // adjustSize gives the license label the size its text needs rather than the fixed 4500-twip
    // width.
    control<QLabel>("lblLicenseNumber")->adjustSize();
    for (const Pair& pair : Insurance) {
        const QString& text = gVehicle.*pair.field;
        // Money fields get a dollar sign in front: a premium of 450 shows as $450, and an empty
        // field as $ alone.
        control<QLabel>(pair.value)->setText(pair.money ? u'$' + text : text);
    }
}

void FrmInfoReport::mnuPrintClick() {
    // The printout is named by the vehicle's name in capitals and the report's title.
    PrintForm(*this, printoutName(gVehicleName.toUpper(), QStringLiteral("Vehicle Information")));
}

void FrmInfoReport::mnuExitClick() {
    // Every open file is closed before the main window is shown again.
    files::closeAll();
    mainWindow().Show();
}

} // namespace vantrel
