#pragma once

#include <QString>

// What each timesheet kind of 7 to 26 is and what its opener does beyond the
// common steps. Kinds 1 to 6, 17, 19 and 25 are not in this table.
struct PuantajKind
{
    int kind = 0;
    QString opener;    // "ShowPuantajCetveliP07", the name the dispatcher calls
    QString formClass; // "TfrmPuantajCetveliP07"
    QString table;     // "PUANTAJ_7"
    QString caption;   // the window's title, trailing blanks kept

    bool itemPanel = true;   // the "Kalem No" line is shown
    bool captionMenu = true; // "Puantaj Başlık Tanımları" is offered
    bool poolButton = false; // mode 0: "Araç Havuzundan Seç" on the plate column
    bool groupsExpanded = false;
    bool reloadsAttendanceCodes = true;
    bool carriesPreviousQuantity = true; // mode 2: ONCEKI_MIKTAR
    bool carriesPreviousAmount = false;  // mode 2: ONCEKI_TUTAR too
    bool marksHolidays = false;          // the day headers show the item's holidays
    bool refreshesHolidayMarks = false;  // mode 2: holiday cells marked again
    bool refillsDays = false;            // mode 2: every row's days filled again
    bool savesAfterTransfer = false;     // its receipt grid is saved after the transfer
    // The date column of a dated sheet: an undated last row is dropped at
    // close. Empty for undated sheets.
    QString datedColumn;
    // A typed TARIH outside the payment period moves to its nearer end.
    bool checksDate = false;
    bool standardTransfer = false; // the common transfer of the sheet's total
    bool overtimeStep = true;      // the standard transfer's "/2" line
    // The item's holiday overtime is read at load and handed to the print.
    bool holidayOvertime = false;
};

// The kind's row, or nullptr for a kind outside the table.
const PuantajKind *PuantajKindOf(int kind);
// Every kind of the table, in kind order.
const QList<PuantajKind> &PuantajKinds();
