#pragma once

#include <QDate>
#include <QHash>
#include <QString>

// The caption of a day column: the date in the short date form.
QString DayCaption(const QDate &date);

inline const QString NoCaptionText = QStringLiteral("Başlık Yok");

// The captions an item uses, by field name (any letter case), as
// DOSYA_POZ_PUANTAJ_BASLIK holds them; a NULL caption is not listed.
QHash<QString, QString> ReadItemCaptions(int dosyaPozId);

// The caption a non-day column of a sheet gets: the item's own caption;
// without one "Başlık Yok", except where the sheet keeps its designed caption
// (the whole of P19 and P23, P12's symbol column, P21's fund column), which
// comes back empty.
QString ColumnCaption(const QHash<QString, QString> &captions, const QString &table,
                      const QString &field);
