#pragma once

#include <QString>

#include <memory>

class SqlDataSet;

// Re-totals the quantity rows that a change of the item's lines touches
// (SP_HAKEDIS_METRAJ_GUNCELLE). tablo: the timesheet table ("PUANTAJ_13") or
// the item's kind number as text ("13"); AppError for anything else.
void RetotalQuantities(int hakedisId, int dosyaPozId, const QString &tablo);

// "Önceki Hakediş Miktarlarını Güncelle": every quantity row of the payment
// takes the predecessor's cumulative quantity, percentage and amount of the
// same item as its previous ones (0 without such a row) and is re-totalled
// by its item's kind. All or nothing.
void RefreshPreviousQuantities(int dosyaId, int hakedisId);

// A tediye payment carries no quantities of its own; any other is left alone.
void ZeroQuantitiesOfTediye(int hakedisId);

// The payment's quantity rows, open, for screens that add rows: a new row
// belongs to the payment and the user, comes after the payment's last row and
// has no work group (-1) until the caller sets one.
std::unique_ptr<SqlDataSet> OpenQuantityRows(int hakedisId, int userId);
void SetQuantityRowDefaults(SqlDataSet &quantityRows, int hakedisId, int userId);
