/*
 * Edits the collective agreement of a contract file: its union, its validity dates and one grid of
 * values per benefit type. agreement_ owns the values, benefits_ says which types are granted, and
 * the grid models point straight into the datasets of agreement_. A change of dates runs through
 * refreshValues, which has the datasets brought up to date and binds the models again.
 * refreshAgreementPage then shows the tabs and groups whose types are ticked. Saving goes through
 * prepareSave for the checks and pageWrite for the deferred write.
 */
#include "TsTopluIsSozlesmesiPage.h"

#include "BenefitGridModel.h"
#include "ContractFileLookups.h"
#include "DateEdit.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "EditorDelegates.h"
#include "FormRows.h"
#include "GridColumns.h"
#include "Session.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Both hooks stay null until they are registered. pickUnion then does nothing, and openMonthlyFees
// stops after preparing its row.
UnionPicker unionPicker = nullptr;
AgreementMonthlyFees monthlyFees = nullptr;

using Kind = BenefitColumn::Kind;

// Reads the id and text pairs for a lookup column. columnsFor calls this for types 5 and 16 while
// the page is being constructed, so the database must be reachable by then.
QMap<int, QString> constants(int veriTipi)
{
    QMap<int, QString> texts;
    QSqlQuery query =
        runSql(QStringLiteral("SELECT KEYID, ACIKLAMA FROM DS_SABITLER WHERE VERITIPI = :tip "
                              "ORDER BY KEYID"),
               {{QStringLiteral(":tip"), veriTipi}});
    while (query.next())
        texts.insert(query.value(0).toInt(), query.value(1).toString());
    return texts;
}

// Field names are plain Latin-1, while captions hold Turkish letters and are decoded as UTF-8. The
// lookup map is left empty for the caller to fill where the kind is Lookup.
BenefitColumn col(const char *field, const char *caption, Kind kind = Kind::Amount,
                  bool readOnly = false)
{
    return {QLatin1String(field), QString::fromUtf8(caption), kind, readOnly, {}};
}

// The order matters to columnsFor: type 28 takes the payment method from index 1, and type 16
// inserts its own column at that place.
QList<BenefitColumn> paymentColumns()
{
    return {col("YIL", "Yıl", Kind::Integer, true),
            {QStringLiteral("TUTARGUN"),
             QStringLiteral("Ödeme Yöntemi"),
             Kind::Lookup,
             false,
             {{1, QStringLiteral("Tutar")}, {2, QStringLiteral("Gün/Yevmiye")}}},
            col("TUTAR", "Miktar")};
}

// The base rate is read-only unless defaultEditable is set; the extra rate beside it can be edited
// in either case.
QList<BenefitColumn> rateColumns(const char *startCaption, const char *rateCaption,
                                 bool defaultEditable)
{
    return {col("DONEM", "Dönem", Kind::Integer),
            col("BAS_TARIH", startCaption, Kind::Date),
            col("BIT_TARIH", "Bitiş Tarihi", Kind::Date),
            col("DEFAULT_ORAN", "Temel Oran %", Kind::Amount, !defaultEditable),
            col("ORAN", rateCaption),
            col("cTOPLAM_ORAN", "Toplam Oran %", Kind::Total)};
}

