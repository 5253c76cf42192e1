#include "reports/FrmPrintSummary.h"

#include "records/ProgramState.h"
#include "reports/PageHeader.h"
#include "reports/PrintForm.h"
#include "reports/SummaryLabels.h"
#include "reports/core/SummaryPage.h"
#include "reports/core/SummaryText.h"
#include "shell/FrmCar.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"

#include <QAction>
#include <QLabel>

namespace vantrel {

namespace {

constexpr int Width = 7500;
constexpr int Height = 7710;
constexpr int CaptionLeft = 720;
constexpr int CaptionWidth = 2400;
constexpr int ValueLeft = 3240;
constexpr int ValueWidth = 1500;
constexpr int HeadingHeight = 375;
constexpr int RowHeight = 255;

const Look Heading{Qt::black, {}, true, false, 14.25, QStringLiteral("Times New Roman")};
const Look Row{Qt::black, {}, true, false, 8.25, QStringLiteral("Arial")};
const Look Closing{Qt::black, {}, true, false, 9.75, QStringLiteral("Times New Roman")};

void setClosingLine(QLabel* line, const QString& text) {
    line->setText(text);
    line->adjustSize();
}

} // namespace

FrmPrintSummary& frmPrintSummary() {
    return formInstance<FrmPrintSummary>();
}

FrmPrintSummary::FrmPrintSummary() : Form(QStringLiteral("frmPrintSummary")) {}

void FrmPrintSummary::build(QMainWindow& window) {
    setDesignSize(Width, Height);
    QWidget* client = window.centralWidget();
    makePageWindow(window, client);
    window.setWindowTitle(QStringLiteral("Vehicle Summary"));
    addPageHeader(client);

    int top = 1080;
    for (const SummaryPageLine& line : summaryPageLines()) {
        if (!line.value) {
            top += 120;
            makeLabel(client, line.caption, QString::fromLatin1(line.text), CaptionLeft - 240, top,
                      CaptionWidth + 240, HeadingHeight, Heading);
            top += HeadingHeight;
            continue;
        }
        makeLabel(client, line.caption, QString::fromLatin1(line.text), CaptionLeft, top,
                  CaptionWidth, RowHeight, Row);
        QLabel* value =
            makeLabel(client, line.value, QString(), ValueLeft, top, ValueWidth, RowHeight, Row);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        top += RowHeight;
    }
    top += 120;
    for (const char* name : SummaryClosingLabels) {
        QLabel* line =
            makeLabel(client, name, QString(), CaptionLeft - 240, top, 0, RowHeight, Closing);
        line->setWordWrap(false);
        top += RowHeight;
    }

    QObject::connect(addBarCommand("mnuPrint", QStringLiteral("&Print")), &QAction::triggered,
                     [this] { mnuPrintClick(); });
    QObject::connect(addBarCommand("mnuExit", QStringLiteral("&Exit")), &QAction::triggered,
                     [this] { mnuExitClick(); });
}

void FrmPrintSummary::onLoad() {
    SetMousePointer(PointerHourglass);
    centre();
    const std::optional<ExpenseSummary> summary = showSummary(*this, gVehicleName);
    if (!summary) {
        Unload();
        return;
    }
    control<QLabel>("lblCostPerMile")->adjustSize();
    setClosingLine(control<QLabel>("Label11"), milesDrivenText(*summary));
    setClosingLine(control<QLabel>("Label18"), totalMilesText(*summary));
}

void FrmPrintSummary::mnuPrintClick() {
    PrintForm(*this);
}

void FrmPrintSummary::mnuExitClick() {
    frmCar().Show();
}

} // namespace vantrel
