/*
 * Reads from PUANTAJ_CETVEL the kinds a new item may take, picks the one to show first, and finds
 * sample pictures on disk. PreselectedKind works on the list that OfferedKinds returned and gives
 * back a position in it, not an id, so both calls need the same file settings. The picture lookups
 * use the table name of the chosen entry and need no database.
 */
#include "KindChoice.h"

#include "DbHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
const QString kNoTimesheet = QStringLiteral("PUANTAJ_1/1");
}

QList<KindEntry> OfferedKinds(const KindChoiceFile &file)
{
    // Types 1 and 3 share the rows stored under 1: 3 is sent as 1, while 2 stays 2.
    const int teminTuru = file.teminTuru == 1 || file.teminTuru == 3 ? 1 : file.teminTuru;
    // Kind 26 is kept out of the TEMIN_TURU match and let in by the communications flag alone, so
    // the TEMIN_TURU of its own row plays no part.
    const auto rows = CreateParamQuery(
        QStringLiteral("SELECT PUANTAJ_CETVEL_ID, KOD, ACIKLAMA, PUANTAJ_TABLO FROM PUANTAJ_CETVEL "
                       "WHERE PUANTAJ_CETVEL_ID NOT IN (2) AND ((TEMIN_TURU = :PrmTeminTuru AND "
                       "PUANTAJ_CETVEL_ID <> 26) OR (PUANTAJ_CETVEL_ID = 26 AND :PrmEHaberlesme = 1)) "
                       "ORDER BY KOD"),
        {{QStringLiteral(":PrmTeminTuru"), teminTuru},
         {QStringLiteral(":PrmEHaberlesme"), file.elektronikHaberlesme ? 1 : 0}},
        true);
    QList<KindEntry> kinds;
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        kinds.append({rows->asInt(QStringLiteral("PUANTAJ_CETVEL_ID")),
                      rows->asString(QStringLiteral("KOD")), rows->asString(QStringLiteral("ACIKLAMA")),
                      rows->asString(QStringLiteral("PUANTAJ_TABLO"))});
    }
    return kinds;
}

// The first test that holds decides, so electronic communications outranks the rest. An empty list
// gives 0 as well; the caller has to check for that before using the index.
int PreselectedKind(const QList<KindEntry> &kinds, const KindChoiceFile &file)
{
    const auto indexOf = [&kinds](int id) {
        for (int i = 0; i < kinds.size(); ++i)
            if (kinds.at(i).id == id)
                return i;
        return 0;
    };
    // A position in KOD order, not an id. With two kinds offered, entry(1) is 1, but entry(2)
    // falls back to 0.
    const auto entry = [&kinds](int index) { return index < kinds.size() ? index : 0; };
    const bool service = file.teminTuru == 1 || file.teminTuru == 3;
    if (file.elektronikHaberlesme)
        return indexOf(26);
    if (service && (file.ffMadde == 1 || file.ffMadde == 3) &&
        (file.madde5Abc == 2 || file.madde5Abc == 3))
        return indexOf(15);
    if (!service && !file.elektrikAlim) {
        if (!file.fiyatFarkiVar || file.ffMadde == 3)
            return entry(1);
        if (file.ffMadde == 2)
            return entry(2);
        return 0;
    }
    if (file.elektrikAlim) {
        for (int i = 0; i < kinds.size(); ++i)
            if (kinds.at(i).kod.startsWith(QLatin1String("P21"), Qt::CaseInsensitive))
                return i;
    }
    return 0;
}

bool KindSteppingAllowed(const KindChoiceFile &file)
{
    return !(file.teminTuru == 2 && file.ffMadde == 2);
}

QString PuantajResimKlasoru()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Puantajlar"));
}

QString FindPuantajOnizlemeResmi(const QString &tablo, const QString &folder)
{
    if (tablo.trimmed().isEmpty())
        return {};
    for (const char *extension : {".jpg", ".jpeg", ".png", ".bmp"}) {
        const QString path = QDir(folder).filePath(tablo.trimmed() + QLatin1String(extension));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString FindPuantajOrnekResmi(const QString &tablo, const QString &folder)
{
    if (tablo.trimmed() == kNoTimesheet)
        return {};
    return FindPuantajOnizlemeResmi(tablo, folder);
}