// Maps a benefit type to the columns of its grid. Types without a case of their own, such as 4 or
// 21, get the plain year and month columns. The kind of contract makes a difference for types 10
// and 24 alone, which is why setTeminTuru replaces just those two sets.
QList<BenefitColumn> columnsFor(int type, int teminTuru)
{
    QList<BenefitColumn> months = YearMonthColumns();
    switch (type) {
    case 1:
        return {col("COCUK_SAYISI", "Çocuk Sayısı", Kind::Integer),
                col("COCUK_TUTARI", "Normal 6 Yaş Üstü"),
                col("COCUK_TUTARI_2", "Normal 6 Yaş Altı"),
                col("COCUK_TUTARI_3", "Engelli 6 Yaş Üstü"),
                col("COCUK_TUTARI_4", "Engelli 6 Yaş Altı")};
    case 2:
        return {col("YEMEK_YARDIMI", "Yemek Yardımı (Gün)")};
    case 3:
        return {col("YOL_YARDIMI", "Yol Yardımı (Gün)")};
    case 5: {
        BenefitColumn level = col("OGRENIM_TIP", "Öğrenim Durumu", Kind::Lookup, true);
        level.lookup = constants(1);
        months.insert(1, level);
        return months;
    }
    case 10:
        // Kind 3 gets a month grid with a read-only description; other kinds get one row per year
        // with two holiday amounts. bindGrids makes the same distinction and has to change
        // together with this one.
        if (teminTuru == 3) {
            months.insert(1, col("ACIKLAMA", "Açıklama", Kind::Text, true));
            return months;
        }
        return {col("YIL", "Yıl", Kind::Integer, true), col("RAMAZAN", "Ramazan Bayramı"),
                col("KURBAN", "Kurban Bayramı")};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return paymentColumns();
    case 16: {
        QList<BenefitColumn> columns = paymentColumns();
        BenefitColumn kind = col("OLUM_TIP", "Ölüm Durumu", Kind::Lookup, true);
        kind.lookup = constants(3);
        columns.insert(1, kind);
        return columns;
    }
    case 17:
        return {col("DONEM", "Dönem", Kind::Integer),
                col("BAS_TARIH", "Başlangıç Tarihi", Kind::Date),
                col("BIT_TARIH", "Bitiş Tarihi", Kind::Date),
                {QStringLiteral("UCRET_ZAM_YONTEM"),
                 QStringLiteral("Yöntem"),
                 Kind::Lookup,
                 false,
                 {{0, QStringLiteral("Seyyanen")},
                  {1, QStringLiteral("Oran/ Tarih Girişi")},
                  {2, QStringLiteral("Oran/ Hakediş Tarihi")}}},
                col("UCRET_ORAN", "Oran/Tutar", Kind::Text),
                col("ZAMMA_ESAS_UCRET_TARIHI", "Zamma Esas Ücret Tarihi", Kind::Date)};
    case 18:
        return rateColumns("Başlama Tarihi", "Ek Oran %", false);
    case 19:
        return rateColumns("Başlama Tarihi", "Ek Oran %", true);
    case 24:
        // The base rate can be edited here for kind 3 only, whereas type 18 keeps it fixed and
        // type 19 leaves it open.
        return rateColumns("Başlama Tarihi", "Ek Oran %", teminTuru == 3);
    case 20:
        return {col("BAS_TARIH", "Başlama Tarihi", Kind::Date),
                col("BIT_TARIH", "Bitiş Tarihi", Kind::Date), col("ORAN", "Oran %")};
    case 27:
        return {col("DONEM", "Dönem", Kind::Integer),
                col("BAS_TARIH", "Başlama Tarihi", Kind::Date),
                col("BIT_TARIH", "Bitiş Tarihi", Kind::Date), col("ORAN", "Zam Oranı %")};
    case 22:
        return {col("YILLIK_IZIN_1", "1 - 5 Yıl", Kind::Integer),
                col("YILLIK_IZIN_2", "6 - 10 Yıl", Kind::Integer),
                col("YILLIK_IZIN_3", "11 - 15 Yıl", Kind::Integer),
                col("YILLIK_IZIN_4", "16 - 20 Yıl", Kind::Integer),
                col("YILLIK_IZIN_5", "20 Yıl Üstü", Kind::Integer)};
    case 23:
        return {col("IS_AKDI_FESHI", "İş Akdinin Fesh Edilmesi", Kind::Integer),
                col("IS_KAZAS_NEDENI_OLUM", "İş Kazası Nedeniyle Ölüm", Kind::Integer)};
    case 25:
        return {col("M1", "1. Hastalık Yardımı"),
                col("M2", "2.Eşinin Doğum Yapması Halinde"),
                col("M3", "3. Evlenmesi Halinde"),
                col("M4", "4. Eş ve Çocuğun Ölümünde"),
                col("M5", "5. Ana, Baba veya Kardeşin Ölümünde"),
                col("M6", "6. Kayınpeder ve Kayınvalidesinin Ölümünde"),
                col("M7", "7. Tabii Afetten Zarar Görmesi Halinde")};
    case 28:
        months.insert(1, paymentColumns()[1]);
        return months;
    default:
        return months;
    }
}

// Gives the month field names M1 to M12, used to tell the models which cells follow the rules for
// empty months.
QStringList monthFields()
{
    QStringList fields;
    for (int m = 1; m <= 12; ++m)
        fields << QStringLiteral("M%1").arg(m);
    return fields;
}

