/*
 * Builds the monthly result view: a stack with one line table per staff kind and, beside it, a
 * table of result figures and a group for the periodic meal and transport difference.
 * MonthlyLinesFor defines the lines once; building, filling and recaptioning a page walk that same
 * list by row index, so table row and list entry have to match. Goster clears the view, fills the
 * figures, turns to the staff kind's page and fills its lines from the first result row.
 * DonemselGoster has to follow Goster, because the clearing hides its group.
 */
#include "Madde6MonthlyStaffPages.h"

#include "LabourItemGrid.h"

#include "FieldValue.h"
#include "GridColumns.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace {

// Carries no currency, since the rate columns of the line tables share this mask with the amounts.
const QString kAmount = QStringLiteral("0,.00");

// The values also serve as index into lines_ and as page index of pcAylik, so they have to run
// from 0 without gaps in the order the pages are added.
enum StaffKind
{
    Normal = 0,
    Disabled = 1,
    Retired = 2
};

// A null mask means the value is shown as it comes, as text; with a mask it is read as a number
// and formatted.
struct ResultField
{
    const char *column, *caption, *mask;
};
// An entry's position is its row in mAylikSonuc: the constructor appends the captions in this
// order and Goster writes the values by the same index.
const QList<ResultField> kResultFields = {
    {"ACIKLAMA", "Açıklama", nullptr},
    {"BIRIMFIY", "Birim Fiyat Farkı", "0,.00 TL"},
    {"FIYAT_FARKI_PER_SAYISI", "Personel Sayısı", "0,.00"},
    {"MADDE6POZ", "A - Fiyat Farkı", "0,.00 TL"},
    {"GUNLUKFIY", "Günlük Fiyat Farkı", "0,.00 TL"},
    {"FFKESINTI_GUN", "Kesinti Gün Sayısı", "0,.00"},
    {"KESINTI_TUTARI", "B - Kesinti Tutarı", "0,.00 TL"},
    {"DONEMSEL_FARK", "D - Dönemsel Yemek ve Yol Farkı", "0,.00 TL"},
    {"TOPLAM_FIYAT_FARKI", "Toplam Fiyat Farkı", "0,.00 TL"}};

// A line whose base and current columns share their name behind T_ and G_.
MonthlyLine pair(const char *caption, const char *amount, const char *rate = nullptr)
{
    // For example YEMEK_TUTARI gives the columns T_YEMEK_TUTARI and G_YEMEK_TUTARI. Captions hold
    // Turkish letters and need UTF-8, column names are plain ASCII.
    MonthlyLine line{QString::fromUtf8(caption), QStringLiteral("T_") + QLatin1String(amount),
                     QStringLiteral("G_") + QLatin1String(amount)};
    // Without a rate both names stay empty, which Goster turns into blank rate cells.
    if (rate) {
        line.baseRate = QStringLiteral("T_") + QLatin1String(rate);
        line.currentRate = QStringLiteral("G_") + QLatin1String(rate);
    }
    return line;
}

// The minimum wage columns do not follow the T_ and G_ pattern, so pair cannot build them.
MonthlyLine minimumWage(const char *caption)
{
    return {QString::fromUtf8(caption), QStringLiteral("BAZ_ASGARI_TUTAR"),
            QStringLiteral("GUN_ASGARI_TUTAR")};
}

// A grid showing exactly this many rows, without scrolling.
int heightFor(const QTableView *view, int rows)
{
    // Assumes rows of default height. With a header of 24, 9 rows of 24 and a frame of 1 the
    // result is 24 + 216 + 2 = 242 pixels.
    return view->horizontalHeader()->sizeHint().height() +
           rows * view->verticalHeader()->defaultSectionSize() + 2 * view->frameWidth();
}

} // namespace

