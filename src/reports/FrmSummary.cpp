#include "reports/FrmSummary.h"

#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "reports/SummaryLabels.h"
#include "service/FrmBrowse.h"
#include "shell/Pictures.h"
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
constexpr int Height = 4620;

constexpr int GroupLeft = 120;
constexpr int GroupWidth = Width - 120 - 2 * GroupLeft;
constexpr int RowHeight = 540;
constexpr int ColumnWidth = 1560;
constexpr int ColumnLefts[] = {90, 90 + ColumnWidth + 53, 90 + 2 * (ColumnWidth + 53)};

Look base(const QColor& foreground, const QColor& background = {}) {
    return {foreground, background, true, true, 9.75};
}

struct Cell {
    const char* frame;
    const char* caption;
    const char* label;
};

struct Group {
    const char* frame;
    const char* caption;
    int top;
    std::initializer_list<std::initializer_list<Cell>> rows;
};

const Group Groups[] = {
    {"Frame11",
     "Fuel",
     240,
     {{{"Frame12", "Fuel Cost", "lblFuelCost"},
       {"Frame6", "Gallons", "lblFuelGallons"},
       {"Frame2", "MPG", "lblMPG"}}}},
    {"Frame13",
     "Oil",
     1080,
     {{{"Frame5", "Quarts", "lblQuarts"},
       {"Frame14", "Oil Cost", "lblOilCost"},
       {"Frame15", "MPQ", "lblMPQ"}}}},
    {"Frame16",
     "Other Expenses",
     1920,
     {{{"Frame17", "Tx Fluid", "lblTxFluid"},
       {"Frame18", "Coolant", "lblCoolant"},
       {"Frame19", "Grease", "lblGrease"}},
      {{"Frame20", "Oil Filter", "lblOilFilter"},
       {"Frame21", "Fuel Filter", "lblFuelFilter"},
       {"Frame22", "Air Filter", "lblAirFilter"}}}},
    {"Frame23",
     "Repairs",
     3300,
     {{{"Frame24", "Warranty", "lblWarranty"},
       {"Frame10", "Non Warr.", "lblNonWarranty"},
       {"Frame4", "Other", "lblOther"}}}},
};

void addGroup(QWidget* outer, const Group& group) {
    const int rows = static_cast<int>(group.rows.size());
    QGroupBox* frame = makeFrame(outer, group.frame, QString::fromLatin1(group.caption), GroupLeft,
                                 group.top, GroupWidth, 240 + rows * RowHeight, base(Blue));
    int top = 210;
    for (const auto& row : group.rows) {
        int column = 0;
        for (const Cell& cell : row) {
            QGroupBox* small =
                makeFrame(frame, cell.frame, QString::fromLatin1(cell.caption),
                          ColumnLefts[column++], top, ColumnWidth, RowHeight - 30, base(Red));
            const bool perUnit = std::string_view(cell.label) == "lblMPG" ||
                                 std::string_view(cell.label) == "lblMPQ";
            QLabel* value =
                makeLabel(small, cell.label, QStringLiteral("0"), 90, 210, ColumnWidth - 180, 270,
                          perUnit ? base(Red, Qt::white) : base(Qt::black, LightGrey));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setFrameStyle(QFrame::Box | QFrame::Plain);
        }
        top += RowHeight;
    }
}

} // namespace

FrmSummary& frmSummary() {
    return formInstance<FrmSummary>();
}

FrmSummary::FrmSummary() : Form(QStringLiteral("frmSummary")) {}

void FrmSummary::build(QMainWindow& window) {
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowIcon(programIcon());
    QWidget* client = setDesignSize(Width, Height);
    client->setFont(fontOf(base(Qt::black)));

    QGroupBox* outer = makeFrame(client, "Frame1", QStringLiteral("Vehicle Expense Summary"), 60, 0,
                                 Width - 120, Height - 60, base(Red));
    for (const Group& group : Groups)
        addGroup(outer, group);
    QLabel* costPerMile = makeLabel(outer, "lblCostPerMile", QString(), GroupLeft, 4170, GroupWidth,
                                    300, base(Red, Qt::white));
    costPerMile->setAlignment(Qt::AlignCenter);
    costPerMile->setFrameStyle(QFrame::Box | QFrame::Plain);

    QObject::connect(addBarCommand("mnuExit", QStringLiteral("&Exit")), &QAction::triggered,
                     [this] { mnuExitClick(); });
}

void FrmSummary::onLoad() {
    SetMousePointer(PointerHourglass);
    centre();
    if (!showSummary(*this, gVehicleName)) {
        Unload();
        return;
    }
    SetMousePointer(PointerDefault);
    Show();
}

void FrmSummary::mnuExitClick() {
    files::close(gFileNum);
    frmBrowse().Show();
    Unload();
}

} // namespace vantrel
