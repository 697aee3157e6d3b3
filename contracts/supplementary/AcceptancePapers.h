#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

// The inspection and acceptance papers of a payment, one row of each per
// payment, in the order of their sub-tabs.
enum class AcceptancePaper
{
    Request,    // DOSYA_KABUL_TALEBI
    Commission, // DOSYA_KOMISYON_KURULMASI
    Offer,      // DOSYA_KABUL_TEKLIFI
    Report,     // DOSYA_KABUL_TUTANAGI
};
inline constexpr int AcceptancePaperCount = 4;

QString AcceptancePaperTable(AcceptancePaper paper);
// The commission's twelve officials in the order of their captions (chair,
// members 1-4, substitute chair, substitutes 1-4, the one who submits and
// the one who approves), each as its name column and its title column.
QList<std::pair<QString, QString>> CommissionOfficialColumns();
// The paper of the file's payment (:PrmDosyaID, :PrmHakedisID).
QString AcceptancePaperSql(AcceptancePaper paper);

// The contractor's request text for the work.
QString AcceptanceRequestText(const QString &workName);

// What the file tells a new paper.
struct AcceptanceFile
{
    int dosyaId = 0;
    QString workName;  // ISIN_ADI
    QDate contractEnd; // IS_BITIS_TARIHI
};

// The columns a new paper of the payment starts with: its keys, its defaults
// and the recurring values of the paper of the latest earlier payment (by
// start date) that holds them; a blank text does not count as held.
QVariantMap NewAcceptancePaper(AcceptancePaper paper, const AcceptanceFile &file, int hakedisId);
