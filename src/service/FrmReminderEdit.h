#pragma once

#include "records/RecordFiles.h"
#include "reminders/Reminder.h"
#include "toolkit/Form.h"

#include <QStringList>

#include <functional>

namespace vantrel {

// The small form of the Reminders window that adds a reminder or changes one: what is to be done,
// its due date and reading, its repeats, the kind of entry that completes it and a note. A field
// that does not read is said in a message and the form stays; so does a reminder that could not
// be stored.
class FrmReminderEdit final : public Form {
  public:
    // Stores the reminder of the vehicle; why not, when it could not.
    using Save = std::function<FileStatus(const QString& vehicle, Reminder& reminder)>;

    FrmReminderEdit();

    // Opens the form for a new reminder of one of `vehicles`, `vehicle` chosen first; `done` runs
    // once the form has gone, stored or cancelled.
    void openToAdd(const QStringList& vehicles, const QString& vehicle, Save save,
                   std::function<void()> done);
    // Opens the form on the stored reminder `reminder` of `vehicle`.
    void openToEdit(const QString& vehicle, const Reminder& reminder, Save save,
                    std::function<void()> done);

  protected:
    void build(QMainWindow& window) override;
    void onUnload() override;
    void onCloseRequest() override { cmdCancelClick(); }

  private:
    void open(const QStringList& vehicles, const QString& vehicle, Save save,
              std::function<void()> done);
    void cmdOkClick();
    void cmdCancelClick();
    void finish();

    Reminder reminder_;
    Save save_;
    std::function<void()> done_;
};

FrmReminderEdit& frmReminderEdit();

} // namespace vantrel