// Editing one cell of a multi-cell selection fills the whole selection.
// Benefit cells are typed in the shared editors: dates in the date editor,
// amounts in the amount editor. Where the grid copies an edit, the value
// also goes to every other selected cell.
class BenefitCellDelegate : public QStyledItemDelegate
{
public:
    // The inner delegates are members of this object and do the work for one kind of column each.
    // The view is kept so that setModelData can ask for its selection.
    BenefitCellDelegate(QTableView *view, bool copyToSelection)
        : QStyledItemDelegate(view), view_(view), copyToSelection_(copyToSelection),
          plain_(this), dates_(this), amounts_(0, this)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        return forCell(index).createEditor(parent, option, index);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        forCell(index).setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        // The edited cell is written first, because copyToCells is handed its index along with the
        // selection. With one cell selected there is nothing to copy to.
        forCell(index).setModelData(editor, model, index);
        const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
        if (copyToSelection_ && selected.size() > 1)
            static_cast<BenefitGridModel *>(model)->copyToCells(index, selected);
    }

private:
    const QStyledItemDelegate &forCell(const QModelIndex &index) const
    {
        // The cast needs the view to sit directly on a BenefitGridModel; a proxy model in between
        // would break it. Lookup, integer, text and total columns fall through to the plain
        // delegate.
        const auto *model = static_cast<const BenefitGridModel *>(index.model());
        switch (model->columns().value(index.column()).kind) {
        case Kind::Date: return dates_;
        case Kind::Amount: return amounts_;
        default: return plain_;
        }
    }

    QTableView *view_;
    bool copyToSelection_;
    QStyledItemDelegate plain_;
    DateItemDelegate dates_;
    AmountItemDelegate amounts_;
};

// The wage-increase grid takes digits and the decimal comma only.
class DigitsDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The pattern lets through "12,5", ",5" and an empty text, but not "12.5" or a minus sign.
        // Editors that are not line edits stay as created, and the validator is deleted with its
        // editor.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), line));
        return editor;
    }
};

// True for 4 to 16, 21, 26 and 28. The period grids such as 17 to 20 are left out, so an edited
// date or rate there stays in its own cell.
bool CopiesSelection(int type)
{
    return (type >= 4 && type <= 16) || type == 21 || type == 26 || type == 28;
}

// One tab with a single grid. note is a hint shown above the grid and may be null, in which case
// no label is made.
struct TabDef
{
    int type;
    const char *caption;
    const char *note;
};
// The tabs appear in this order. Together with OtherInfoTypes the table covers types 1 to 28, each
// once, so every one of them gets its own entry in grids_ and views_.
const TabDef Tabs[] = {
    {4, "Yakacak Yardımı", nullptr},
    {5, "Öğrenim Yardımı", nullptr},
    {6, "Silah Yardımı", nullptr},
    {7, "Direksiyon Yardımı", nullptr},
    {8, "Yıpranma Primi", nullptr},
    {9, "Sorumluluk Zammı", nullptr},
    {10, "Bayram İkramiyesi", nullptr},
    {11, "Evlenme Yardımı", nullptr},
    {12, "Doğal Afet Yardımı", nullptr},
    {13, "Sünnet Yardımı", nullptr},
    {14, "Doğum Yardımı", nullptr},
    {15, "Askerlik Yardımı", nullptr},
    {16, "Ölüm Yardımı", nullptr},
    {17, "Ücret Zammı", nullptr},
    {18, "Fazla Çalışma Zam Oranı", nullptr},
    {19, "Resmi Tatil Çalışması Zam Oranı", nullptr},
    {20, "Gece Çalışma Zammı", nullptr},
    {21, "İkramiye", "İkramiye miktarlarını ayların karşısındaki alana gün olarak giriniz."},
    {24, "Hafta Tatili Çalışma Zammı", nullptr},
    {25, "Ücretli Sosyal İzinler", nullptr},
    {26, "Tediye", "Tediye miktarlarını ayların karşısındaki alana gün olarak giriniz."},
    {27, "Tatil Çalışma Zammı",
     "Tatil gününde yapılan çalışmalar için sendikal hak olarak ayrı bir ücret ödemesi öngörülen "
     "\r\ndurumlar için kullanılır."},
    {28, "Aile Yardımı", nullptr},
};
// These types share the first tab. Their order must match groupCaptions in buildTabs, whose loop
// also counts to five.
const int OtherInfoTypes[] = {1, 2, 3, 22, 23};

} // namespace

