/*
 * Builds the item grid with its footer and reruns the tab's price difference. Hesapla reads the
 * items of the session's file and payment, fills the table behind the grid, has the screen report
 * a missing index and returns the rounded sum as F1. EHFFOivDetayDoldur fills the two print tables
 * from the rows the last Hesapla left, so Hesapla has to run before it.
 */
#include "Madde5bPage.h"

#include "ItemDifferenceTable.h"
#include "Madde5bPrint.h"
#include "MemTable.h"
#include "NumberFormat.h"
#include "Session.h"
#include "SqlRunner.h"
#include "TFrmFiyatFarkiHizmet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kMoney = QStringLiteral("0,.00 TL");

// Listed in the order of the select in Hesapla, which also finds the column to sum by its key
// FIYAT_FARKI.
const QList<ItemColumn> kColumns = {{"KODU", "Kodu"},
                                    {"TANIMI", "Tanımı"},
                                    {"TUTAR", "Hakediş Tutarı (An)"},
                                    {"A2", "Güncel Endeks (En)"},
                                    {"A1", "Baz Endeks (Eo)"},
                                    {"FIYAT_FARKI", "Fiyat Farkı Tutarı (F)"}};

} // namespace

Madde5bPage::Madde5bPage(TFrmFiyatFarkiHizmet &form) : form_(form)
{
    qElektronikHaberlesmeFF = NewItemDifferenceTable("qElektronikHaberlesmeFF", kColumns, this);
    mEHFFEndeksBilgi = new MemTable({QStringLiteral("KODU"), QStringLiteral("TANIMI"),
                                     QStringLiteral("ENDEKS")},
                                    this);
    mEHFFEndeksBilgi->setObjectName(QStringLiteral("mEHFFEndeksBilgi"));
    mEHFFOivDetay = new MemTable({QStringLiteral("TANIMI"), QStringLiteral("HAKEDIS_TUTARI"),
                                  QStringLiteral("OIV_ORAN"), QStringLiteral("FF_ESAS_TUTAR")},
                                 this);
    mEHFFOivDetay->setObjectName(QStringLiteral("mEHFFOivDetay"));
    grdElektronikHaberlesme = NewItemDifferenceGrid("grdElektronikHaberlesme", qElektronikHaberlesmeFF, this);
    lblKalemSayisi = new QLabel(this);
    lblKalemSayisi->setObjectName(QStringLiteral("lblKalemSayisi"));
    lblFiyatFarkiToplam = new QLabel(this);
    lblFiyatFarkiToplam->setObjectName(QStringLiteral("lblFiyatFarkiToplam"));
    auto *footer = new QHBoxLayout;
    footer->addWidget(lblKalemSayisi);
    footer->addStretch(1);
    footer->addWidget(lblFiyatFarkiToplam);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdElektronikHaberlesme, 1);
    layout->addLayout(footer);
}

Madde5Result Madde5bPage::Hesapla()
{
    QSqlQuery q = runSql(QStringLiteral("SELECT KODU, TANIMI, TUTAR, A2, A1, FIYAT_FARKI FROM "
                                        "SP_ELEKTRONIK_HABERLESME_FIYAT_FARKI(:PrmDosyaID, :PrmHakedisID)"),
                         {{QStringLiteral(":PrmDosyaID"), gDosyaID},
                          {QStringLiteral(":PrmHakedisID"), gHakedisID}});
    qElektronikHaberlesmeFF->clear();
    bool missing = false;
    while (q.next()) {
        // Positions 3 and 4 of the select are A2 and A1, the current and the base index;
        // reordering the select means changing them here too. A row with a gap is still appended,
        // so the user sees it in the grid.
        missing = missing || HasMissingIndex(q, {3, 4});
        qElektronikHaberlesmeFF->appendRow(ItemDifferenceRow(q, *qElektronikHaberlesmeFF));
    }
    // Reported after the loop, so several incomplete items give one report per run.
    if (missing)
        form_.ReportMissingIndex();
    // The sum is money: kept to the kuruş, whatever the on-account decimals.
    Madde5Result result;
    result.f1 = qElektronikHaberlesmeFF->sum(QStringLiteral("FIYAT_FARKI")).rounded(2);
    lblKalemSayisi->setText(QString::number(qElektronikHaberlesmeFF->rowCount()));
    lblFiyatFarkiToplam->setText(FormatNumber(kMoney, result.f1));
    return result;
}

// The leading :: calls the free function of Madde5bPrint.h; without it the name would resolve to
// this member, which takes no arguments.
void Madde5bPage::EHFFOivDetayDoldur()
{
    ::EHFFOivDetayDoldur(*qElektronikHaberlesmeFF, *mEHFFEndeksBilgi, *mEHFFOivDetay,
                         {gDosyaID, gHakedisID, gOivBirimFiyataDahil, gDosyaDecimalOnBas});
}
