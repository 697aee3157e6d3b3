/*
 * Runs the excise tab of the service price-difference form, from the file's fuel settings to the
 * stored amount. A run starts in OtvPage::OtvHesapla, which completes the file's fuel kind and
 * index, builds an ExciseCase, has it computed and lets show() put the result into the members,
 * the memory tables and the grids before the total is stored. An edit goes the other way: the slot
 * posts the field to the file dataset first and then asks the form to compute again, because a run
 * reads its settings back from the database. The flag aOTVBaslangicIslem separates the two, so
 * that filling the editors during a run is not taken for an edit. The form reaches the page
 * through the hooks that InstallExciseArticles registers.
 */
#include "OtvPage.h"

#include "AmountEdit.h"
#include "AppExceptionHandler.h"
#include "BandedGrid.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "GridColumns.h"
#include "LookupEdit.h"
#include "Madde5Formula.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "RetroactiveExcise.h"
#include "ServicePrint.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TFrmFiyatFarkiHizmet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shown in the red label above the tabs, not in a dialog, so it stays in view until a run reports
// the fuel kind as present.
const QString kFuelMissing =
    QStringLiteral("Ö.T.V. Hesabı İçin Akaryakıt Tipi Belirlenmemiş. Ö.T.V. Hesabı Yapılamadı. "
                   "Lütfen Akaryakıt Tipini Seçiniz..!");
// Serves both as the tooltip of btnOtvMesaj and as the text its click opens.
const QString kTenderNotice =
    QStringLiteral("İhale tarihi 17.05.2018 öncesi olan işlerde S1 ve Yo değeri olarak 17.05.2018 "
                   "tarihindeki değerler kabul edilir.");
const QString kPositiveNote = QStringLiteral(
    "      Fö değerinin pozitif çıkması durumunda bulunan tutar, 2019/DK.D-48 gereği "
    "fiyat farkına yansıtılmaz.");
const QString kKotvLegend = QStringLiteral(
    "Kötv  :  ÖTV değişikliği sebebiyle oluşan TL bazında fark tutar (Ötv 2 - Ötv 1)");
// Used by the footers of both grids, so the two totals are written alike.
const QString kTotal = QStringLiteral(",0.00");
const QString kPrice = QStringLiteral(",0.00000###");

// The grids show the columns in the order of their tables.
const QStringList kAColumns = {QStringLiteral("AN_DONEM"),
                               QStringLiteral("AN"),
                               QStringLiteral("B"),
                               QStringLiteral("OTV_TARIH"),
                               QStringLiteral("OTV_ONCEKI"),
                               QStringLiteral("OTV_YENI"),
                               QStringLiteral("KOTV"),
                               QStringLiteral("AKARYAKIT_ONCEKI"),
                               QStringLiteral("AKARYAKIT_YENI"),
                               QStringLiteral("D_FORMUL"),
                               QStringLiteral("D"),
                               QStringLiteral("OTV_FF"),
                               QStringLiteral("HAKEDIS_TUTARI"),
                               QStringLiteral("OTV_FORMUL"),
                               QStringLiteral("OTV_HESAP")};
// Variant 2 keeps the tender-side price in S1, the others in S.
QStringList bColumns(bool v2)
{
    // The swap keeps the tender-side price to the left of the later one, whichever name carries
    // it. buildPageB() picks its headings by the same variant test, so the two must change
    // together. The names must also match the keys that show() appends.
    return {QStringLiteral("AN_DONEM"),
            QStringLiteral("AN"),
            QStringLiteral("B"),
            QStringLiteral("b1"),
            QStringLiteral("OTV_TARIH"),
            QStringLiteral("OTV_YENI"),
            v2 ? QStringLiteral("S1") : QStringLiteral("S"),
            v2 ? QStringLiteral("S") : QStringLiteral("S1"),
            QStringLiteral("D"),
            QStringLiteral("YENI_S"),
            QStringLiteral("k"),
            QStringLiteral("Yn"),
            QStringLiteral("Yo"),
            QStringLiteral("Pn"),
            QStringLiteral("Fb"),
            QStringLiteral("FStr"),
            QStringLiteral("HAKEDIS_TUTARI"),
            QStringLiteral("OTV_ONCEKI"),
            QStringLiteral("KOTV"),
            QStringLiteral("AKARYAKIT_ONCEKI"),
            QStringLiteral("AKARYAKIT_YENI"),
            QStringLiteral("D_FORMUL"),
            QStringLiteral("OTV_FF"),
            QStringLiteral("OTV_FORMUL"),
            QStringLiteral("OTV_HESAP"),
            QStringLiteral("F"),
            QStringLiteral("Dk"),
            QStringLiteral("FFGENELTOPLAM"),
            QStringLiteral("PnStr"),
            QStringLiteral("ToplamFb"),
            QStringLiteral("ToplamF")};
}
// These names are in mixed case, unlike the ones of mOTV, and show() fills the table under exactly
// this spelling. No grid is built over it on this page.
const QStringList kPeriodColumns = {QStringLiteral("AnDonem"),
                                    QStringLiteral("BasTarih"),
                                    QStringLiteral("BitTarih"),
                                    QStringLiteral("OtvTutar"),
                                    QStringLiteral("AkaryakitTutar"),
                                    QStringLiteral("GunSayisi"),
                                    QStringLiteral("AkaryakitTarihi"),
                                    QStringLiteral("OtvTarihi"),
                                    QStringLiteral("AyGunSayi"),
                                    QStringLiteral("HakTutar"),
                                    QStringLiteral("An"),
                                    QStringLiteral("B"),
                                    QStringLiteral("S"),
                                    QStringLiteral("S1"),
                                    QStringLiteral("D"),
                                    QStringLiteral("b1"),
                                    QStringLiteral("Yn"),
                                    QStringLiteral("Yo"),
                                    QStringLiteral("Pn"),
                                    QStringLiteral("Fb"),
                                    QStringLiteral("F"),
                                    QStringLiteral("Fo"),
                                    QStringLiteral("k"),
                                    QStringLiteral("Dk"),
                                    QStringLiteral("YENI_S")};
