/*
 * Maps the numbered dataset slots that report templates use onto live objects in the data module,
 * the report dialog, the timesheet form and the open screens. Screens register under a key; a
 * fixed table of rows says which owner and object names feed which slots, and when. A selection
 * parses the number list, clears and refills the slots by walking that table in order, then copies
 * the chosen slots into the global list. Registry, slots and list hold guarded pointers and own
 * nothing. Adapters let the merge read either dataset kind alike.
 */
#include "ReportDataSets.h"
#include "ReportRules.h"

#include "AppError.h"
#include "MemTable.h"
#include "ScreenComponents.h"
#include "SqlDataSet.h"

#include <QWidget>

#include <array>

// An entry turns null when its dataset is destroyed, for instance together with its screen, so
// readers have to test each one before use. SelectReportDataSets rebuilds the list;
// FillReportDataSets alone leaves it as it was.
QList<QPointer<QObject>> ReportDataSetList;

namespace {

// Guarded pointers on both levels: a screen or a single component may die while the entry is still
// here, and then reads as null.
struct AnnouncedScreen
{
    QPointer<QWidget> screen;
    QHash<QString, QPointer<QObject>> components;
};

// A function-local static, built on first use, so an announcement made during another file's
// static initialisation still finds a constructed map.
QHash<QString, AnnouncedScreen> &announced()
{
    static QHash<QString, AnnouncedScreen> screens;
    return screens;
}

// One entry more than the slot count, so that a slot number is the index itself; entry 0 is not
// used.
std::array<QPointer<QObject>, ReportDataSetCount + 1> &slotTable()
{
    static std::array<QPointer<QObject>, ReportDataSetCount + 1> entries;
    return entries;
}

// An announced screen that is still alive wins. With no entry, or one whose pointer has gone null,
// ScreenComponents is asked. Open tests and component lookups both come through here, so they
// agree on which widget a key means.
QWidget *liveScreen(const QString &key)
{
    const auto it = announced().constFind(key);
    if (it != announced().constEnd() && it->screen)
        return it->screen;
    return ScreenComponents::Screen(key);
}

enum class Owner
{
    DataModule,
    Dialog,
    Screen,    // the screen of the row's key
    Timesheet, // the timesheet printing
};

// When applies holds, each listed slot is filled with the owner's object of that name. screenKey
// is called just for Owner::Screen rows, so the others can pass a function that gives an empty
// text.
struct SlotRow
{
    std::function<bool(const ReportSlotInputs &)> applies;
    Owner owner;
    std::function<QString(const ReportSlotInputs &)> screenKey;
    std::vector<std::pair<int, const char *>> entries;
};

bool always(const ReportSlotInputs &)
{
    return true;
}

// The returned test captures the bare pointer, not a copy of the text, so key must live as long as
// the static table, as a string literal does. The screen is looked up at each fill, not when the
// table is built.
auto screenOpen(const char *key)
{
    return [key](const ReportSlotInputs &) { return ReportScreenOpen(QLatin1String(key)); };
}

// Captures the pointer under the same lifetime rule as screenOpen.
auto fixedKey(const char *key)
{
    return [key](const ReportSlotInputs &) { return QString::fromLatin1(key); };
}

// Variants 1 and 2 by their one name; of 3 and 3a the one that is open.
QString serviceScreen(const ReportSlotInputs &in)
{
    if (in.ffEkranNo == 1 || in.ffEkranNo == 2)
        return ServicePriceDifferenceScreen(in.ffEkranNo, {});
    // Numbers other than 1 and 2 come here, 0 included. With neither screen open the 3a key is
    // still returned, and the row's own open test then fails.
    if (ReportScreenOpen(QStringLiteral("FrmFiyatFarkiHizmet_3")))
        return QStringLiteral("FrmFiyatFarkiHizmet_3");
    return QStringLiteral("FrmFiyatFarkiHizmet_3a");
}

// Number 1 has its own screen; any other, 0 included, means FrmFiyatFarkiMal2. The key may name a
// closed screen, so the rows also test that it is open.
QString goodsScreen(const ReportSlotInputs &in)
{
    return in.ffEkranNo == 1 ? QStringLiteral("FrmFiyatFarkiMal") : QStringLiteral("FrmFiyatFarkiMal2");
}

// Builds the table names once and captures them by value: kinds 6 and 7 give PUANTAJ_6 and
// PUANTAJ_7. Whole names are compared, so PUANTAJ_1 does not catch PUANTAJ_10. Without a timesheet
// form the test fails whatever the name.
auto sheetOpen(std::initializer_list<int> kinds)
{
    QList<QString> tables;
    for (int kind : kinds)
        tables.append(QStringLiteral("PUANTAJ_%1").arg(kind));
    return [tables](const ReportSlotInputs &in) {
        return in.timesheetForm && tables.contains(in.puantajTablo);
    };
}

// Row order is part of the meaning: rows apply from top to bottom, and a later one overwrites
// slots set earlier, even with null when its owner lacks the object. With FrmYesilDefter and
// FrmHakedisKapak both open, slot 99 first takes qBTV1 and ends as mDagitimBedeliveFonlar. Before
// moving or adding a row, look at the other rows that share its slots.
const std::vector<SlotRow> &slotRows()
{
    const auto none = [](const ReportSlotInputs &) { return QString(); };
    static const std::vector<SlotRow> rows = {
        {always, Owner::DataModule, none,
         {{1, "QDosya"}, {2, "QHakedis"}, {3, "QHakedisListesi"}, {4, "QOncekiHakedis"}}},
        {always, Owner::Dialog, none,
         {{12, "vtKase"}, {29, "QBirim"}, {31, "MBosSatir1"}, {32, "MBosSatir2"}}},
        {always, Owner::DataModule, none, {{38, "QKurum"}, {106, "qFirmalar"}}},
        {screenOpen("frmYonetimRaporlari"), Owner::Screen, fixedKey("frmYonetimRaporlari"),
         {{92, "qFMRapor"}, {105, "qEkAGI"}}},
        {screenOpen("FrmDosyaSozlesmePozlari"), Owner::Screen, fixedKey("FrmDosyaSozlesmePozlari"),
         {{5, "QDosyaPoz"}, {86, "qDosyaPozUst"}, {87, "qDosyaPozAlt"}}},
        {screenOpen("FrmYesilDefter"), Owner::Screen, fixedKey("FrmYesilDefter"),
         {{6, "QHakedisMetraj"}, {7, "QHakedisMetrajDetay"}, {8, "QOncekiHakedis"},
          {88, "qAracDegisimi"}, {127, "qDosyaPoz"}, {128, "qJoker"}}},
        {screenOpen("FrmYesilDefter"), Owner::DataModule, none,
         {{93, "qElkFonlari"}, {94, "qDosyaPozP21"}, {95, "QP21REAKTIF"}, {96, "QP21BTVMUAF"},
          {97, "qBTV"}, {98, "qBTVOnceki"}, {99, "qBTV1"}, {100, "qBTV1Onceki"}}},
        {screenOpen("FrmYapilanIslerListesi"), Owner::Screen, fixedKey("FrmYapilanIslerListesi"),
         {{9, "QYapilanIsler1"}, {91, "QYapilanIslerMesai"}, {101, "qAracHakIcmali"},
          {102, "qAracMalzeme"}, {131, "memGerceklesme"}}},
        {[](const ReportSlotInputs &in) { return ReportScreenOpen(serviceScreen(in)); },
         Owner::Screen, serviceScreen,
         {{10, "QHakedisTutari"}, {13, "MMadde5A"}, {49, "QDosyaPoz"}, {50, "M_Madde8Print"},
          {62, "M_Madde8PrintDetay"}, {51, "M_Madde6GunlukYemekIstisna"}, {52, "QMadde8Poz"},
          {33, "qElektronikHaberlesmeFF"}, {35, "qSaglikFF"}, {36, "qSaglikDetayFF"},
          {74, "mMadde6FFIcmal"}, {83, "mOTVSonuc"}, {11, "mEmekliKesintiPrint"},
          {132, "mEHFFEndeksBilgi"}, {133, "mEHFFOivDetay"}}},
        {[](const ReportSlotInputs &in) {
             // The open test alone would not do: serviceScreen gives a variant 3 key for 0 as
             // well, so the number check keeps these slots to variants above 2.
             return in.ffEkranNo > 2 && ReportScreenOpen(serviceScreen(in));
         },
         Owner::Screen, serviceScreen,
         {{71, "qAylikBordro"}, {108, "qKalemSUMFF"}, {109, "qKalemSUMFF2"}, {130, "memEndeksler"}}},
        {[](const ReportSlotInputs &in) { return ReportScreenOpen(goodsScreen(in)); },
         Owner::Screen, goodsScreen,
         {{14, "MSozlesmePozlari"}, {15, "MPuantajDetay"}, {61, "qElektrikDogalgazFF"}}},
        {[](const ReportSlotInputs &in) { return ReportScreenOpen(goodsScreen(in)); },
         Owner::DataModule, none, {{97, "qBTVFF"}}},
        {screenOpen("FrmFiyatFarkiMal2a"), Owner::Screen, fixedKey("FrmFiyatFarkiMal2a"),
         {{129, "qDigerMalAlimFF"}}},
        {screenOpen("FrmHakedisKapak"), Owner::Screen, fixedKey("FrmHakedisKapak"),
         {{16, "QSozlesmeArtislari"}, {17, "QSureUzatim"}, {18, "QDiziPusulasi"},
          {19, "QHakedisIcmal"}, {20, "QHakedisKesinti"}, {21, "QHakedisKapak"},
          {63, "QCokluKDV"}, {64, "qHakedisKesintiDetay"}, {65, "qCokluKDVYazdirMadde5"},
          {66, "qCokluKDVYazdirMadde6"}, {81, "qTevkifatHesaplari"},
          {99, "mDagitimBedeliveFonlar"}, {116, "ElkSanTop"}, {126, "qKesintilerIcmali"},
          {134, "qHakedisOIVDetay"}, {135, "qOIVHesapKalem"}}},
        {screenOpen("FrmHakedisKapak"), Owner::DataModule, none,
         {{93, "qElkFonlari"}, {94, "qDosyaPozP21"}, {95, "qReaktifEnerjiTuketim"},
          {96, "qDagitimBedeli"}, {97, "qBTVFF"}, {98, "qBTVFFToplam"}}},
        {screenOpen("FrmHakedisOzeti"), Owner::Screen, fixedKey("FrmHakedisOzeti"),
         {{22, "QHakedisOzeti"}, {39, "QSureUzatim1"}, {40, "QSozlesmeArtislari1"}}},
        {[](const ReportSlotInputs &in) {
             // An open timesheet is not enough; the report row must also name FrmPuantajCetveli as
             // its form.
             return in.timesheetForm && in.ilgiliForm == QLatin1String("FrmPuantajCetveli");
         },
         Owner::Timesheet, none,
         {{23, "QPuantaj"}, {24, "LQHakedisPozList"}, {26, "MPuantajBaslik"}, {27, "MPuantaj"}}},
        {[](const ReportSlotInputs &in) {
             // While frmPersonelOzlukDosyalari is open, slots 30 and 67 stay empty even for these
             // two sheets, since no other row fills them.
             return sheetOpen({1, 2})(in) &&
                    !ReportScreenOpen(QStringLiteral("frmPersonelOzlukDosyalari"));
         },
         Owner::Timesheet, none, {{30, "LQMesaiTur"}, {67, "qYesilPuantaj"}}},
        {sheetOpen({6, 7}), Owner::Timesheet, none, {{37, "QIcmal"}}},
        {sheetOpen({10}), Owner::Timesheet, none,
         {{25, "MPuantaj10Veri"}, {28, "MPuantaj10Baslik"}, {54, "QPuantaj10"}}},
        {sheetOpen({19}), Owner::Timesheet, none, {{84, "qPuantajAna"}, {85, "qPuantajDetay"}}},
        {sheetOpen({20}), Owner::Timesheet, none, {{89, "qPuantajDetay"}, {90, "qPuantajKesinti"}}},
        {sheetOpen({21}), Owner::DataModule, none, {{93, "qElkFonlari"}}},
        {sheetOpen({22}), Owner::Timesheet, none, {{93, "qAracFaaliyet"}}},
        {sheetOpen({12}), Owner::Timesheet, none, {{124, "memTatil"}}},
        {screenOpen("FrmDosyaYonRapor"), Owner::Screen, fixedKey("FrmDosyaYonRapor"),
         {{42, "QYonRapor"}, {43, "QYonRaporBaslik"}, {44, "QToplamHakedis"},
          {45, "QHakedisOzeti"}, {46, "MdetayRaporHizmet"}, {47, "QDetayliRapor"},
          {48, "MdetayRaporMal"}}},
        {screenOpen("FrmMesaiTurTanim"), Owner::Screen, fixedKey("FrmMesaiTurTanim"),
         {{34, "QMesaiTur"}}},
        {screenOpen("FrmEkUygulamalar"), Owner::Screen, fixedKey("FrmEkUygulamalar"),
         {{56, "QIsYeriTeslim"}, {57, "QSozlesmeArtislari"}, {58, "QSureUzatim"},
          {59, "QGecikmeCezasi"}, {11, "qCezaKesintisi"}, {41, "qKomKurulmasi"},
          {53, "qKabulTalep"}, {55, "qKabulTeklifi"}, {60, "qKabulTutanagi"}, {68, "qArtan"},
          {69, "qAzalan"}, {79, "qTeminat"}, {80, "qEkTeminat"}, {112, "qCezaKesintisiPers"}}},
        {screenOpen("frmPersonelOzlukDosyalari"), Owner::Screen,
         fixedKey("frmPersonelOzlukDosyalari"),
         {{69, "qYI"}, {70, "qKisiler"}, {76, "qYICetveli"}, {75, "qKesintilerIcmali"},
          {103, "qYIDilekce"}, {104, "QBirim"}}},
        {screenOpen("frmBordro"), Owner::Screen, fixedKey("frmBordro"),
         {{70, "qKisiler"}, {71, "qBordro"}, {77, "qYillikBordroKisiler"},
          {72, "qYillikMaasBordrosu"}, {73, "qKullanilanMesailer"}, {78, "qKidemTazminati"},
          {82, "qKidemKisiler"}, {83, "qDosyaPoz"}, {107, "qBordroTop"}, {110, "m4D"},
          {113, "qBordroOzet"}, {114, "qDosyaPozOzet"}, {115, "qBordroTopOzet"},
          {117, "qAgiRapor"}, {118, "qAgiRaporToplam"}, {125, "memIcra"}}},
        {screenOpen("frmFirmaKaydi"), Owner::Screen, fixedKey("frmFirmaKaydi"),
         {{70, "qFirma"}, {71, "qSozlesmeBilgileri"}, {72, "qPersonel"}}},
        {screenOpen("frmMakineAnalizi"), Owner::Screen, fixedKey("frmMakineAnalizi"),
         {{119, "memHesap1"}, {120, "memHesap2"}, {121, "memHesap3"}, {122, "memHesap4"},
          {123, "memHesap5"}}},
    };
    return rows;
}

// Gives null when the owner is absent or has no such object, and the caller stores that as an
// empty slot. Each case returns, so the last line serves just a value outside the enum.
QObject *componentOf(const SlotRow &row, const ReportSlotInputs &in, const char *name)
{
    const QString component = QLatin1String(name);
    switch (row.owner) {
    case Owner::DataModule:
        return ReportDataSetChild(in.dataModule, component);
    case Owner::Dialog:
        return ReportDataSetChild(in.reportDialog, component);
    case Owner::Screen:
        return ReportScreenComponent(row.screenKey(in), component);
    case Owner::Timesheet:
        return ReportDataSetChild(in.timesheetForm, component);
    }
    return nullptr;
}

// Reads through a reference without copying, so the dataset must outlive the source.
class DataSetSource : public MergeSource
{
public:
    explicit DataSetSource(const SqlDataSet &dataSet) : dataSet_(dataSet) {}
    // A closed dataset counts as having no rows.
    int rowCount() const override { return dataSet_.isActive() ? dataSet_.recordCount() : 0; }
    // A negative position becomes 0. That is also the answer when there are no rows, so 0 does not
    // prove that a row exists.
    int currentRow() const override { return qMax(0, dataSet_.currentRow()); }
    bool hasField(const QString &field) const override { return dataSet_.hasField(field); }
    QVariant value(int row, const QString &field) const override
    {
        return dataSet_.valueAt(row, dataSet_.fieldIndex(field));
    }

private:
    const SqlDataSet &dataSet_;
};

// Holds a reference too, with the same lifetime rule as DataSetSource.
class MemTableSource : public MergeSource
{
public:
    explicit MemTableSource(const MemTable &table) : table_(table) {}
    int rowCount() const override { return table_.rowCount(); }
    // No position is taken from the table: the current row is fixed at the first.
    int currentRow() const override { return 0; }
    bool hasField(const QString &field) const override
    {
        return table_.columns().contains(field, Qt::CaseInsensitive);
    }
    QVariant value(int row, const QString &field) const override
    {
        return table_.value(row, field);
    }
    QString masterField() const override { return table_.masterField(); }

private:
    const MemTable &table_;
};

} // namespace