// Five common lines are followed by three that depend on the kind, then its premiums and the
// total: 13 lines for normal, 15 for disabled and 11 for retired staff. The order matters, as
// callers use the index as row number.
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
    // Disabled staff have premium-base lines here, and the second of them repeats the minimum wage
    // columns of line a. setPremiumBaseCaption finds the third by its column T_PRIME_ESAS_KAZANC,
    // so renaming that column has to be done there too.
    if (staffKind == Disabled)
        lines << pair("f- Prime Esas Toplam Kazanç", "PRIME_ESAS_TOPLAM_KAZANC")
              << minimumWage("g- %2 Prime Esas Toplam Kazanç")
              << pair("h- %22,5 Prime Esas Toplam Kazanç", "PRIME_ESAS_KAZANC");
    else
        lines << pair("f- SGK Primine Esas Yemek Ücreti", "YEMEKUCRET")
              << pair("g- Toplam", "ARATOPLAM")
              << MonthlyLine{QStringLiteral("h- SGK İşveren Payı Matrahı "), QStringLiteral("T_H"),
                             QStringLiteral("G_H")};
    // Retired staff read two of these columns as well, GENEL_SAGLIK_TUTAR and KISA_VADELI_TUTAR,
    // but under the captions set further down.
    if (staffKind == Normal || staffKind == Disabled) {
        lines << pair("ı- Malülük Yaşlılık Ölüm Sig. Primi", "MAL_YAS_OLUM_TUTAR",
                      "MAL_YAS_OLUM_PRIM")
              << pair("i- Genel Sağlık ve Sigorta Primi", "GENEL_SAGLIK_TUTAR",
                      "GENEL_SAGLIK_S_PRIM")
              << pair("j- Kısa Vadeli Sigorta Risk Prim Oranı", "KISA_VADELI_TUTAR",
                      "KISA_VADELI_S_PRIM")
              << pair("k- İşveren İşsizlik Primi", "ISSIZLIK_TUTAR", "ISVEREN_ISSIZLIK_PRIM");
    }
    if (staffKind == Disabled)
        lines << pair("k- İşveren İşsizlik Primi Alt Sınırı", "ISSIZLIK_ALT_SINIR_TUTAR",
                      "ISVEREN_ISSIZLIK_PRIM")
              << pair("l- SGK Prim Maliyeti Toplamı", "SGK_PRIM_TOPLAM");
    if (staffKind == Retired)
        lines << pair("ı- Sosyal Güvenlik Destek Primi", "GENEL_SAGLIK_TUTAR",
                      "GENEL_SAGLIK_S_PRIM")
              << pair("i- Kısa Vadeli Sigorta Risk Prim Oranı", "KISA_VADELI_TUTAR",
                      "KISA_VADELI_S_PRIM");
    // The total's letter continues the lines before it: j after the retired lines end at i, l
    // after k for normal staff, m after l for disabled staff. Adding a line to a kind shifts it.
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
    // The focused item's staff kind chooses the page; the page's caption
    // heads its lines.
    pcAylik = new QStackedWidget(this);
    pcAylik->setObjectName(QStringLiteral("pcAylik"));
    // staffPage appends to pcAylik, so the stack has to exist by now and the order of these three
    // calls fixes the page indexes 0, 1 and 2.
    grAylikNormal = staffPage("tsAylikNormal", QStringLiteral("Normal Personel"), Normal);
    grAylikEngelli = staffPage("tsAylikEngelli", QStringLiteral("Engelli Personel"), Disabled);
    grAylikEmekli = staffPage("tsAylikEmekli", QStringLiteral("Emekli Personel"), Retired);

    // The result rows stand side by side, each figure on a line of its own.
    mAylikSonuc = new MemTable(
        {QStringLiteral("TANIM"), QStringLiteral("SATIR1"), QStringLiteral("SATIR2")}, this);
    mAylikSonuc->setObjectName(QStringLiteral("mAylikSonuc"));
    mAylikSonuc->setColumnTitle(QStringLiteral("TANIM"), QStringLiteral("Sonuç"));
    mAylikSonuc->setColumnTitle(QStringLiteral("SATIR1"), QStringLiteral("Tutar"));
    mAylikSonuc->setColumnTitle(QStringLiteral("SATIR2"), QStringLiteral("Ayın Gün Sayısıyla"));
    for (const ResultField &field : kResultFields)
        mAylikSonuc->appendRow({{QStringLiteral("TANIM"), QString::fromUtf8(field.caption)}});
    grdMadde6Poz = NewLabourGrid("grdMadde6Poz", mAylikSonuc, this);
    // Column 2 is SATIR2; it stays hidden until Goster meets a result with a second row.
    grdMadde6Poz->setColumnHidden(2, true);
    // Measured after the captions are appended, because the height comes from the row count.
    grdMadde6Poz->setFixedHeight(heightFor(grdMadde6Poz, mAylikSonuc->rowCount()));
    SetGridColumnsWhole(grdMadde6Poz);

    // No taller than the longest page's lines: the item list takes the rest.
    int lines = 0;
    // The longest page has 15 lines, the disabled one; the normal grid merely lends its header,
    // row and frame sizes. addSheetButton later adds to this maximum.
    for (int kind : {Normal, Disabled, Retired})
        lines = qMax(lines, int(MonthlyLinesFor(kind).size()));
    setMaximumHeight(heightFor(grAylikNormal, lines));

    grpDonemselFF = new QGroupBox(QStringLiteral("Dönemsel Yemek ve Yol Fiyat Farkı"), this);
    grpDonemselFF->setObjectName(QStringLiteral("grpDonemselFF"));
    auto *periodic = new QGridLayout(grpDonemselFF);
    const auto cell = [this, periodic](const char *name, int row, int column) {
        auto *l = new QLabel(grpDonemselFF);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        periodic->addWidget(l, row, column);
        return l;
    };
    int column = 1;
    for (const char *title : {"Birim Fark", "Gün", "Tutar"})
        periodic->addWidget(new QLabel(QString::fromUtf8(title), grpDonemselFF), 0, column++,
                            Qt::AlignRight);
    periodic->addWidget(new QLabel(QStringLiteral("Yemek"), grpDonemselFF), 1, 0);
    lblYemekFF = cell("lblYemekFF", 1, 1);
    lblYemekMiktar = cell("lblYemekMiktar", 1, 2);
    lblYemekTutar = cell("lblYemekTutar", 1, 3);
    periodic->addWidget(new QLabel(QStringLiteral("Yol"), grpDonemselFF), 2, 0);
    lblYolFF = cell("lblYolFF", 2, 1);
    lblYolMiktar = cell("lblYolMiktar", 2, 2);
    lblYolTutar = cell("lblYolTutar", 2, 3);
    // Spans the first three columns so that the sum stands under the amounts.
    periodic->addWidget(new QLabel(QStringLiteral("D - Toplam"), grpDonemselFF), 3, 0, 1, 3);
    lblDonemselYemekYYolFFTutar = cell("lblDonemselYemekYYolFFTutar", 3, 3);
    grpDonemselFF->hide();

    auto *results = new QVBoxLayout;
    results->addWidget(grdMadde6Poz);
    results->addWidget(grpDonemselFF);
    results->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcAylik, 2);
    layout->addLayout(results, 1);
}