// One row per computed basis. No grid is built over this table here; it is handed to
// FillExcisePrintTotals for the printout.
const QStringList kSummaryColumns = {QStringLiteral("AN"),         QStringLiteral("AN_DONEM"),
                                     QStringLiteral("OTV_FORMUL"), QStringLiteral("OTV_HESAP"),
                                     QStringLiteral("OTV_FF"),     QStringLiteral("ACIKLAMA"),
                                     QStringLiteral("AB"),         QStringLiteral("FFGENELTOPLAM"),
                                     QStringLiteral("ToplamFb"),   QStringLiteral("ToplamF")};

// Keeps the amount a Decimal inside the cell instead of passing through double or text, so no
// digits are lost on the way to the grid.
QVariant dec(const Decimal &value)
{
    return QVariant::fromValue(value);
}

// An invalid QDate becomes a null QVariant, so the cell is empty instead of holding a date that is
// none.
QVariant date(const QDate &day)
{
    return day.isValid() ? QVariant(day) : QVariant();
}

// The page is passed as parent and the object name lets the table be looked up by name as well as
// through its member.
MemTable *table(const char *name, const QStringList &columns, QObject *parent)
{
    auto *t = new MemTable(columns, parent);
    t->setObjectName(QLatin1String(name));
    return t;
}

// Without a name the label gets no object name; the fixed captions have no need to be looked up.
QLabel *label(const QString &text, QWidget *parent, const char *name = nullptr)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

// The key and shown names are columns of the rows that fillLookups() supplies later; until then
// the editor has no choices. They must match the aliases of those SELECT statements.
LookupEdit *lookup(const char *name, const QString &key, const QString &shown, QWidget *parent)
{
    auto *edit = new LookupEdit(key, {shown}, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return edit;
}

// The grid over a memory table with only the named columns shown, titled.
BandedGrid *grid(const char *name, MemTable *rows, const QList<std::pair<QString, QString>> &shown,
                 QWidget *parent)
{
    // The grid only displays: editing is switched off, as its rows are results that the next run
    // replaces.
    auto *g = new BandedGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setModel(rows);
    g->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->view()->verticalHeader()->hide();
    // Everything is hidden first and the listed columns are then revealed, so a column added to
    // the table stays out of sight until it is given a title. Hidden columns still carry their
    // data, which the printout gets along with the visible ones.
    for (int column = 0; column < rows->columnCount(); ++column)
        g->setColumnHidden(column, true);
    // The title goes to the table and the visibility to the grid. The order of this list does not
    // move columns; their order is that of the table.
    for (const auto &[column, title] : shown) {
        rows->setColumnTitle(column, title);
        g->setColumnHidden(rows->columnIndex(column), false);
    }
    // Comes last, when the titles are set and the hidden columns are known.
    FitGridColumns(g->view());
    return g;
}

// Reads the whole result into memory, one map per record, so the lookups do not depend on an open
// query.
QList<QVariantMap> rowsOf(const QString &statement)
{
    QList<QVariantMap> rows;
    QSqlQuery q = runSql(statement);
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i).toUpper(), q.value(i));
        rows.append(row);
    }
    return rows;
}

} // namespace

// The order matters: the tables come first because the grids are built over them, and the pages
// come before the connections because they create the editors that are connected. The advance box
// of the form is left to watchAdvance(), as it may not exist yet.
OtvPage::OtvPage(TFrmFiyatFarkiHizmet &form) : form_(form)
{
    mOTV = table("mOTV", kAColumns, this);
    // The column order is fixed here by the form's variant and is not changed afterwards.
    mOTV2 = table("mOTV2", bColumns(form.variant() == ServiceVariant::V2), this);
    memAnDonemleri = table("memAnDonemleri", kPeriodColumns, this);
    mOTVSonuc = table("mOTVSonuc", kSummaryColumns, this);

    lblAkaryakitUyari = label(kFuelMissing, this, "lblAkaryakitUyari");
    lblAkaryakitUyari->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    lblAkaryakitUyari->hide();
    pcOTV = new QTabWidget(this);
    pcOTV->setObjectName(QStringLiteral("pcOTV"));
    buildPageA();
    buildPageB();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblAkaryakitUyari);
    layout->addWidget(pcOTV, 1);

    // Both pages have a fuel editor for the same file field, so both lead to one slot; the next
    // run sets the two to the same key again.
    connect(ed_Akaryakit_ID, &LookupEdit::keyChanged, this, &OtvPage::fuelChanged);
    connect(ed_Akaryakit_ID2, &LookupEdit::keyChanged, this, &OtvPage::fuelChanged);
    connect(ed_Akaryakit_Endeks_ID, &LookupEdit::keyChanged, this, &OtvPage::indexChanged);
    connect(edYukleniciKarOrani4D, &AmountEdit::valueChanged, this, &OtvPage::correctionChanged);
    connect(btnOtvMesaj, &QToolButton::clicked, this, [] { DlgInfo(kTenderNotice); });
    // The page computes again when the user turns to it.
    connect(form_.PC, &QTabWidget::currentChanged, this, [this](int tab) {
        // Tab changes while the form is hidden or still opening are passed over, so setting up the
        // tabs does not start a computation.
        if (tab == TabOtv && form_.isVisible() && !form_.opening())
            RunGuarded([this] { form_.FiyatFarkiHesapla(); });
    });
}