// Announcing a key again replaces the whole entry, including its components. The pointers are
// copied into guarded ones and ownership stays with the caller.
void AnnounceReportScreen(const QString &screenKey, QWidget *screen,
                          const QHash<QString, QObject *> &components)
{
    AnnouncedScreen entry{screen, {}};
    for (auto it = components.begin(); it != components.end(); ++it)
        entry.components.insert(it.key(), it.value());
    announced().insert(screenKey, entry);
    // The entry's pointer may already be null when the signal arrives, hence the first test. If
    // another live screen has taken the key since, neither test holds and the newer entry stays.
    // The captured screen serves for comparing addresses and must not be dereferenced here.
    QObject::connect(screen, &QObject::destroyed, [screenKey, screen] {
        const auto it = announced().constFind(screenKey);
        if (it != announced().constEnd() && (!it->screen || it->screen == screen))
            announced().remove(screenKey);
    });
}

bool ReportScreenOpen(const QString &screenKey)
{
    return liveScreen(screenKey) != nullptr;
}

QObject *ReportScreenComponent(const QString &screenKey, const QString &component)
{
    QWidget *screen = liveScreen(screenKey);
    if (!screen)
        return nullptr;
    const auto it = announced().constFind(screenKey);
    // liveScreen may have fallen back to another widget than the announced one, so the component
    // list counts only when both are the same.
    if (it != announced().constEnd() && it->screen == screen) {
        const auto found = it->components.constFind(component);
        // A listed component ends the search even if it has been destroyed since: the result is
        // then null, not a child of the same name.
        if (found != it->components.constEnd())
            return found->data();
    }
    return ReportDataSetChild(screen, component);
}