// Creates the table with its captions, registers it in lines_ under the staff kind and adds the
// page to the stack, which becomes its parent. The amount cells stay empty until Goster fills
// them.
QTableView *Madde6MonthlyStaffPages::staffPage(const char *name, const QString &caption,
                                               int staffKind)
{
    auto *lines =
        new MemTable({QStringLiteral("TANIM"), QStringLiteral("T_ORAN"), QStringLiteral("TEMEL"),
                      QStringLiteral("G_ORAN"), QStringLiteral("GUNCEL")},
                     this);
    lines->setColumnTitle(QStringLiteral("TANIM"), caption);
    lines->setColumnTitle(QStringLiteral("T_ORAN"), QStringLiteral("Temel Oran %"));
    lines->setColumnTitle(QStringLiteral("TEMEL"), QStringLiteral("Temel Tutar"));
    lines->setColumnTitle(QStringLiteral("G_ORAN"), QStringLiteral("Güncel Oran %"));
    lines->setColumnTitle(QStringLiteral("GUNCEL"), QStringLiteral("Güncel Tutar"));
    // These cells keep the value from the result and are formatted for display, unlike
    // mAylikSonuc, whose cells hold finished text.
    for (const char *column : {"T_ORAN", "TEMEL", "G_ORAN", "GUNCEL"})
        lines->setDisplayFormat(QLatin1String(column), numberDisplay(kAmount));
    for (const MonthlyLine &line : MonthlyLinesFor(staffKind))
        lines->appendRow({{QStringLiteral("TANIM"), line.caption}});
    lines_[staffKind] = lines;
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    // Swaps the prefix: tsAylikNormal gives grAylikNormal.
    const QByteArray gridName = QByteArray("gr") + QByteArray(name).mid(2);
    QTableView *view = NewLabourGrid(gridName.constData(), lines, page);
    view->setMaximumHeight(heightFor(view, lines->rowCount()));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The lines take the height they need, the page's background the rest.
    layout->addWidget(view, 1);
    layout->addStretch(0);
    pcAylik->addWidget(page);
    return view;
}

