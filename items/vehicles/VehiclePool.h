#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;
class SpreadsheetSheet;
class SqlDataSet;
class VehiclePoolCaller;

// The list of the pool: every vehicle, or for the spare-parts sheet (mode 2)
// those not yet linked to a material row of the payment :PrmHakedisID.
QString VehiclePoolSql(int mode);

// Why the pool row may not be stored, empty when it may. Only a new row is
// checked against the stored plates, so correcting a vehicle's plate to one
// that is stored is not refused.
QString VehicleRowProblem(const QString &plate, bool newRow);
QString MissingPlateText();

// Whether a spare-parts row of any payment uses the vehicle.
bool VehicleUsedInSpareParts(int aracId);
QString VehicleUsedText();
QString VehicleDeleteQuestion();

// "Ara": the first row whose plate begins with the trimmed text, without
// letter case the Turkish way; when none, the first row whose shown text in
// the focused column begins with it. -1 when nothing matches or the text is
// blank.
int FindVehicleRow(const QAbstractItemModel &model, int plateColumn, int focusedColumn,
                   const QString &text);

// "Excelden Al" over the pool rows (an ARAC_HAVUZU dataset): under a header
// row, column A the group's name, B the plate, C model, D brand, E
// description. A stored plate (exactly as written) gets the sheet's non-blank
// cells, another plate becomes a new row; a group name that is not defined
// leaves the group. A blank plate skips its row, an empty plate cell or a
// cell that cannot be read ends the import; a row the database refuses is
// dropped and the next one read. The number of rows stored.
int ImportVehicles(const SpreadsheetSheet &sheet, SqlDataSet &pool, const SqlDataSet &groups);
QString ImportFailedText();

struct PickedVehicle
{
    int id = 0;
    QString plate;
};

// "Seçili Araçları Aktar": on a rental sheet each vehicle becomes a posted row
// with its plate; on the spare-parts sheet (PUANTAJ_23) each is linked to the
// current material row. The first failure stops the transfer with the rows
// before it kept (a half-made sheet row is cancelled) and is returned as the
// message to show; empty when every vehicle went.
QString TransferVehicles(VehiclePoolCaller &caller, const QList<PickedVehicle> &vehicles);
QString TransferFailedText(const QString &error);