void SetAgreementUnionPicker(UnionPicker picker)
{
    unionPicker = picker;
}
void SetAgreementMonthlyFees(AgreementMonthlyFees opener)
{
    monthlyFees = opener;
}

TsTopluIsSozlesmesiPage::TsTopluIsSozlesmesiPage(SocialBenefits &benefits, QWidget *parent)
    : QWidget(parent), benefits_(benefits)
{
    setObjectName(QStringLiteral("TSTopluIsSozlesmesi"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Toplu İş Sözleşmesi"), this));
    auto *head = new QGridLayout;
    edSendika = new QLineEdit(this);
    edSendika->setObjectName(QStringLiteral("edSendika"));
    // The union is stored as an id, so the name cannot be typed; the icon in the field opens the
    // picker.
    edSendika->setReadOnly(true);
    QAction *pick = edSendika->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                         QLineEdit::TrailingPosition);
    pick->setObjectName(QStringLiteral("edSendikaPick"));
    connect(pick, &QAction::triggered, this, &TsTopluIsSozlesmesiPage::pickUnion);
    // dateChanged also fires when the program sets a date, which is why showDates raises loading_
    // around its calls.
    auto dateEdit = [this](const char *name) {
        auto *edit = new DateEdit(this);
        edit->setObjectName(QLatin1String(name));
        connect(edit, &DateEdit::dateChanged, this, &TsTopluIsSozlesmesiPage::datesEdited);
        return edit;
    };
    edSendikaBasTarih = dateEdit("edSendikaBasTarih");
    edSendikaBitTarih = dateEdit("edSendikaBitTarih");
    AddFormRow(head, 0, QStringLiteral("Sendika"), edSendika, 4);
    AddFormRow(head, 1, QStringLiteral("Yürürlük Tarihi"), edSendikaBasTarih);
    head->addWidget(new QLabel(QStringLiteral("-"), this), 1, 2);
    head->addWidget(edSendikaBitTarih, 1, 3);
    head->setColumnStretch(4, 1);
    layout->addLayout(head);
    pcTIS = new QTabWidget(this);
    pcTIS->setObjectName(QStringLiteral("pcTIS"));
    layout->addWidget(pcTIS);
    buildTabs();
}

// Builds the grid of one benefit type and registers its model and view under the type number,
// where the other methods look them up. The model has no data until bindGrids gives it a dataset.
QTableView *TsTopluIsSozlesmesiPage::addGrid(QWidget *parent, int yardimTip,
                                             const QList<BenefitColumn> &columns)
{
    auto *model = new BenefitGridModel(columns, this);
    auto *view = new QTableView(parent);
    view->setObjectName(QStringLiteral("grdTIS%1").arg(yardimTip));
    view->setModel(model);
    grids_[yardimTip] = model;
    views_[yardimTip] = view;
    view->setItemDelegate(new BenefitCellDelegate(view, CopiesSelection(yardimTip)));
    // The wage-increase grid swaps the shared delegate for the digits one, so it has neither the
    // shared date and amount editors nor the copying to a selection.
    if (yardimTip == 17)
        view->setItemDelegate(new DigitsDelegate(view));
    // The check fetches the rows when it runs, not when the grid is built. It passes the complete
    // set with the row number, so a date can be compared with the other periods.
    if (IsPeriodType(yardimTip))
        model->setDateCheck(
            [this, yardimTip](std::size_t row, const QDate &date) {
                return agreement_.checkPeriodDate(agreement_.values(yardimTip), row, date);
            },
            [](const QString &message) { DlgWarning(message); });
    // The rule gets the row and the name of the changed field, so one edit can be judged against
    // the rest of its row; its message is shown as a warning.
    model->setRowRule(
        [yardimTip](BenefitRow &row, const QString &field) {
            return ApplyBenefitRowRule(yardimTip, row, field);
        },
        [](const QString &message) { DlgWarning(message); });
    FitGridColumns(view);
    return view;
}

// Runs once, from the constructor, before a file is loaded. Types 10 and 24 therefore start with
// provisional columns, which setTeminTuru replaces when load() brings the real kind of contract.
void TsTopluIsSozlesmesiPage::buildTabs()
{
    tsDigerBilgiler = new QWidget(pcTIS);
    tsDigerBilgiler->setObjectName(QStringLiteral("tsDigerBilgiler"));
    // Two groups a row: five grids stacked would make the whole record as
    // tall as this one tab.
    auto *other = new QGridLayout(tsDigerBilgiler);
    const char *groupCaptions[] = {"Çocuk Yardımı", "Yemek Yardımı", "Yol Yardımı",
                                   "Yıllık İzin Hesabına Ek Süreler",
                                   "Kıdem Tazminatı Hesabına Ek Süreler"};
    for (int i = 0; i < 5; ++i) {
        const int type = OtherInfoTypes[i];
        auto *group = new QGroupBox(QString::fromUtf8(groupCaptions[i]), tsDigerBilgiler);
        group->setObjectName(QStringLiteral("gbTIS%1").arg(type));
        auto *row = new QHBoxLayout(group);
        row->addWidget(addGrid(group, type, columnsFor(type, teminTuru_)));
        if (type == 2 || type == 3) {
            auto *plus = new QPushButton(QStringLiteral("+"), group);
            plus->setObjectName(type == 2 ? QStringLiteral("btnTISYemek")
                                          : QStringLiteral("btnTISYol"));
            plus->setAutoDefault(false);
            // type is captured by value because the click comes long after the loop has ended.
            connect(plus, &QPushButton::clicked, this, [this, type] { openMonthlyFees(type); });
            row->addWidget(plus);
        }
        groups_[type] = group;
        // Dividing and taking the remainder by 2 fills the layout row by row: index 3, type 22,
        // lands in row 1 column 1, and index 4, type 23, in row 2 column 0.
        other->addWidget(group, i / 2, i % 2);
    }
    pcTIS->addTab(tsDigerBilgiler, QStringLiteral("Diğer Bilgiler"));

    for (const TabDef &def : Tabs) {
        auto *tab = new QWidget(pcTIS);
        tab->setObjectName(QStringLiteral("tsTIS%1").arg(def.type));
        auto *tabLayout = new QVBoxLayout(tab);
        if (def.type == 17) {
            auto *box = new QWidget(tab);
            auto *row = new QHBoxLayout(box);
            rbUcretZammi = new QRadioButton(QStringLiteral("Evet"), box);
            rbUcretZammi->setObjectName(QStringLiteral("rbUcretZammi"));
            auto *no = new QRadioButton(QStringLiteral("Hayır"), box);
            no->setObjectName(QStringLiteral("rbUcretZammi_HAYIR"));
            no->setChecked(true);
            row->addWidget(new QLabel(
                QStringLiteral("Ücret zammı her kalem için ayrı ayrı belirlenecek."), box));
            row->addWidget(rbUcretZammi);
            row->addWidget(no);
            tabLayout->addWidget(box);
            // The two radio buttons exclude each other, so listening to one of them covers both
            // answers. "Evet" sets the increase per pay item and therefore disables the common
            // grid. The view is registered further down, before the user can toggle anything.
            connect(rbUcretZammi, &QRadioButton::toggled, this, [this](bool on) {
                agreement_.kalemBazliUcretZammi = on;
                views_[17]->setEnabled(!on);
            });
        }
        if (def.note)
            tabLayout->addWidget(new QLabel(QString::fromUtf8(def.note), tab));
        tabLayout->addWidget(addGrid(tab, def.type, columnsFor(def.type, teminTuru_)));
        tabs_[def.type] = tab;
        pcTIS->addTab(tab, QString::fromUtf8(def.caption));
    }

    tsEklenen = new QWidget(pcTIS);
    tsEklenen->setObjectName(QStringLiteral("tsEklenen"));
    auto *added = new QVBoxLayout(tsEklenen);
    cbTIS = new QComboBox(tsEklenen);
    cbTIS->setObjectName(QStringLiteral("cbTIS"));
    added->addWidget(new QLabel(QStringLiteral("Sendikal Yardımlar"), tsEklenen));
    added->addWidget(cbTIS);
    // Added benefits share two grids instead of having a tab each: one for payments per event, one
    // for amounts per month. addedChosen shows the one that fits the chosen benefit.
    addedEvents_ = new BenefitGridModel(paymentColumns(), this);
    addedMonths_ = new BenefitGridModel(YearMonthColumns(), this);
    addedMonths_->setLockNullCells(monthFields());
    grdTISOlay = new QTableView(tsEklenen);
    grdTISOlay->setObjectName(QStringLiteral("grdTISOlay"));
    grdTISOlay->setModel(addedEvents_);
    grdTISOlay->setItemDelegate(new BenefitCellDelegate(grdTISOlay, true));
    grdTISAylik = new QTableView(tsEklenen);
    grdTISAylik->setObjectName(QStringLiteral("grdTISAylik"));
    grdTISAylik->setModel(addedMonths_);
    grdTISAylik->setItemDelegate(new BenefitCellDelegate(grdTISAylik, true));
    FitGridColumns(grdTISOlay);
    FitGridColumns(grdTISAylik);
    added->addWidget(grdTISOlay);
    added->addWidget(grdTISAylik);
    pcTIS->addTab(tsEklenen, QStringLiteral("Eklenen Sendikal Yardımlar"));
    connect(cbTIS, &QComboBox::currentIndexChanged, this, &TsTopluIsSozlesmesiPage::addedChosen);
}

BenefitGridModel *TsTopluIsSozlesmesiPage::grid(int yardimTip) const
{
    // find() is used because operator[] would insert an empty entry for an unknown type; such a
    // type gives nullptr here.
    const auto found = grids_.find(yardimTip);
    return found == grids_.end() ? nullptr : found->second;
}

void TsTopluIsSozlesmesiPage::load(int dosyaId, int teminTuru, bool agreementOn)
{
    // The models hold pointers into agreement_, so they are detached before load() replaces its
    // data. Without the agreement they stay empty until a later call binds them again.
    for (const auto &[type, model] : grids_)
        model->setDataset(nullptr);
    addedEvents_->setDataset(nullptr);
    addedMonths_->setDataset(nullptr);
    agreement_.load(dosyaId, teminTuru);
    setTeminTuru(teminTuru);
    showDates();
    if (agreementOn)
        refreshValues();
}

// Passes the kind on to agreement_ and replaces the columns of the two grids that depend on it.
// The grids must exist already, so this cannot run before buildTabs.
void TsTopluIsSozlesmesiPage::setTeminTuru(int teminTuru)
{
    teminTuru_ = teminTuru;
    agreement_.setTeminTuru(teminTuru);
    grids_[10]->setColumns(columnsFor(10, teminTuru));
    grids_[24]->setColumns(columnsFor(24, teminTuru));
}

void TsTopluIsSozlesmesiPage::showDates()
{
    // Without this flag, setting the start date would run datesEdited at once, which would read
    // the old end date from its editor and overwrite agreement_.end before it had been shown.
    loading_ = true;
    edSendika->setText(agreement_.unionName());
    edSendikaBasTarih->setDate(agreement_.start);
    edSendikaBitTarih->setDate(agreement_.end);
    (agreement_.kalemBazliUcretZammi
         ? rbUcretZammi
         : findChild<QRadioButton *>(QStringLiteral("rbUcretZammi_HAYIR")))
        ->setChecked(true);
    loading_ = false;
}

void TsTopluIsSozlesmesiPage::switchAgreement(bool on, const QDate &handover, const QDate &end)
{
    // Switching off clears the union and the dates but leaves the benefit ticks and the grid
    // values alone.
    if (!on) {
        agreement_.sendikaId = 0;
        agreement_.start = agreement_.end = QDate();
        showDates();
        return;
    }
    // The benefits are switched on first because refreshValues works out the datasets from them
    // and from the new dates.
    benefits_.switchOn();
    agreement_.start = handover;
    agreement_.end = end;
    showDates();
    refreshValues();
}

void TsTopluIsSozlesmesiPage::followFileDates(const QDate &handover, const QDate &end)
{
    // Equal dates end here, which spares a refresh of the datasets and a rebinding of the grids.
    if (agreement_.start == handover && agreement_.end == end)
        return;
    agreement_.start = handover;
    agreement_.end = end;
    showDates();
    refreshValues();
}

void TsTopluIsSozlesmesiPage::datesEdited()
{
    if (loading_)
        return;
    // Both dates are taken over whichever one was edited, and the values are refreshed for the new
    // period straight away.
    agreement_.start = edSendikaBasTarih->date();
    agreement_.end = edSendikaBitTarih->date();
    refreshValues();
}

void TsTopluIsSozlesmesiPage::refreshValues()
{
    // Binding has to follow the refresh, because the models work on the datasets in place and must
    // pick up the refreshed rows.
    agreement_.refresh(benefits_);
    bindGrids();
}

void TsTopluIsSozlesmesiPage::bindGrids()
{
    const QStringList months = monthFields();
    for (const auto &[type, model] : grids_) {
        // Type 10 counts as a month grid for kind 3 only; otherwise its lockable cells are the two
        // holiday amounts. Types outside both groups get an empty list and so no locked cells.
        const bool monthGrid = type == 4 || type == 5 || (type >= 6 && type <= 9) || type == 21 ||
                               type == 26 || type == 28 || (type == 10 && teminTuru_ == 3);
        model->setLockNullCells(
            monthGrid    ? months
            : type == 10 ? QStringList{QStringLiteral("RAMAZAN"), QStringLiteral("KURBAN")}
                         : QStringList());
        // Types 6 to 9 store an emptied month as 0 too, as their dataset's
        // own post rule does.
        const bool emptyIsZero = monthGrid || type == 10;
        model->setEmptyIsZero(emptyIsZero ? months : QStringList());
        model->setDataset(&agreement_.values(type));
    }
    // The grids of the added benefits are not in grids_, so they are bound separately here.
    addedChosen();
}

// Brings the page in line with the ticks in benefits_. The first tab stays visible as long as one
// of its five groups is ticked, and the tab of added benefits as long as one of them is granted.
void TsTopluIsSozlesmesiPage::refreshAgreementPage()
{
    bool otherInfo = false;
    for (int type : OtherInfoTypes) {
        const bool ticked = benefits_.typeTicked(type);
        groups_[type]->setVisible(ticked);
        otherInfo = otherInfo || ticked;
    }
    pcTIS->setTabVisible(pcTIS->indexOf(tsDigerBilgiler), otherInfo);
    for (const auto &[type, tab] : tabs_)
        pcTIS->setTabVisible(pcTIS->indexOf(tab), benefits_.typeTicked(type));
    // Clearing and filling the box would otherwise call addedChosen for half-built lists.
    // bindGrids calls it once at the end, when the first benefit has been selected.
    cbTIS->blockSignals(true);
    cbTIS->clear();
    for (const AddedBenefit &benefit : benefits_.added())
        if (benefit.granted)
            cbTIS->addItem(benefit.name, benefit.tisTanimId);
    cbTIS->setCurrentIndex(cbTIS->count() > 0 ? 0 : -1);
    cbTIS->blockSignals(false);
    pcTIS->setTabVisible(pcTIS->indexOf(tsEklenen), cbTIS->count() > 0);
    // If the current tab has just been hidden, the first visible one takes its place; with none
    // visible the index is left alone.
    if (!pcTIS->isTabVisible(pcTIS->currentIndex()))
        for (int i = 0; i < pcTIS->count(); ++i)
            if (pcTIS->isTabVisible(i)) {
                pcTIS->setCurrentIndex(i);
                break;
            }
    // The tabs may have been hidden and shown again, so the grid is set once more to follow the
    // "Evet" answer.
    views_[17]->setEnabled(!rbUcretZammi->isChecked());
    bindGrids();
}

void TsTopluIsSozlesmesiPage::addedChosen()
{
    // Both grids are detached and hidden first, so an empty box leaves neither on screen. Its
    // missing data then reads as id 0, which finds nothing as long as real ids are positive.
    addedEvents_->setDataset(nullptr);
    addedMonths_->setDataset(nullptr);
    grdTISOlay->hide();
    grdTISAylik->hide();
    const int tisTanimId = cbTIS->currentData().toInt();
    for (const AddedBenefit &benefit : benefits_.added()) {
        if (benefit.tisTanimId != tisTanimId)
            continue;
        // A tisDonem of 5 selects the event grid; other values use the monthly one.
        const bool events = benefit.tisDonem == 5;
        (events ? addedEvents_ : addedMonths_)->setDataset(&agreement_.addedValues(benefit));
        (events ? grdTISOlay : grdTISAylik)->show();
    }
}

void TsTopluIsSozlesmesiPage::pickUnion()
{
    if (!unionPicker)
        return;
    const int picked = unionPicker();
    // Zero or less means that no union was chosen, and the earlier choice stands. Otherwise the id
    // is stored first, since unionName() reads the name for the stored id.
    if (picked <= 0)
        return;
    agreement_.sendikaId = picked;
    edSendika->setText(agreement_.unionName());
}

void TsTopluIsSozlesmesiPage::openMonthlyFees(int yardimTip)
{
    // Works on the first row of the meal or transport grid; with no rows there is no fee to pass
    // on and the click has no effect.
    BenefitDataset &data = agreement_.values(yardimTip);
    if (data.rows.empty())
        return;
    const QString column =
        yardimTip == 2 ? QStringLiteral("YEMEK_YARDIMI") : QStringLiteral("YOL_YARDIMI");
    BenefitRow &row = data.rows.front();
    // An empty amount is stored as 0 directly in the dataset, past the model, so the dataset is
    // set again below to make the grid show it.
    if (row.isEmpty(column))
        row.values.insert(column, QStringLiteral("0"));
    grids_[yardimTip]->setDataset(&data);
    if (!monthlyFees)
        return;
    // A file that has no id yet is addressed by the pending id of the current user. Type 2 is
    // passed as 1 and type 3 as 2, and an amount that cannot be read as a number becomes the
    // default Decimal.
    monthlyFees(agreement_.dosyaId() > 0 ? agreement_.dosyaId() : PendingFileId(gUserID), -1, 2,
                yardimTip == 2 ? 1 : 2,
                agreement_.start, agreement_.end,
                Decimal::fromVariant(row.value(column)).value_or(Decimal()));
}

bool TsTopluIsSozlesmesiPage::unionChosen() const { return agreement_.sendikaId > 0; }

// Reports the first thing that is wrong, in the order union, start date, end date. The editor is
// given by its object name, so the names here must match those set in the constructor.
std::optional<AgreementCheckFailure> TsTopluIsSozlesmesiPage::check(bool agreementOn) const
{
    if (!agreementOn)
        return std::nullopt;
    if (teminTuru_ == 3 && agreement_.sendikaId <= 0)
        return AgreementCheckFailure{QStringLiteral("Sendika Seçmelisiniz..!"),
                                     QStringLiteral("edSendika")};
    if (!agreement_.start.isValid())
        return AgreementCheckFailure{QStringLiteral("Yürürlük Başlangıç Tarihini Girmelisiniz..!"),
                                     QStringLiteral("edSendikaBasTarih")};
    if (!agreement_.end.isValid())
        return AgreementCheckFailure{QStringLiteral("Yürürlük Bitiş Tarihini Girmelisiniz..!"),
                                     QStringLiteral("edSendikaBitTarih")};
    return std::nullopt;
}

void TsTopluIsSozlesmesiPage::prepareSave(const ContractFileValues &values, bool isNew,
                                          CheckResult &result)
{
    // For a new file the agreement takes over the file's handover and end dates before the check.
    // A missing file date therefore shows up here as a missing agreement date.
    const bool agreementOn = values.tisVar && values.teminTuru == 3;
    if (isNew && agreementOn)
        followFileDates(values.teslimTarihi, values.isBitisTarihi);
    const std::optional<AgreementCheckFailure> failure = check(agreementOn);
    if (!failure)
        return;
    // One failure is reported for the whole record, and this page is number 6. A failure already
    // found on page 2 is kept, unless it belongs to the one editor named here, while one on page 7
    // gives way to this page's.
    const bool laterCheck =
        result.failure && (result.failure->page == 7 ||
                           result.failure->editor == QLatin1String("edYukleniciKarOrani4D"));
    if (!result.failure || laterCheck)
        result.failure = CheckFailure{failure->message, 6, failure->editor};
}

// Returns the write as a function, so the caller can run it later with the file id. The benefits
// and the agreement are read at that moment, not when the function is made, so the page must still
// exist then.
std::function<void(int)> TsTopluIsSozlesmesiPage::pageWrite(bool isNew, bool agreementOn,
                                                            int hakedisId) const
{
    return [this, isNew, agreementOn, hakedisId](int dosyaId) {
        SaveAgreementData(dosyaId, isNew, agreementOn, benefits_, agreement_);
        RunPersonelTisTanim(dosyaId, hakedisId);
    };
}