// Empties the slots; the datasets themselves and ReportDataSetList are left alone.
void ClearReportDataSets()
{
    for (QPointer<QObject> &slot : slotTable())
        slot.clear();
}

// Clearing first keeps a slot from showing the dataset of an earlier print when no row fills it
// now. The walk does not stop at the first row that applies, which is what lets later rows
// overwrite.
void FillReportDataSets(const ReportSlotInputs &inputs)
{
    ClearReportDataSets();
    for (const SlotRow &row : slotRows()) {
        if (!row.applies(inputs))
            continue;
        for (const auto &[slot, name] : row.entries)
            slotTable()[slot] = componentOf(row, inputs, name);
    }
    // Slot 106 comes from a row that applies to any input, so its dataset is closed and reopened
    // on each fill. The cast gives null for an empty slot or a MemTable, and the step is then
    // skipped.
    if (auto *firms = qobject_cast<SqlDataSet *>(ReportDataSet(106))) {
        firms->close();
        firms->open();
    }
}

// The range is checked before indexing, since a number above the count would read past the array.
QObject *ReportDataSet(int slot)
{
    return slot >= 1 && slot <= ReportDataSetCount ? slotTable()[slot].data() : nullptr;
}

// Order and repeats are kept: "1, 3 ,1" gives 1, 3, 1. A blank list is accepted, but a blank
// between commas is not: in "1,,3" the middle token is empty, toInt fails and the call throws.
QList<int> ParseDataSetList(const QString &list)
{
    QList<int> entries;
    if (list.trimmed().isEmpty())
        return entries;
    for (const QString &part : list.split(u',')) {
        const QString token = part.trimmed();
        bool ok = false;
        const int slot = token.toInt(&ok);
        if (!ok || slot < 1 || slot > ReportDataSetCount)
            throw AppError(
                QStringLiteral("Raporun veri listesinde geçersiz veri kümesi numarası: \"%1\" "
                               "(1 ile %2 arasında olmalı).")
                    .arg(token)
                    .arg(ReportDataSetCount));
        entries.append(slot);
    }
    return entries;
}

void SelectReportDataSets(const QString &list, const ReportSlotInputs &inputs)
{
    // Parsing comes first because it can throw; a bad list then leaves both the slots and
    // ReportDataSetList as they were.
    const QList<int> entries = ParseDataSetList(list);
    FillReportDataSets(inputs);
    ReportDataSetList.clear();
    for (int slot : entries)
        ReportDataSetList.append(ReportDataSet(slot));
}

// Searches children at any depth. SqlDataSet is tried first, so it wins over a MemTable of the
// same name.
QObject *ReportDataSetChild(QObject *owner, const QString &name)
{
    if (!owner)
        return nullptr;
    if (auto *dataSet = owner->findChild<SqlDataSet *>(name))
        return dataSet;
    return owner->findChild<MemTable *>(name);
}

// The returned source refers to the dataset and must not outlive it. A null argument, such as an
// empty slot, fails both casts and gives null.
std::unique_ptr<MergeSource> MergeSourceFor(QObject *dataSet)
{
    if (auto *query = qobject_cast<SqlDataSet *>(dataSet))
        return std::make_unique<DataSetSource>(*query);
    if (auto *table = qobject_cast<MemTable *>(dataSet))
        return std::make_unique<MemTableSource>(*table);
    return nullptr;
}