void OtvPage::buildPageA()
{
    // Created without a parent; addTab() at the end of the method hands it to the tab widget,
    // which owns it from then on.
    pgOTVA = new QWidget;
    pgOTVA->setObjectName(QStringLiteral("pgOTVA"));
    ed_Akaryakit_ID =
        lookup("ed_Akaryakit_ID", QStringLiteral("AKARYAKIT_ID"), QStringLiteral("TANIMI"), pgOTVA);
    auto *editors = new QHBoxLayout;
    editors->addWidget(label(QStringLiteral("Akaryakıt Tipi :"), pgOTVA));
    editors->addWidget(ed_Akaryakit_ID);
    editors->addStretch(1);
    // HAKEDIS_TUTARI, OTV_FORMUL and OTV_HESAP are not listed and so remain hidden, though show()
    // fills them.
    gvOTV = grid("gvOTV", mOTV,
                 {{QStringLiteral("AN_DONEM"), QStringLiteral("An Dönem")},
                  {QStringLiteral("AN"), QStringLiteral("An")},
                  {QStringLiteral("B"), QStringLiteral("b")},
                  {QStringLiteral("OTV_TARIH"), QStringLiteral("ÖTV Tarih")},
                  {QStringLiteral("OTV_ONCEKI"), QStringLiteral("ÖTV 1")},
                  {QStringLiteral("OTV_YENI"), QStringLiteral("ÖTV 2")},
                  {QStringLiteral("KOTV"), QStringLiteral("KÖTV\n(ÖTV1 - ÖTV2)")},
                  {QStringLiteral("AKARYAKIT_ONCEKI"), QStringLiteral("S1")},
                  {QStringLiteral("AKARYAKIT_YENI"), QStringLiteral("S2")},
                  {QStringLiteral("D_FORMUL"), QStringLiteral("Formül")},
                  {QStringLiteral("D"), QStringLiteral("D")},
                  {QStringLiteral("OTV_FF"), QStringLiteral("ÖTV Fiyat Farkı\nFö = An x b x D")}},
                 pgOTVA);
    // The display formats change only how a value is written; the cells keep the full Decimal.
    for (const char *money : {"AN", "OTV_FF"})
        mOTV->setDisplayFormat(QLatin1String(money), numberDisplay(QStringLiteral("0,.00")));
    for (const char *price : {"AKARYAKIT_ONCEKI", "AKARYAKIT_YENI"})
        mOTV->setDisplayFormat(QLatin1String(price), numberDisplay(kPrice));
    for (const char *tax : {"OTV_ONCEKI", "OTV_YENI", "KOTV"})
        mOTV->setDisplayFormat(QLatin1String(tax), numberDisplay(QStringLiteral(",0.0000")));
    mOTV->setDisplayFormat(QStringLiteral("D"), numberDisplay(QStringLiteral("0.000000")));
    mOTV->setDisplayFormat(QStringLiteral("B"), numberDisplay(QStringLiteral("0.00##")));
    // The caption stands under the widest column, the sum under Fö.
    const int caption = mOTV->columnIndex(QStringLiteral("AN_DONEM"));
    // The Count is only there to get a footer cell under this column. The formatter ignores the
    // count it receives and returns the caption.
    gvOTV->setSummary(caption, BandedGrid::Summary::Count);
    gvOTV->setFooterFormat(caption, [](const QVariant &) {
        return QStringLiteral("Toplam ÖTV Fiyat Farkı Tutarı :");
    });
    const int ff = mOTV->columnIndex(QStringLiteral("OTV_FF"));
    // Here the summary is a real one: the grid adds up OTV_FF and the formatter writes the sum it
    // is handed. Page B works differently, as its total comes from a member.
    gvOTV->setSummary(ff, BandedGrid::Summary::Sum);
    gvOTV->setFooterFormat(
        ff, [](const QVariant &sum) { return FormatNumber(kTotal, sum.value<Decimal>()); });
    auto *layout = new QVBoxLayout(pgOTVA);
    layout->addLayout(editors);
    layout->addWidget(gvOTV, 1);
    layout->addWidget(label(kKotvLegend, pgOTVA));
    pcOTV->addTab(pgOTVA, QStringLiteral("ÖTV-A (2015/DK.D-86) "));
}

