#pragma once

class TFrmDosyaPozKaydiP19;

// "Excelden Al" of the grouped kind, seven columns: group number, group
// name, sub-group number, sub-group name, unit, quantity, unit price. A row
// with a group number and name stores a new group through the form with the
// row's sub-group as its first; the rows below it without them add further
// sub-groups to that group. A group the file has, or one the form refused,
// is listed or warned and the sub-group rows below it are skipped, as is a
// sub-group whose full number the file has. The rows not stored are shown at
// the end without a question. A cell that cannot be read or a row the
// database refuses ends the import with the template warning; what was
// stored before stays.
void RunGroupedItemImport(TFrmDosyaPozKaydiP19 &form);