// Kind 1 fills the meal labels and kind 2 the transport labels; other kinds are skipped and do not
// count. Amounts of 120.50 and 80.00 give D = 200.50 and show the group. A sum of 0 or less hides
// it but is still returned.
Decimal Madde6MonthlyStaffPages::DonemselGoster(const MemTable &rows)
{
    const QString money = QStringLiteral("0,.00 TL");
    // An item may have a row for just one kind; the other's labels would otherwise keep the
    // previous item's figures.
    for (QLabel *l : {lblYemekFF, lblYemekMiktar, lblYemekTutar, lblYolFF, lblYolMiktar,
                      lblYolTutar, lblDonemselYemekYYolFFTutar})
        l->clear();
    Decimal sum;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const int kind = rows.value(row, QStringLiteral("YARDIM_TIP")).toInt();
        if (kind != 1 && kind != 2)
            continue;
        const auto number = [&](const char *column) {
            return fieldToDecimal(rows.value(row, QLatin1String(column)));
        };
        const Decimal amount = number("TOPLAM_TUTAR");
        (kind == 1 ? lblYemekFF : lblYolFF)->setText(FormatNumber(money, number("FIYAT_FARKI")));
        (kind == 1 ? lblYemekMiktar : lblYolMiktar)
            ->setText(FormatNumber(QStringLiteral("0,.00"), number("MIKTAR")));
        (kind == 1 ? lblYemekTutar : lblYolTutar)->setText(FormatNumber(money, amount));
        sum += amount;
    }
    lblDonemselYemekYYolFFTutar->setText(FormatNumber(money, sum));
    grpDonemselFF->setVisible(sum > Decimal());
    return sum;
}

// Looks the line up by its column, not by a fixed row, so lines can be added before it. The table
// kept its old caption otherwise, so an empty argument writes the list's own back.
void Madde6MonthlyStaffPages::setPremiumBaseCaption(const QString &caption)
{
    const QList<MonthlyLine> spec = MonthlyLinesFor(Disabled);
    for (int row = 0; row < spec.size(); ++row)
        if (spec[row].baseAmount == QLatin1String("T_PRIME_ESAS_KAZANC"))
            lines_[Disabled]->setValue(row, QStringLiteral("TANIM"),
                                       caption.isEmpty() ? spec[row].caption : caption);
}

// The staff kind is the page index and has to be 0 to 2. The cast relies on the vertical layout
// staffPage gives the page; inserting at 0 puts a later button above an earlier one.
void Madde6MonthlyStaffPages::addSheetButton(int staffKind, QWidget *button)
{
    auto *layout = qobject_cast<QVBoxLayout *>(pcAylik->widget(staffKind)->layout());
    layout->insertWidget(0, button, 0, Qt::AlignLeft);
    // The pages stand on one another: one button's height is room for all.
    if (!std::exchange(buttonRoom_, true))
        setMaximumHeight(maximumHeight() + button->sizeHint().height() + layout->spacing());
}

// Empties the values of all three pages, not just the shown one, so a page turned to later holds
// nothing of an earlier item. Captions stay.
void Madde6MonthlyStaffPages::Temizle()
{
    for (int row = 0; row < mAylikSonuc->rowCount(); ++row)
        for (const char *column : {"SATIR1", "SATIR2"})
            mAylikSonuc->setValue(row, QLatin1String(column), {});
    grdMadde6Poz->setColumnHidden(2, true);
    grpDonemselFF->hide();
    for (MemTable *lines : lines_)
        for (int row = 0; row < lines->rowCount(); ++row)
            for (const char *column : {"T_ORAN", "TEMEL", "G_ORAN", "GUNCEL"})
                lines->setValue(row, QLatin1String(column), {});
}

void Madde6MonthlyStaffPages::Goster(const MemTable &result, int staffKind)
{
    // Comes before the early returns below, which thereby leave blank cells instead of the
    // previous item's.
    Temizle();
    // Result rows become columns: the first fills SATIR1, the second SATIR2, further ones are
    // ignored.
    for (int row = 0; row < qMin(result.rowCount(), 2); ++row) {
        const QString column = row == 0 ? QStringLiteral("SATIR1") : QStringLiteral("SATIR2");
        for (int line = 0; line < kResultFields.size(); ++line) {
            const ResultField &field = kResultFields[line];
            const QVariant value = result.value(row, QLatin1String(field.column));
            // A masked value that cannot be read as a number leaves its cell empty instead of
            // showing 0.
            if (!field.mask)
                mAylikSonuc->setValue(line, column, value);
            else if (const std::optional<Decimal> number = Decimal::fromVariant(value))
                mAylikSonuc->setValue(line, column,
                                      FormatNumber(QLatin1String(field.mask), *number));
        }
    }
    grdMadde6Poz->setColumnHidden(2, result.rowCount() < 2);
    // Guards the index into lines_; the result figures are already shown at this point.
    if (staffKind < Normal || staffKind > Retired)
        return;
    pcAylik->setCurrentIndex(staffKind);
    // The page has been turned even without a result, so the captions fit the item while the cells
    // stay blank.
    if (result.rowCount() == 0)
        return;
    MemTable *lines = lines_[staffKind];
    const QList<MonthlyLine> spec = MonthlyLinesFor(staffKind);
    // Lines without a rate have an empty column name and get a null value, with no lookup in the
    // result.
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
