#include "Madde6MonthlyStaffPages.h"

#include "GridColumns.h"
#include "MemTable.h"
#include "NumberDisplay.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kAmount = QStringLiteral("0,.00");

enum StaffKind { Normal = 0, Disabled = 1, Retired = 2 };

// A line whose base and current columns share their name behind T_ and G_.
MonthlyLine pair(const char *caption, const char *amount, const char *rate = nullptr)
{
    MonthlyLine line{QString::fromUtf8(caption), QStringLiteral("T_") + QLatin1String(amount),
                     QStringLiteral("G_") + QLatin1String(amount)};
    if (rate) {
        line.baseRate = QStringLiteral("T_") + QLatin1String(rate);
        line.currentRate = QStringLiteral("G_") + QLatin1String(rate);
    }
    return line;
}

MonthlyLine minimumWage(const char *caption)
{
    return {QString::fromUtf8(caption), QStringLiteral("BAZ_ASGARI_TUTAR"),
            QStringLiteral("GUN_ASGARI_TUTAR")};
}

QTableView *grid(const char *name, MemTable *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    FitGridColumns(view);
    return view;
}

} // namespace

QList<MonthlyLine> MonthlyLinesFor(int staffKind)
{
    // The tab after the share's caption belongs to it: the print copies the
    // caption as the page shows it.
    QList<MonthlyLine> lines{
        minimumWage("a- Io & In (İşçilikle ilgili  asgari ücret)"),
        pair("b- Asgari Ücretin % Fazlası\t", "ASGARI_UCRETIN_FAZLASI", "ASGARI_UCRET_F_ORAN"),
        pair("c- Yemek Bedeli (Gün * Ücret)", "YEMEK_TUTARI"),
        pair("d- Yol Bedeli (Gün * Ücret)", "YOL_TUTARI"),
        pair("e- Yemek İstisna Tutarı", "YEMISTISNA")};
    if (staffKind == Disabled)
        lines << pair("f- Prime Esas Toplam Kazanç", "PRIME_ESAS_TOPLAM_KAZANC")
              << minimumWage("g- %2 Prime Esas Toplam Kazanç")
              << pair("h- %22,5 Prime Esas Toplam Kazanç", "PRIME_ESAS_KAZANC");
    else
        lines << pair("f- SGK Primine Esas Yemek Ücreti", "YEMEKUCRET")
              << pair("g- Toplam", "ARATOPLAM")
              << MonthlyLine{QStringLiteral("h- SGK İşveren Payı Matrahı "), QStringLiteral("T_H"),
                             QStringLiteral("G_H")};
    if (staffKind == Normal || staffKind == Disabled) {
        lines << pair("ı- Malülük Yaşlılık Ölüm Sig. Primi", "MAL_YAS_OLUM_TUTAR", "MAL_YAS_OLUM_PRIM")
              << pair("i- Genel Sağlık ve Sigorta Primi", "GENEL_SAGLIK_TUTAR", "GENEL_SAGLIK_S_PRIM")
              << pair("j- Kısa Vadeli Sigorta Risk Prim Oranı", "KISA_VADELI_TUTAR",
                      "KISA_VADELI_S_PRIM")
              << pair("k- İşveren İşsizlik Primi", "ISSIZLIK_TUTAR", "ISVEREN_ISSIZLIK_PRIM");
    }
    if (staffKind == Disabled)
        lines << pair("k- İşveren İşsizlik Primi Alt Sınırı", "ISSIZLIK_ALT_SINIR_TUTAR",
                      "ISVEREN_ISSIZLIK_PRIM")
              << pair("l- SGK Prim Maliyeti Toplamı", "SGK_PRIM_TOPLAM");
    if (staffKind == Retired)
        lines << pair("ı- Sosyal Güvenlik Destek Primi", "GENEL_SAGLIK_TUTAR", "GENEL_SAGLIK_S_PRIM")
              << pair("i- Kısa Vadeli Sigorta Risk Prim Oranı", "KISA_VADELI_TUTAR",
                      "KISA_VADELI_S_PRIM");
    const char *total = staffKind == Disabled  ? "m- Toplam Brüt Maliyet"
                        : staffKind == Retired ? "j- Toplam Brüt Maliyet"
                                               : "l- Toplam Brüt Maliyet";
    lines << MonthlyLine{QString::fromUtf8(total), QStringLiteral("BAZ_BRUT_MALIYET"),
                         QStringLiteral("GUN_BRUT_MALIYET")};
    return lines;
}

