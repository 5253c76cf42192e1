/*
 * Builds and fills the printable expense summary page. Its lines come from summaryPageLines: a
 * line without a value label is a large heading, any other a caption with a right-aligned value,
 * and after them come the closing labels named in SummaryClosingLabels. pageHeight walks the same
 * lines with the same steps as build, so the two must change together or the page is cut short or
 * padded. onLoad fills the values through showSummary and writes the miles-driven and total-miles
 * lines; when no summary can be made the form unloads.
 */
#include "reports/FrmPrintSummary.h"

#include "common/Navigation.h"
#include "common/PrintForm.h"
#include "records/ProgramState.h"
#include "reports/PageHeader.h"
#include "reports/SummaryLabels.h"
#include "summary/SummaryPage.h"
#include "summary/SummaryText.h"
#include "toolkit/AccessibleNames.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"
#include "toolkit/PrintSetup.h"

#include <QAction>
#include <QLabel>

namespace vantrel {

namespace {

// In twips: captions run from 720 to 3120 and values from 3240 to 4740.
constexpr int Width = 7500;
constexpr int CaptionLeft = 720;
constexpr int CaptionWidth = 2400;
constexpr int ValueLeft = 3240;
constexpr int ValueWidth = 1500;
constexpr int HeadingHeight = 375;
constexpr int RowHeight = 255;

const Look Heading{Qt::black, {}, true, false, 14.25, QStringLiteral("Times New Roman")};
const Look Row{Qt::black, {}, true, false, 8.25, QStringLiteral("Arial")};
const Look Closing{Qt::black, {}, true, false, 9.75, QStringLiteral("Times New Roman")};

constexpr int LinesTop = 1080;
constexpr int LineGap = 120;
// Below the last line the page keeps a margin, on the screen as on paper.
constexpr int BottomMargin = 360;

// A value line adds 255 and a heading 120 + 375 = 495; then come a 120 gap, 255 per closing label
// and the 360 margin. Two headings, ten value lines and two closing labels give 1080 + 990 + 2550
// + 120 + 510 + 360 = 5610.
int pageHeight() {
    int height = LinesTop;
    for (const SummaryPageLine& line : summaryPageLines())
        height += line.value ? RowHeight : LineGap + HeadingHeight;
    return height + LineGap + static_cast<int>(SummaryClosingLabels.size()) * RowHeight +
           BottomMargin;
}

// Sizing to the text is needed because the closing labels are built zero wide.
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
    QWidget* client = setDesignSize(Width, pageHeight());
    makePageWindow(window, client);
    window.setWindowTitle(QStringLiteral("Vehicle Summary"));
    addPageHeader(client);

    int top = LinesTop;
    for (const SummaryPageLine& line : summaryPageLines()) {
        if (!line.value) {
            top += LineGap;
            // Headings start 240 left of the captions and are that much wider, so they stand out
            // from the rows.
            makeLabel(client, line.caption, QString::fromLatin1(line.text), CaptionLeft - 240, top,
                      CaptionWidth + 240, HeadingHeight, Heading);
            top += HeadingHeight;
            continue;
        }
        QLabel* caption = makeLabel(client, line.caption, QString::fromLatin1(line.text),
                                    CaptionLeft, top, CaptionWidth, RowHeight, Row);
        QLabel* value =
            makeLabel(client, line.value, QString(), ValueLeft, top, ValueWidth, RowHeight, Row);
        // Right alignment lines up the last digits of the figures down the column.
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        captionValue(value, caption);
        top += RowHeight;
    }
    top += LineGap;
    for (const char* name : SummaryClosingLabels) {
        // Built with no text and zero width; onLoad gives them text and sizes them to it, and word
        // wrap is off so that sizing keeps one line.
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
    // The hourglass shows while the summary is read; showSummary restores the normal pointer when
    // it fails.
    SetMousePointer(PointerHourglass);
    centre();
    const std::optional<ExpenseSummary> summary = showSummary(*this, gVehicleName);
    if (!summary) {
        Unload();
        return;
    }
    // The cost-per-mile label is sized to its new text instead of keeping the 1500-twip value
    // width.
    control<QLabel>("lblCostPerMile")->adjustSize();
    setClosingLine(control<QLabel>("Label11"), milesDrivenText(*summary));
    setClosingLine(control<QLabel>("Label18"), totalMilesText(*summary));
}

void FrmPrintSummary::mnuPrintClick() {
    PrintForm(*this, printoutName(gVehicleName.toUpper(), QStringLiteral("Vehicle Summary")));
}

void FrmPrintSummary::mnuExitClick() {
    mainWindow().Show();
}

} // namespace vantrel