void OtvPage::buildPageB()
{
    pgOTVB = new QWidget;
    pgOTVB->setObjectName(QStringLiteral("pgOTVB"));
    ed_Akaryakit_ID2 = lookup("ed_Akaryakit_ID2", QStringLiteral("AKARYAKIT_ID"),
                              QStringLiteral("TANIMI"), pgOTVB);
    ed_Akaryakit_Endeks_ID = lookup("ed_Akaryakit_Endeks_ID", QStringLiteral("ENDEKS_ID"),
                                    QStringLiteral("GRUP_ACIKLAMA"), pgOTVB);
    // An entry is the index code joined with the group description and can be long. The box is
    // therefore sized for 40 characters instead of its longest entry, and
    // AkaryakitVarsayilanlari() puts the full text into the tooltip.
    ed_Akaryakit_Endeks_ID->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ed_Akaryakit_Endeks_ID->setMinimumContentsLength(40);
    edYukleniciKarOrani4D = new AmountEdit(pgOTVB);
    edYukleniciKarOrani4D->setObjectName(QStringLiteral("edYukleniciKarOrani4D"));
    edYukleniciKarOrani4D->setFieldName(QStringLiteral("Düzeltme Katsayısı"));
    // The coefficient may be negative. By the heading k=1-Dk, a Dk of -0.1 would stand beside a k
    // of 1.1.
    edYukleniciKarOrani4D->setAllowNegative(true);
    btnOtvMesaj = new QToolButton(pgOTVB);
    btnOtvMesaj->setObjectName(QStringLiteral("btnOtvMesaj"));
    btnOtvMesaj->setText(QStringLiteral("!"));
    btnOtvMesaj->setToolTip(kTenderNotice);
    auto *editors = new QHBoxLayout;
    editors->addWidget(label(QStringLiteral("Akaryakıt Tipi :"), pgOTVB));
    editors->addWidget(ed_Akaryakit_ID2);
    editors->addSpacing(12);
    editors->addWidget(label(QStringLiteral("Akaryakıt Endeksi :"), pgOTVB));
    editors->addWidget(ed_Akaryakit_Endeks_ID);
    editors->addSpacing(12);
    editors->addWidget(label(QStringLiteral("Düzeltme Katsayısı :"), pgOTVB));
    editors->addWidget(edYukleniciKarOrani4D);
    editors->addWidget(btnOtvMesaj);
    editors->addStretch(1);

    // The same test as in bColumns(): it decides which of the two stored names gets the heading S1
    // and which gets S2, so the user sees the same headings in every variant.
    const bool v2 = form_.variant() == ServiceVariant::V2;
    // F is shown through the text column FStr; the numeric F stays in the table but hidden. The
    // column Pn gets no format in this method, since its decimals depend on the file and are set
    // by OtvHesapla() on every run.
    gvOTV2 = grid("gvOTV2", mOTV2,
                  {{QStringLiteral("AN_DONEM"), QStringLiteral("An Dönem")},
                   {QStringLiteral("AN"), QStringLiteral("An")},
                   {QStringLiteral("B"), QStringLiteral("B")},
                   {QStringLiteral("b1"), QStringLiteral("b")},
                   {QStringLiteral("OTV_TARIH"), QStringLiteral("ÖTV Tarih")},
                   {QStringLiteral("OTV_YENI"), QStringLiteral("ÖTV")},
                   {v2 ? QStringLiteral("S1") : QStringLiteral("S"), QStringLiteral("S1")},
                   {v2 ? QStringLiteral("S") : QStringLiteral("S1"), QStringLiteral("S2")},
                   {QStringLiteral("D"), QStringLiteral("D:S2-S1")},
                   {QStringLiteral("YENI_S"), QStringLiteral("S")},
                   {QStringLiteral("k"), QStringLiteral("k=1-Dk")},
                   {QStringLiteral("Yn"), QStringLiteral("Yn")},
                   {QStringLiteral("Yo"), QStringLiteral("Yo")},
                   {QStringLiteral("Pn"), QStringLiteral("Pn:Yn/Yo")},
                   {QStringLiteral("Fb"), QStringLiteral("Fb:(AnxBxbxkxD)/S")},
                   {QStringLiteral("FStr"), QStringLiteral("F:AnxBxbxkx(Pn-1)")}},
                  pgOTVB);
    mOTV2->setDisplayFormat(QStringLiteral("b1"), numberDisplay(QStringLiteral("0.00##")));
    mOTV2->setDisplayFormat(QStringLiteral("k"), numberDisplay(QStringLiteral("0.00##")));
    for (const char *money : {"AN", "Fb", "Yn", "Yo"})
        mOTV2->setDisplayFormat(QLatin1String(money), numberDisplay(QStringLiteral("0,.00")));
    for (const char *price : {"S", "S1", "D", "YENI_S", "OTV_YENI"})
        mOTV2->setDisplayFormat(QLatin1String(price), numberDisplay(kPrice));
    // The caption stands under the widest column (Fb is too narrow for it
    // once the rows of a retroactive run fill the grid), the total under F.
    const int caption = mOTV2->columnIndex(QStringLiteral("AN_DONEM"));
    const int f = mOTV2->columnIndex(QStringLiteral("FStr"));
    // As on page A, the Count only opens a footer cell. The caption depends on OtvBVar at the time
    // of painting, so the footer is blank after a run that computed no ÖTV-B.
    gvOTV2->setSummary(caption, BandedGrid::Summary::Count);
    gvOTV2->setFooterFormat(caption, [this](const QVariant &) {
        return OtvBVar ? QStringLiteral("ÖTV Fiyat Farkı Fö=Fb-F") : QString();
    });
    // FStr holds text and cannot be summed, and the total is Fö, that is Fb less F, not a column
    // sum. The formatter therefore ignores the count and writes OtvBTutar, which show() must have
    // set before the footer is painted.
    gvOTV2->setSummary(f, BandedGrid::Summary::Count);
    gvOTV2->setFooterFormat(f,
                            [this](const QVariant &) { return FormatNumber(kTotal, OtvBTutar); });

    auto *layout = new QVBoxLayout(pgOTVB);
    layout->addLayout(editors);
    layout->addWidget(gvOTV2, 1);
    layout->addWidget(label(kPositiveNote, pgOTVB));
    pcOTV->addTab(pgOTVB, QStringLiteral("ÖTV-B (2018/11818) "));
}

