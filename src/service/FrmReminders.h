#pragma once

#include "records/RecordFiles.h"
#include "reminders/ReminderRows.h"
#include "toolkit/Form.h"

#include <QDate>
#include <QStringList>

namespace vantrel {

class ReminderTableModel;

// The reminders of the selected vehicle, or of every vehicle with a column naming it: what is to
// be done, due by date, by reading or both, most urgent first, with the date a reminder by
// reading is predicted to fall due. It adds, changes, completes, snoozes and deletes them, and
// keeps the soon margin and whether the list of what is due shows at start. The insurance's row
// follows the vehicle record and is not changed here; a companion database that cannot be
// changed is shown read-only. Opened from the main window.
class FrmReminders final : public Form {
  public:
    FrmReminders();

    // Whether the next load lists every vehicle's reminders instead of the selected vehicle's.
    void setAllVehicles(bool all) { allVehicles_ = all; }

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    void onUnload() override;
    void onCloseRequest() override { cmdCloseClick(); }

  private:
    void buildSettings(QWidget* client);

    void cmdAddClick();
    void cmdEditClick();
    void cmdCompleteClick();
    void cmdSnoozeClick();
    void cmdDeleteClick();
    void cmdCloseClick();
    void cmdSaveMarginClick();
    void chkShowAtStartClick();

    // Reads the reminders again, the row of `vehicle`'s reminder `id` chosen when it is shown.
    void refresh(const QString& vehicle = {}, qint64 id = 0);
    void chosenChanged();
    // The row chosen, or nullptr.
    const ReminderRow* chosen() const;
    QStringList vehicles() const;
    // Shows the reminders again after a change, or why it failed.
    void changed(const FileStatus& change, const QString& what, const QString& vehicle, qint64 id);
    // Back from the reminder form: shown again and read afresh.
    void backFromEdit(const QString& vehicle, qint64 id);

    ReminderTableModel* table_ = nullptr;
    bool allVehicles_ = false;
    // The companion database cannot be changed: damaged, or written by a newer version.
    bool readOnly_ = false;
    QDate today_;
    DueMargin margin_;
};

FrmReminders& frmReminders();

} // namespace vantrel