Madde6MonthlyStaffPages::Madde6MonthlyStaffPages(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsAylik"));
    pcAylik = new QTabWidget(this);
    pcAylik->setObjectName(QStringLiteral("pcAylik"));
    // The focused item's staff kind chooses the page.
    pcAylik->tabBar()->hide();
    pcAylik->addTab(staffPage("tsAylikNormal", QStringLiteral("Normal Personel"), Normal,
                              grAylikNormal),
                    QStringLiteral("Normal Personel"));
    pcAylik->addTab(staffPage("tsAylikEngelli", QStringLiteral("Engelli Personel"), Disabled,
                              grAylikEngelli),
                    QStringLiteral("Engelli Personel"));
    pcAylik->addTab(staffPage("tsAylikEmekli", QStringLiteral("Emekli Personel"), Retired,
                              grAylikEmekli),
                    QStringLiteral("Emekli Personel"));

    const struct
    {
        const char *column, *title, *mask;
    } results[] = {{"ACIKLAMA", "Açıklama", nullptr},
                   {"BIRIMFIY", "Birim Fiyat Farkı", "0,.00 TL"},
                   {"FIYAT_FARKI_PER_SAYISI", "Personel Sayısı", "0,.00"},
                   {"MADDE6POZ", "A - Fiyat Farkı", "0,.00 TL"},
                   {"GUNLUKFIY", "Günlük Fiyat Farkı", "0,.00 TL"},
                   {"FFKESINTI_GUN", "Kesinti Gün Sayısı", "0,.00"},
                   {"KESINTI_TUTARI", "B - Kesinti Tutarı", "0,.00 TL"},
                   {"DONEMSEL_FARK", "D - Dönemsel Yemek ve Yol Farkı", "0,.00 TL"},
                   {"TOPLAM_FIYAT_FARKI", "Toplam Fiyat Farkı", "0,.00 TL"}};
    QStringList columns;
    for (const auto &r : results)
        columns << QLatin1String(r.column);
    mAylikSonuc = new MemTable(columns, this);
    mAylikSonuc->setObjectName(QStringLiteral("mAylikSonuc"));
    for (const auto &r : results) {
        mAylikSonuc->setColumnTitle(QLatin1String(r.column), QString::fromUtf8(r.title));
        if (r.mask)
            mAylikSonuc->setDisplayFormat(QLatin1String(r.column),
                                          numberDisplay(QLatin1String(r.mask)));
    }
    grdMadde6Poz = grid("grdMadde6Poz", mAylikSonuc, this);
    // Room for the two rows of a holiday item, no more.
    grdMadde6Poz->setFixedHeight(grdMadde6Poz->horizontalHeader()->sizeHint().height() +
                                 2 * grdMadde6Poz->verticalHeader()->defaultSectionSize() +
                                 2 * grdMadde6Poz->frameWidth());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcAylik, 1);
    layout->addWidget(grdMadde6Poz);
}

QWidget *Madde6MonthlyStaffPages::staffPage(const char *name, const QString &caption,
                                            int staffKind, QTableView *&view)
{
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    auto *lines = new MemTable({QStringLiteral("TANIM"), QStringLiteral("T_ORAN"),
                                QStringLiteral("TEMEL"), QStringLiteral("G_ORAN"),
                                QStringLiteral("GUNCEL")},
                               this);
    lines->setColumnTitle(QStringLiteral("TANIM"), QStringLiteral("Açıklama"));
    lines->setColumnTitle(QStringLiteral("T_ORAN"), QStringLiteral("Temel Oran %"));
    lines->setColumnTitle(QStringLiteral("TEMEL"), QStringLiteral("Temel Tutar"));
    lines->setColumnTitle(QStringLiteral("G_ORAN"), QStringLiteral("Güncel Oran %"));
    lines->setColumnTitle(QStringLiteral("GUNCEL"), QStringLiteral("Güncel Tutar"));
    for (const char *column : {"T_ORAN", "TEMEL", "G_ORAN", "GUNCEL"})
        lines->setDisplayFormat(QLatin1String(column), numberDisplay(kAmount));
    for (const MonthlyLine &line : MonthlyLinesFor(staffKind))
        lines->appendRow({{QStringLiteral("TANIM"), line.caption}});
    lines_[staffKind] = lines;
    const QByteArray gridName = QByteArray("gr") + QByteArray(name).mid(2);
    view = grid(gridName.constData(), lines, page);
    auto *title = new QLabel(caption, page);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addWidget(view, 1);
    return page;
}

void Madde6MonthlyStaffPages::Temizle()
{
    mAylikSonuc->clear();
    for (MemTable *lines : lines_)
        for (int row = 0; row < lines->rowCount(); ++row)
            for (const char *column : {"T_ORAN", "TEMEL", "G_ORAN", "GUNCEL"})
                lines->setValue(row, QLatin1String(column), {});
}

void Madde6MonthlyStaffPages::Goster(const MemTable &result, int staffKind)
{
    Temizle();
    for (int row = 0; row < result.rowCount(); ++row) {
        QVariantMap values;
        for (const QString &column : mAylikSonuc->columns())
            values.insert(column, result.value(row, column));
        mAylikSonuc->appendRow(values);
    }
    if (staffKind < Normal || staffKind > Retired)
        return;
    pcAylik->setCurrentIndex(staffKind);
    if (result.rowCount() == 0)
        return;
    MemTable *lines = lines_[staffKind];
    const QList<MonthlyLine> spec = MonthlyLinesFor(staffKind);
    const auto value = [&result](const QString &column) {
        return column.isEmpty() ? QVariant() : result.value(0, column);
    };
    for (int row = 0; row < spec.size(); ++row) {
        lines->setValue(row, QStringLiteral("T_ORAN"), value(spec[row].baseRate));
        lines->setValue(row, QStringLiteral("TEMEL"), value(spec[row].baseAmount));
        lines->setValue(row, QStringLiteral("G_ORAN"), value(spec[row].currentRate));
        lines->setValue(row, QStringLiteral("GUNCEL"), value(spec[row].currentAmount));
    }
}