// Runs again on each computation, through AkaryakitVarsayilanlari(), so fuel kinds or indexes
// added meanwhile appear without opening the form again.
void OtvPage::fillLookups()
{
    // Only fuel kinds with at least one row in OTVFIYAT are offered; one without any has no excise
    // price to compute with.
    const QList<QVariantMap> fuels = rowsOf(
        QStringLiteral("SELECT t.AKARYAKIT_ID, t.TANIMI FROM AKARYAKIT_TIPI t WHERE EXISTS (SELECT "
                       "1 FROM OTVFIYAT o "
                       "WHERE o.AKARYAKITID = t.AKARYAKIT_ID) ORDER BY t.SIRA_NO, t.AKARYAKIT_ID"));
    ed_Akaryakit_ID->setRows(fuels);
    ed_Akaryakit_ID2->setRows(fuels);
    // Limited to index group 1. The joined text takes the alias GRUP_ACIKLAMA because that is the
    // column the editor was built to show; with a code of 19 an entry reads "19 - " followed by
    // the group description.
    ed_Akaryakit_Endeks_ID->setRows(rowsOf(QStringLiteral(
        "SELECT e.ENDEKS_ID, e.ENDEKS_KODU, e.ENDEKS_KODU || ' - ' || g.GRUP_ACIKLAMA AS "
        "GRUP_ACIKLAMA "
        "FROM ENDEKS e JOIN ENDEKS_GRUP g ON g.ID = e.ENDEKS_GRUP_ID WHERE e.ENDEKS_GRUP_ID = 1 "
        "ORDER BY e.ENDEKS_KODU")));
}

// Writes one field of the file and posts it at once, so that a run started right after it can read
// the new value from the database. When writing is not allowed or there is no file record, it
// returns without a message and the caller goes on with the value it holds.
void OtvPage::postFile(const QString &field, const QVariant &value)
{
    if (!form_.mayWrite())
        return;
    TdmDosya *dm = TdmDosya::instance();
    // Covers a missing data module, a closed dataset and one without a record; setting a field
    // needs a current row.
    if (!dm || !dm->QDosya->isActive() || dm->QDosya->isEmpty())
        return;
    // The dataset has to be in edit state before the field is set.
    EnsureEdit(*dm->QDosya);
    dm->QDosya->setValue(field, value);
    PostChecked(*dm->QDosya);
}

// A file without a fuel kind or index takes Motorin and "19"; a payment that
// may not be written uses them without storing them in the file.
ExciseFileValues OtvPage::AkaryakitVarsayilanlari()
{
    // Held for the whole method. fillLookups() and the setters below may make the editors report a
    // change, and without the flag such a report would post to the file and start another run
    // inside this one.
    aOTVBaslangicIslem = true;
    struct Clear
    {
        // The destructor lowers the flag on every way out, an exception from a query included.
        // Were it left raised, the three change slots would ignore the user from then on.
        bool &flag;
        ~Clear() { flag = false; }
    } clear{aOTVBaslangicIslem};
    // The rows must be in place before setKey() below, which picks its entry by key.
    fillLookups();
    // The file is read before the defaults are applied, so a stored choice takes precedence over
    // them.
    ExciseFileValues file = ReadExciseFileValues(gDosyaID);
    gAkaryakitID = file.akaryakitId;
    gAkaryakitEndeksID = file.akaryakitEndeksId;
    // An id of 0 or less means that none was chosen. If there is no default either, the id stays
    // as read, the editors are cleared and the computation receives a case without a fuel kind.
    if (file.akaryakitId <= 0) {
        if (const int fuel = DefaultAkaryakitId(); fuel > 0) {
            postFile(QStringLiteral("AKARYAKIT_ID"), fuel);
            gAkaryakitID = fuel;
        }
    }
    // The index is completed independently of the fuel kind: a file may have one and lack the
    // other.
    if (file.akaryakitEndeksId <= 0) {
        if (const int index = DefaultAkaryakitEndeksId(); index > 0) {
            postFile(QStringLiteral("AKARYAKIT_ENDEKS_ID"), index);
            gAkaryakitEndeksID = index;
        }
    }
    // Blocks the signals themselves, beyond the flag above, so that nothing else connected to
    // these editors reacts to the filling either.
    const QSignalBlocker a(ed_Akaryakit_ID), b(ed_Akaryakit_ID2), c(ed_Akaryakit_Endeks_ID),
        d(edYukleniciKarOrani4D);
    // A null key clears the editor; 0 would be looked for as if it were an id.
    const QVariant fuel = gAkaryakitID > 0 ? QVariant(gAkaryakitID) : QVariant();
    ed_Akaryakit_ID->setKey(fuel);
    ed_Akaryakit_ID2->setKey(fuel);
    ed_Akaryakit_Endeks_ID->setKey(gAkaryakitEndeksID > 0 ? QVariant(gAkaryakitEndeksID)
                                                          : QVariant());
    // Set after the key, since the text shown depends on it. The box is narrower than many entries
    // may be.
    ed_Akaryakit_Endeks_ID->setToolTip(ed_Akaryakit_Endeks_ID->currentText());
    edYukleniciKarOrani4D->setValue(file.dk);
    // The right to write is asked for anew on each run, so the editors follow it when it changes
    // while the form is open.
    for (QWidget *editor : std::initializer_list<QWidget *>{ed_Akaryakit_ID, ed_Akaryakit_ID2,
                                                            ed_Akaryakit_Endeks_ID})
        editor->setEnabled(form_.mayWrite());
    edYukleniciKarOrani4D->setReadOnly(!form_.mayWrite());
    // The ids go back into the returned values, so the computation uses the defaults even when
    // postFile() did not store them.
    file.akaryakitId = gAkaryakitID;
    file.akaryakitEndeksId = gAkaryakitEndeksID;
    return file;
}

