#pragma once

#include "history/HistoryLog.h"
#include "toolkit/Form.h"

#include <QtGlobal>

namespace vantrel {

class HistoryTableModel;

// The service history of the selected vehicle: every entry of its log in one table, to sort by
// any column, filter by kind and year and search, with the chosen entry's extras beside it to
// change (the mark, the note, the tags and the receipts). It opens the chosen entry in Browse,
// deletes any entry, prints the table as it is shown and exports it as CSV. Opened from the main
// window's Care menu.
class FrmHistory final : public Form {
  public:
    FrmHistory();

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    void onUnload() override;
    void onCloseRequest() override { mnuExitClick(); }

  private:
    void buildExtras(QWidget* client);

    void filterChanged();
    void chosenChanged();
    void cmdSaveExtrasClick();
    void cmdAttachClick();
    void cmdOpenReceiptClick();
    void cmdRemoveReceiptClick();
    void cmdBrowseClick();
    void cmdDeleteClick();
    void mnuPrintClick();
    void mnuExportClick();
    void mnuExitClick();

    // Shows the chosen entry's extras, or an empty panel when none is chosen.
    void showChosen();
    // Chooses the entry `entry` when it is shown, or the first row.
    void choose(qint64 entry);
    void showOrphans();
    // The extras were changed: read again, the choice kept.
    void extrasChanged(const FileStatus& change, const QString& what);
    // The log was changed: read again with the sort and filter kept.
    bool reopen();
    QStringList printHeading();
    void setPrinting(bool printing);

    HistoryLog log_;
    HistoryTableModel* table_ = nullptr;
    qint64 chosen_ = 0; // the entry chosen, from 1; 0 for none
    bool cancelPrint_ = false;
};

FrmHistory& frmHistory();

} // namespace vantrel
