#pragma once

#include "records/KeyRules.h"
#include "records/RecordFiles.h"
#include "records/ServiceRecord.h"
#include "service/ServiceEntryText.h"
#include "toolkit/Form.h"

#include <array>

namespace vantrel {

class TextBox;

// The service log of the selected vehicle. Opened for a new entry (gNewMode True) it starts
// blank and Save appends the entry; opened to browse it shows the stored entries one at a time,
// to page through, correct and delete.
class FrmBrowse final : public Form {
  public:
    FrmBrowse();

    // The key rules of the 17 boxes, in tab order; Enter in the last moves to cmdSave.
    static constexpr std::array<BoxKeyRule, EntryBoxCount> KeyTable = {{
        {"txtDate", true, charset::DateChars, "txtDealer"},
        {"txtDealer", true, nullptr, "txtBrand"},
        {"txtBrand", true, nullptr, "txtGallons"},
        {"txtGallons", true, charset::DigitsPoint, "txtPricePerGallon"},
        {"txtPricePerGallon", true, charset::DigitsPoint, "txtQuarts"},
        {"txtQuarts", true, charset::Digits, "txtPricePerQuart"},
        {"txtPricePerQuart", true, charset::DigitsPoint, "txtLube"},
        {"txtLube", true, charset::DigitsPoint, "txtFluid"},
        {"txtFluid", true, charset::DigitsPoint, "txtCoolant"},
        {"txtCoolant", true, charset::DigitsPoint, "txtWarranty"},
        {"txtWarranty", true, charset::DigitsPoint, "txtNonWarranty"},
        {"txtNonWarranty", true, charset::DigitsPoint, "txtOther"},
        {"txtOther", true, charset::DigitsPoint, "txtOilFilter"},
        {"txtOilFilter", true, charset::DigitsPoint, "txtFuelFilter"},
        {"txtFuelFilter", true, charset::DigitsPoint, "txtAirFilter"},
        {"txtAirFilter", true, charset::DigitsPoint, "txtOdometer"},
        {"txtOdometer", true, charset::DigitsCommaPoint, "cmdSave"},
    }};

    // The maximum length of each box, in tab order (0: none).
    static constexpr std::array<int, EntryBoxCount> MaxLengths = {8, 25, 15, 5, 7, 2, 7, 7, 7,
                                                                  7, 10, 10, 0, 7, 7, 7, 8};

    // Opens the window to browse, on entry `entry` (from 1) instead of the first: the service
    // history's way to an entry to correct.
    void openAtEntry(qint32 entry);

    void ShowThisRecord();
    void AddNewRecord();
    bool FillTypeSer();
    void CommandsOff();
    void CommandsOn();
    FileStatus OpenBrowseFile();

  protected:
    void build(QMainWindow& window) override;
    void onLoad() override;
    // Closing the window does what Exit does.
    void onCloseRequest() override { cmdExitClick(); }

  private:
    void buildEntryFrames(QWidget* client);
    void buildButtons(QWidget* client);
    void txtDateKeyPress(qint16& keyCode);
    void showRunningTotal();

    void cmdFirstClick();
    void cmdNextClick();
    void cmdPreviousClick();
    void cmdLastClick();
    void cmdSaveClick();
    void cmdDeleteClick();
    void cmdCancelClick();
    void cmdExitClick();
    // The summary window takes this one's place until its Exit shows this one again.
    void cmdSummaryClick();

    TextBox* box(EntryBox which) const;
    void setEntryTexts(const EntryTexts& texts);
    void focusDate();
    void showEndOfFile();
    // Closes every file and shows the main window, whose activation unloads this one.
    void returnToMainWindow();

    ServiceRecord CurEntry;
    qint16 FileNum = 0;
    qint32 RecLen = 0;
    qint32 RecNum = 0;
    qint32 RecCount = 0;
    // The entry a browse starts on; 0 for the first.
    qint32 startEntry_ = 0;
};

FrmBrowse& frmBrowse();

} // namespace vantrel