// Collects the inputs of one run from three places: the file values just read, the dates and
// decimals of the active payment, and the form. It needs the result of AkaryakitVarsayilanlari(),
// not a fresh read, because only that one contains the defaults.
ExciseCase OtvPage::exciseCase(const ExciseFileValues &file) const
{
    ExciseCase c;
    c.variant = form_.variant();
    c.ihaleTarihi = gIhaleTarihi.date();
    c.ihaleIlanTarihi = gIhaleIlanTarihi.date();
    c.hakedisBas = gHakedisBasTarihi.date();
    c.hakedisBit = gHakedisBitTarihi.date();
    c.akaryakitId = file.akaryakitId;
    c.akaryakitEndeksId = file.akaryakitEndeksId;
    // Passed on as an optional, so a NULL in the file remains distinct from a stored 0.
    c.b1 = file.b1;
    c.dk = file.dk;
    c.madde5Abc = file.madde5Abc;
    c.ffKatDecimals = gDosyaDecimalFFKat;
    // The base takes the advance from the box as it stands now, typed or not yet saved. It also
    // uses the form's Madde 5 result, which must therefore belong to the same run.
    c.an = anOf(gHakedisID, form_.EDMAHSUP_AVANS->value());
    return c;
}

// An as the Madde 5a tab has it: the advance is set off only for a Pn of at
// least 1. The Pn is this run's, for an earlier payment of a retroactive run
// too, as the payment's base amount is computed with the screen's Pn.
Decimal OtvPage::anOf(int hakedisId, const std::optional<Decimal> &typedAdvance) const
{
    // The amounts are those stored for the given payment, which need not be the active one; the
    // decimals are the active file's in either case.
    Madde5aAmounts amounts = ReadMadde5aAmounts(hakedisId, gDecimalFinancial, gDecimalBirimFiyat,
                                                gDecimalOnBas, gDecimalPursantaj);
    // An empty optional leaves the stored advance in place. OtvGeriyeDonukListe() relies on this
    // for the earlier payments, for which no box is on the screen.
    if (typedAdvance)
        amounts.mahsupAvans = *typedAdvance;
    // When Madde 5 gave no Pn, a default Decimal() is handed over in its place.
    return ComputeBaseAmount(form_.variant(), form_.madde5Result().pn.value_or(Decimal()), amounts)
        .an;
}

// The payments without an excise amount since May 2018 and this one; this
// payment keeps its typed advance. None of them becomes the active payment.
ExciseResult OtvPage::OtvGeriyeDonukListe(const ExciseCase &current) const
{
    // The active payment reuses the An already worked out for `current`, so its typed advance
    // counts. The others go through anOf() with an empty advance and so take their stored one.
    // With three payments of which the last is active, the first two use stored advances and the
    // third the typed one.
    QList<ExcisePayment> payments;
    for (const RetroactiveExcisePayment &p :
         OTVHakedisHesap(gDosyaID, RetroactiveExciseFrom(), current.hakedisBit, gHakedisID))
        payments.append({p.basTarihi, p.bitTarihi,
                         p.hakedisId == gHakedisID ? current.an : anOf(p.hakedisId, {})});
    return OtvGeriyeDonukHesapla(current, payments);
}

// A typed advance set-off changes An: the excise follows at once, so the
// stored OTV_TUTAR never keeps the An of before. The box is the form's and
// may be made after this page.
void OtvPage::watchAdvance()
{
    // Called at the start of each run, so the connection is made by the first run that finds the
    // box. The flag keeps it to one: each further connect would add another recalculation per
    // change.
    if (advanceWatched_ || !form_.EDMAHSUP_AVANS)
        return;
    advanceWatched_ = true;
    // Skipped while the form is hidden or opening, when the box is being filled and not typed
    // into.
    connect(form_.EDMAHSUP_AVANS, &AmountEdit::valueChanged, this, [this] {
        if (form_.isVisible() && !form_.opening())
            RunGuarded([this] { form_.FiyatFarkiHesapla(); });
    });
}

// The single entry of a computation on this page; returns the excise total to the form. The `::`
// in the call below selects the free function of the same name, which computes one payment;
// without it the method would call itself.
Decimal OtvPage::OtvHesapla()
{
    watchAdvance();
    // The defaults are settled before the case is built, as both ids in the case come from them.
    const ExciseCase c = exciseCase(AkaryakitVarsayilanlari());
    // The number of decimals belongs to the file and may differ from that of the file shown
    // before; with 3 the coefficient is written to three places.
    mOTV2->setDisplayFormat(QStringLiteral("Pn"), numberDisplay(NumberFormatMask(c.ffKatDecimals)));
    // While this payment carries the retroactive run, every run repeats it.
    const ExciseResult r =
        form_.AcGeriyeDonukIptal->isVisible() ? OtvGeriyeDonukListe(c) : ::OtvHesapla(c);
    // The early return skips show() and StoreOtvTutar(). The members are reset by hand because the
    // footers and the printout read them.
    if (!r.ran) {
        // Only Madde-5 kind A has an excise difference: the stored one stays.
        OtvAVar = OtvBVar = false;
        OtvATutar = OtvBTutar = OtvFFToplami = Decimal();
        return {};
    }
    // The retroactive run deals with ÖTV-B only, so its two actions are withdrawn under rule A.
    // Hiding AcGeriyeDonukIptal also changes the next run, since its visibility is what selects
    // the retroactive branch above.
    if (r.rule == ExciseRule::A) {
        form_.AcGeriyeDonukHesapla->setVisible(false);
        form_.AcGeriyeDonukIptal->setVisible(false);
    }
    // Must come before the store and the return: it sets OtvFFToplami, which both use.
    show(r);
    // For a payment that may not be written, the amount is still shown and returned but the
    // database keeps its value.
    if (form_.mayWrite())
        StoreOtvTutar(gDosyaID, gHakedisID, OtvFFToplami);
    // Comes after storing, so the dialogs hold up neither the display nor the store. One appears
    // for each missing date.
    for (const QString &day : r.a.missingPrices)
        DlgInfo(QStringLiteral("Akaryakıt Bayi Satış Fiyatı Eksik..! (") + day + QLatin1Char(')'));
    // The inner page is turned only while the excise tab is in front. Page B is chosen when B
    // alone was computed; page A is chosen otherwise, also when neither was.
    if (form_.PC->currentIndex() == TabOtv)
        pcOTV->setCurrentWidget(!OtvAVar && OtvBVar ? pgOTVB : pgOTVA);
    return OtvFFToplami;
}

