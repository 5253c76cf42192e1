/*
 * Builds the on-screen expense summary: an outer frame holding four groups, each a frame of one or
 * two rows of three small captioned frames with a value label inside, and a cost-per-mile label
 * under them. The Groups table drives both the layout, through addGroup, and the window's height,
 * through designHeight, which must take the same steps. onLoad fills the labels through
 * showSummary and then shows the window, or unloads it when no summary can be made. Exit closes
 * gFileNum, shows the browse window and unloads this form.
 */
#include "reports/FrmSummary.h"

#include "common/Navigation.h"
#include "common/Pictures.h"
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "reports/SummaryLabels.h"
#include "toolkit/AccessibleNames.h"
#include "toolkit/Colours.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>

namespace vantrel {

namespace {

using namespace colour;

constexpr int Width = 5325;

// A frame draws its line below its caption: what it holds starts under that line.
constexpr int BelowCaption = 270;
constexpr int GroupLeft = 120;
// The outer frame's width, 5325 − 120 = 5205, less 120 on each side: 4965.
constexpr int GroupWidth = Width - 120 - 2 * GroupLeft;
constexpr int GroupGap = 60;
constexpr int ValueTop = 255;
constexpr int ValueHeight = 270;
// A cell is 255 + 270 + 30 = 555 tall, its value label and 30 below it; rows are 30 further apart,
// 585.
constexpr int CellHeight = ValueTop + ValueHeight + 30;
constexpr int RowHeight = CellHeight + 30;
constexpr int CostPerMileHeight = 300;
constexpr int ColumnWidth = 1560;
// Columns at 90, 1703 and 3316, each 1560 wide with 53 between; the third ends at 4876, inside the
// 4965-wide group.
constexpr int ColumnLefts[] = {90, 90 + ColumnWidth + 53, 90 + 2 * (ColumnWidth + 53)};

// Every part shares one 9.75-point look, only the colours differing.
Look base(const QColor& foreground, const QColor& background = {}) {
    return {foreground, background, true, true, 9.75};
}

// The object names of a small frame and of its value label, and the frame's caption.
struct Cell {
    const char* frame;
    const char* caption;
    const char* label;
};

struct Group {
    const char* frame;
    const char* caption;
    std::initializer_list<std::initializer_list<Cell>> rows;
};

// Four groups; only Other Expenses has two rows, so it is 1440 tall against 855 for the others.
const Group Groups[] = {
    {"Frame11",
     "Fuel",
     {{{"Frame12", "Fuel Cost", "lblFuelCost"},
       {"Frame6", "Gallons", "lblFuelGallons"},
       {"Frame2", "MPG", "lblMPG"}}}},
    {"Frame13",
     "Oil",
     {{{"Frame5", "Quarts", "lblQuarts"},
       {"Frame14", "Oil Cost", "lblOilCost"},
       {"Frame15", "MPQ", "lblMPQ"}}}},
    {"Frame16",
     "Other Expenses",
     {{{"Frame17", "Tx Fluid", "lblTxFluid"},
       {"Frame18", "Coolant", "lblCoolant"},
       {"Frame19", "Grease", "lblGrease"}},
      {{"Frame20", "Oil Filter", "lblOilFilter"},
       {"Frame21", "Fuel Filter", "lblFuelFilter"},
       {"Frame22", "Air Filter", "lblAirFilter"}}}},
    {"Frame23",
     "Repairs",
     {{{"Frame24", "Warranty", "lblWarranty"},
       {"Frame10", "Non Warr.", "lblNonWarranty"},
       {"Frame4", "Other", "lblOther"}}}},
};

// groupHeight(1) = 270 + 585 = 855; groupHeight(2) = 270 + 2 × 585 = 1440.
constexpr int groupHeight(std::size_t rows) {
    return BelowCaption + static_cast<int>(rows) * RowHeight;
}

// Places the group at `top` and gives the top of what follows it.
int addGroup(QWidget* outer, const Group& group, int top) {
    const int height = groupHeight(group.rows.size());
    // Frames are made inside the frame that holds them, so top and rowTop are measured from that
    // frame.
    QGroupBox* frame = makeFrame(outer, group.frame, QString::fromLatin1(group.caption), GroupLeft,
                                 top, GroupWidth, height, base(Blue));
    int rowTop = BelowCaption;
    for (const auto& row : group.rows) {
        int column = 0;
        for (const Cell& cell : row) {
            QGroupBox* small =
                makeFrame(frame, cell.frame, QString::fromLatin1(cell.caption),
                          ColumnLefts[column++], rowTop, ColumnWidth, CellHeight, base(Red));
            // MPG and MPQ, the figures per unit, are picked out by label name and shown red on
            // white; the sums are black on light grey.
            const bool perUnit = std::string_view(cell.label) == "lblMPG" ||
                                 std::string_view(cell.label) == "lblMPQ";
            QLabel* value =
                makeLabel(small, cell.label, QStringLiteral("0"), 90, ValueTop, ColumnWidth - 180,
                          ValueHeight, perUnit ? base(Red, Qt::white) : base(Qt::black, LightGrey));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setFrameStyle(QFrame::Box | QFrame::Plain);
            captionValue(value, small);
        }
        rowTop += RowHeight;
    }
    // The first group, at 270, gives 270 + 855 + 60 = 1185 as the top of the next.
    return top + height + GroupGap;
}

// The window's height: the groups one below the other, then the cost per mile and a margin.
int designHeight() {
    // 270 + 3 × (855 + 60) + (1440 + 60) + 300 + 150 = 4965: the steps addGroup takes, then the
    // cost-per-mile label and 150 below it.
    int height = BelowCaption;
    for (const Group& group : Groups)
        height += groupHeight(group.rows.size()) + GroupGap;
    return height + CostPerMileHeight + 150;
}

} // namespace

FrmSummary& frmSummary() {
    return formInstance<FrmSummary>();
}

Form& summaryWindow() {
    return frmSummary();
}

FrmSummary::FrmSummary() : Form(QStringLiteral("frmSummary")) {}

void FrmSummary::build(QMainWindow& window) {
    // A title bar without the usual window buttons; onCloseRequest still routes a close to Exit.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowIcon(programIcon());
    const int height = designHeight();
    QWidget* client = setDesignSize(Width, height);
    keepDesignColours(window, client, Face);
    client->setFont(fontOf(base(Qt::black)));

    // The outer frame fills the client but for 60 twips at the sides and bottom; its caption heads
    // the window.
    QGroupBox* outer = makeFrame(client, "Frame1", QStringLiteral("Vehicle Expense Summary"), 60, 0,
                                 Width - 120, height - 60, base(Red));
    int top = BelowCaption;
    for (const Group& group : Groups)
        top = addGroup(outer, group, top);
    QLabel* costPerMile = makeLabel(outer, "lblCostPerMile", QString(), GroupLeft, top, GroupWidth,
                                    CostPerMileHeight, base(Red, Qt::white));
    costPerMile->setAlignment(Qt::AlignCenter);
    costPerMile->setFrameStyle(QFrame::Box | QFrame::Plain);

    QObject::connect(addBarCommand("mnuExit", QStringLiteral("&Exit")), &QAction::triggered,
                     [this] { mnuExitClick(); });
}

void FrmSummary::onLoad() {
    SetMousePointer(PointerHourglass);
    centre();
    // On failure showSummary has already told the person why and restored the pointer, so only the
    // unload is left.
    if (!showSummary(*this, gVehicleName)) {
        Unload();
        return;
    }
    SetMousePointer(PointerDefault);
    // The window is shown only once its labels are filled.
    Show();
}

void FrmSummary::mnuExitClick() {
    // Closes the shared file number before going back to the browse window, then unloads this
    // form.
    files::close(gFileNum);
    browseWindow().Show();
    Unload();
}

} // namespace vantrel