// Replaces everything the page holds with one result. The members, tables and label are set
// together, so that grid, footer and printout describe the same run.
void OtvPage::show(const ExciseResult &r)
{
    // Set before the tables are refilled, since the footers of page B read these members and may
    // be painted as soon as rows change.
    OtvAVar = r.a.computed;
    OtvBVar = r.b.computed;
    OtvATutar = r.a.total;
    OtvBTutar = r.b.total;
    OtvFFToplami = r.otvTutar;
    // Hides the warning again once a run has its fuel kind; the hide() in the constructor covers
    // only the time before the first run.
    lblAkaryakitUyari->setVisible(r.fuelMissing());

    // Emptied even when the result has no A rows, so rows of an earlier run do not stay beside a B
    // result.
    mOTV->clear();
    for (const ExciseARow &row : r.a.rows)
        mOTV->appendRow({{QStringLiteral("HAKEDIS_TUTARI"), dec(row.hakedisTutari)},
                         {QStringLiteral("AN_DONEM"), row.anDonem},
                         {QStringLiteral("AN"), dec(row.an)},
                         {QStringLiteral("B"), dec(row.b)},
                         {QStringLiteral("OTV_TARIH"), date(row.otvTarih)},
                         {QStringLiteral("OTV_YENI"), dec(row.otvYeni)},
                         {QStringLiteral("OTV_ONCEKI"), dec(row.otvOnceki)},
                         {QStringLiteral("KOTV"), dec(row.kotv)},
                         {QStringLiteral("AKARYAKIT_ONCEKI"), dec(row.akaryakitOnceki)},
                         {QStringLiteral("AKARYAKIT_YENI"), dec(row.akaryakitYeni)},
                         {QStringLiteral("D_FORMUL"), row.dFormul},
                         {QStringLiteral("D"), dec(row.d)},
                         {QStringLiteral("OTV_FF"), dec(row.otvFF)},
                         {QStringLiteral("OTV_FORMUL"), row.otvFormul},
                         {QStringLiteral("OTV_HESAP"), row.otvHesap}});

    // Each sub-period is written twice: to memAnDonemleri with its dates and day counts, and to
    // mOTV2 for the grid with the formula texts and running figures. A new field may have to be
    // added to both and to their column lists.
    memAnDonemleri->clear();
    mOTV2->clear();
    for (const ExciseBPeriod &p : r.b.periods) {
        memAnDonemleri->appendRow({{QStringLiteral("AnDonem"), p.anDonem},
                                   {QStringLiteral("BasTarih"), date(p.basTarih)},
                                   {QStringLiteral("BitTarih"), date(p.bitTarih)},
                                   {QStringLiteral("OtvTutar"), dec(p.otvTutar)},
                                   {QStringLiteral("AkaryakitTutar"), dec(p.akaryakitTutar)},
                                   {QStringLiteral("GunSayisi"), p.gunSayisi},
                                   {QStringLiteral("AkaryakitTarihi"), date(p.akaryakitTarihi)},
                                   {QStringLiteral("OtvTarihi"), date(p.otvTarihi)},
                                   {QStringLiteral("AyGunSayi"), p.ayGunSayi},
                                   {QStringLiteral("HakTutar"), dec(p.hakTutar)},
                                   {QStringLiteral("An"), dec(p.an)},
                                   {QStringLiteral("B"), dec(p.bb)},
                                   {QStringLiteral("S"), dec(p.s)},
                                   {QStringLiteral("S1"), dec(p.s1)},
                                   {QStringLiteral("D"), dec(p.d)},
                                   {QStringLiteral("b1"), dec(p.b1)},
                                   {QStringLiteral("Yn"), dec(p.yn)},
                                   {QStringLiteral("Yo"), dec(p.yo)},
                                   {QStringLiteral("Pn"), dec(p.pn)},
                                   {QStringLiteral("Fb"), dec(p.fb)},
                                   {QStringLiteral("F"), dec(p.f)},
                                   {QStringLiteral("Fo"), dec(p.fo)},
                                   {QStringLiteral("k"), dec(p.k)},
                                   {QStringLiteral("Dk"), dec(p.dk)},
                                   {QStringLiteral("YENI_S"), dec(p.yeniS)}});
        // The keys "B" and "b1" differ and come from p.bb and p.b1. The dates and day counts of
        // the period are left out here; only otvTarihi is carried over.
        mOTV2->appendRow({{QStringLiteral("HAKEDIS_TUTARI"), dec(p.hakTutar)},
                          {QStringLiteral("AN_DONEM"), p.anDonem},
                          {QStringLiteral("AN"), dec(p.an)},
                          {QStringLiteral("B"), dec(p.bb)},
                          {QStringLiteral("OTV_TARIH"), date(p.otvTarihi)},
                          {QStringLiteral("OTV_YENI"), dec(p.otvTutar)},
                          {QStringLiteral("AKARYAKIT_YENI"), dec(p.akaryakitTutar)},
                          {QStringLiteral("D_FORMUL"), QStringLiteral("D = S1 - S")},
                          {QStringLiteral("D"), dec(p.d)},
                          {QStringLiteral("b1"), dec(p.b1)},
                          {QStringLiteral("S"), dec(p.s)},
                          {QStringLiteral("S1"), dec(p.s1)},
                          {QStringLiteral("YENI_S"), dec(p.yeniS)},
                          {QStringLiteral("Yn"), dec(p.yn)},
                          {QStringLiteral("Yo"), dec(p.yo)},
                          {QStringLiteral("Pn"), dec(p.pn)},
                          {QStringLiteral("PnStr"), p.pnStr},
                          {QStringLiteral("k"), dec(p.k)},
                          {QStringLiteral("Dk"), dec(p.dk)},
                          {QStringLiteral("Fb"), dec(p.fb)},
                          {QStringLiteral("F"), dec(p.f)},
                          {QStringLiteral("OTV_FF"), dec(p.otvFF)},
                          {QStringLiteral("ToplamFb"), dec(p.toplamFb)},
                          {QStringLiteral("ToplamF"), dec(p.toplamF)},
                          {QStringLiteral("OTV_FORMUL"), p.otvFormul},
                          {QStringLiteral("OTV_HESAP"), p.otvHesap},
                          {QStringLiteral("FStr"), p.fStr}});
    }

    // Filled from summary(), not from the grid rows, so a retroactive run can bring one row per
    // payment.
    mOTVSonuc->clear();
    for (const ExciseSummaryRow &s : r.summary())
        mOTVSonuc->appendRow({{QStringLiteral("AB"), s.ab},
                              {QStringLiteral("AN_DONEM"), s.anDonem},
                              {QStringLiteral("OTV_FORMUL"), s.otvFormul},
                              {QStringLiteral("OTV_HESAP"), s.otvHesap},
                              {QStringLiteral("OTV_FF"), dec(s.otvFF)},
                              {QStringLiteral("ACIKLAMA"), s.aciklama},
                              {QStringLiteral("ToplamFb"), dec(s.toplamFb)},
                              {QStringLiteral("ToplamF"), dec(s.toplamF)}});
    // The footer texts of page B come from members, which the grid cannot see changing. If a run
    // gives the same number of rows but a different OtvBTutar, only this repaint is certain to
    // show the new total.
    gvOTV->footer()->update();
    gvOTV2->footer()->update();
}

// The page is set after the computation because a run may itself turn to page A when the excise
// tab is in front. Someone who edits a field on page B is thus brought back to it.
void OtvPage::recompute(bool showPageB)
{
    form_.FiyatFarkiHesapla();
    if (showPageB)
        pcOTV->setCurrentWidget(pgOTVB);
}

void OtvPage::fuelChanged(const QVariant &key)
{
    // A change made by AkaryakitVarsayilanlari() is no edit and must not start a run within a run.
    if (aOTVBaslangicIslem)
        return;
    RunGuarded([&] {
        // Posted before recomputing, because the run reads the fuel kind from the file again; in
        // the other order it would compute with the previous one.
        postFile(QStringLiteral("AKARYAKIT_ID"), key);
        // A cleared key becomes 0, the value that stands for no fuel kind.
        gAkaryakitID = key.toInt();
        // Passes false because the fuel editor exists on both pages; the result decides which page
        // is shown.
        recompute(false);
    });
}

// Follows fuelChanged(), but asks for page B afterwards, the only page with an index editor.
void OtvPage::indexChanged(const QVariant &key)
{
    if (aOTVBaslangicIslem)
        return;
    RunGuarded([&] {
        postFile(QStringLiteral("AKARYAKIT_ENDEKS_ID"), key);
        gAkaryakitEndeksID = key.toInt();
        recompute(true);
    });
}

void OtvPage::correctionChanged()
{
    if (aOTVBaslangicIslem)
        return;
    RunGuarded([&] {
        // An emptied box is stored as a default Decimal(), not as NULL. No global holds this
        // coefficient; the run gets it from the file, so the post has to come first.
        postFile(QStringLiteral("DUZELTME_KATSAYISI"),
                 QVariant::fromValue(edYukleniciKarOrani4D->value().value_or(Decimal())));
        recompute(true);
    });
}

// Adds the excise page to the form's set of hooks by reading the present set, replacing three
// entries and writing it back. Hooks it does not touch keep their values.
void InstallExciseArticles()
{
    ServiceArticles articles = CurrentServiceArticles();
    // Copied before the entry is overwritten and captured by value, so that the new hook can still
    // reach the earlier one after this function has returned.
    const auto earlierPage = articles.page;
    articles.page = [earlierPage](TFrmFiyatFarkiHizmet &form, int tab) -> QWidget * {
        // The page is created without a parent. The two hooks below find it with findChild, so it
        // has to be placed under the form before they can.
        if (tab == TabOtv)
            return new OtvPage(form);
        // Other tabs are passed on to the hook that was there before; without one the answer is
        // null, meaning no page from here.
        return earlierPage ? earlierPage(form, tab) : nullptr;
    };
    // While no excise page exists under the form, nothing is computed or stored and a default
    // Decimal() is returned.
    articles.excise = [](TFrmFiyatFarkiHizmet &form) {
        OtvPage *page = form.findChild<OtvPage *>();
        return page ? page->OtvHesapla() : Decimal();
    };
    // Computes nothing itself: it hands over the tables and totals that the last run left in the
    // page, so that run must have taken place before printing. Without a page the print totals are
    // not filled.
    articles.excisePrint = [](TFrmFiyatFarkiHizmet &form) {
        if (OtvPage *page = form.findChild<OtvPage *>())
            FillExcisePrintTotals(form.variant(), *page->mOTVSonuc, *page->mOTV2,
                                  {page->OtvATutar, page->OtvBTutar, page->OtvFFToplami});
    };
    // Until this call the changes are only in the local copy and the form still works with the
    // earlier hooks.
    SetServiceArticles(articles);
}
