/*
 * Edits a contract file's yearly and monthly allowances in two linked grids that write straight to
 * the database. Typing into a cell makes the grid's model signal dataChanged, which leads to
 * postEdited: it stores the row, has RecomputeTranches derive the totals, and lets reload reopen
 * both lists at the same rows. Moving in the year list runs yearMoved, which reopens the months of
 * that year. Both handlers check reloading_ and do nothing while the tab itself reopens the years
 * or fills a new row. open has to come first, since it sets the dosyaId_ that the queries, appends
 * and recomputation use.
 */
#include "AllowanceTranchesTab.h"

#include "AllowanceTranches.h"
#include "AppExceptionHandler.h"
#include "DateHelpers.h"
#include "DbHelpers.h"
#include "DialogEditors.h"
#include "Dialogs.h"
#include "DmDosyaQuery.h"
#include "GridFields.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kAmount = QStringLiteral(",0.00;-,0.00");

// The month of a row picked by its name; the row stores its number.
class MonthNameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A name, shown as text is, though the row keeps a number.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills the option from the model, so the alignment is set after it; set
        // before, an alignment given by the model would replace it.
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *months = new QComboBox(parent);
        months->setObjectName(QStringLiteral("cbAyAdi"));
        // The blank entry at index 0 makes the index equal to the month number: index 3 is month
        // 3, and 0 means nothing chosen.
        months->addItem(QString());
        for (int month = 1; month <= 12; ++month)
            months->addItem(TurkishMonthName(month));
        return months;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const int month = index.data(Qt::EditRole).toInt();
        // A number outside 1 to 12, such as the 0 of a row with no month yet, selects the blank
        // entry.
        static_cast<QComboBox *>(editor)->setCurrentIndex(month >= 1 && month <= 12 ? month : 0);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        const int month = static_cast<QComboBox *>(editor)->currentIndex();
        // The blank entry stores null rather than 0, so the row counts as having no month.
        model->setData(index, month > 0 ? QVariant(month) : QVariant());
    }
};

} // namespace

AllowanceTranchesTab::AllowanceTranchesTab(QObject *queryParent, QWidget *parent) : QWidget(parent)
{
    qOdenekYillar = MakeDmQuery(queryParent, "qOdenekYillar", AllowanceYearsSql());
    qOdenekYillar->setUpdateTable(QStringLiteral("ODENEKDILIMLERI_YILLAR"), QStringLiteral("ID"));
    // Only status 2 reads as completed; 1, which appendYear sets, and any other value give the
    // second text.
    qOdenekYillar->addCalculatedField(QStringLiteral("DURUM_ADI"), [](const DataRow &row) {
        return QVariant(row.asInt(QStringLiteral("DURUM")) == 2
                            ? QStringLiteral("Yıllık Ödenek Tamamlandı")
                            : QStringLiteral("Yıllık Ödenek Tamamen Dağıtılmadı"));
    });
    qOdenekAylar = MakeDmQuery(queryParent, "qOdenekAylar", AllowanceMonthsSql());
    qOdenekAylar->setUpdateTable(QStringLiteral("ODENEKDILIMLERI_AYLAR"), QStringLiteral("ID"));
    qOdenekAylar->addCalculatedField(QStringLiteral("AY_ADI"), [](const DataRow &row) {
        return QVariant(TurkishMonthName(row.asInt(QStringLiteral("AY"))));
    });
    qKumulatif = new MemTable(CumulativeReportColumns(), queryParent);
    qKumulatif->setObjectName(QStringLiteral("qKumulatif"));
    qOdenekDilimleri = new MemTable(TrancheReportColumns(), queryParent);
    qOdenekDilimleri->setObjectName(QStringLiteral("qOdenekDilimleri"));

    gvYillar = ListGrid("gvYillar", this, true);
    gvAylar = ListGrid("gvAylar", this, true);
    const std::pair<QTableView *, SqlDataSet *> grids[] = {{gvYillar, qOdenekYillar},
                                                           {gvAylar, qOdenekAylar}};
    for (auto [view, list] : grids) {
        SqlDataSetModel *model = SqlDataSetModel::attach(view, list);
        // allowMonthChoice works through this pointer, so it is set here, before the signals that
        // lead there are connected below.
        if (list == qOdenekAylar)
            monthModel_ = model;
        // Derived columns stay closed to typing. AY is left out here too, because allowMonthChoice
        // opens it just for a month being appended.
        model->setEditableFields(
            list == qOdenekYillar
                ? QStringList{QStringLiteral("YIL"), QStringLiteral("YILLIK_ODENEK")}
                : QStringList{QStringLiteral("AYLIK_ODENEK")});
        for (const char *field :
             {"YILLIK_ODENEK", "KUMULATIF_ODENEK", "AYLIK_ODENEK", "KUMULATIF_ODENEK_TUM_YILLAR"})
            model->setDisplayFormat(QString::fromLatin1(field), numberDisplay(kAmount));
        model->setDisplayFormat(QStringLiteral("AY"), [](const QVariant &month) {
            return TurkishMonthName(month.toInt());
        });
        // The init-capture gives the lambda a plain copy of list, since C++17 does not let a
        // structured binding be captured by name, and the loop variable is gone when the signal
        // arrives.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this, list = list] { RunGuarded([this, list] { postEdited(list); }); });
    }
    // A view does not take ownership of a column delegate, so the grid is made its parent and
    // destroys it.
    monthNames_ = new MonthNameDelegate(gvAylar);
    connect(qOdenekYillar, &SqlDataSet::currentChanged, this,
            [this] { RunGuarded([this] { yearMoved(); }); });
    // Leaving the row being inserted closes the month name again; this runs regardless of
    // reloading_, as it touches no rows.
    connect(qOdenekAylar, &SqlDataSet::currentChanged, this,
            [this] { allowMonthChoice(qOdenekAylar->state() == SqlDataSet::State::Insert); });
    BtnYilEkle = NamedButton("BtnYilEkle", QStringLiteral("Yıl Ekle"), this);
    BtnYilSil = NamedButton("BtnYilSil", QStringLiteral("Yıl Sil"), this);
    BtnAyEkle = NamedButton("BtnAyEkle", QStringLiteral("Ay Ekle"), this);
    BtnAySil = NamedButton("BtnAySil", QStringLiteral("Ay Sil"), this);
    connect(BtnYilEkle, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { appendYear(); }); });
    connect(BtnYilSil, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { deleteYear(); }); });
    connect(BtnAyEkle, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { appendMonth(); }); });
    connect(BtnAySil, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { deleteMonth(); }); });

    auto *yearButtons = new QHBoxLayout;
    yearButtons->addWidget(new QLabel(QStringLiteral("Yıllık Ödenek Dilimleri"), this));
    yearButtons->addStretch();
    yearButtons->addWidget(BtnYilEkle);
    yearButtons->addWidget(BtnYilSil);
    auto *monthButtons = new QHBoxLayout;
    monthButtons->addWidget(
        new QLabel(QStringLiteral("Yıllık İş Programı (Aylık Ödenek Dilimleri)"), this));
    monthButtons->addStretch();
    monthButtons->addWidget(BtnAyEkle);
    monthButtons->addWidget(BtnAySil);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(yearButtons);
    layout->addWidget(gvYillar, 1);
    layout->addLayout(monthButtons);
    // With stretch 2 against 1, the months get twice the years' share of the height.
    layout->addWidget(gvAylar, 2);
}

void AllowanceTranchesTab::open(int dosyaId, const QDate &start, const QDate &end)
{
    dosyaId_ = dosyaId;
    // The missing rows are built before the lists are read, so the first display already holds
    // them; the zeros passed to reload mean there is no earlier row to return to.
    BuildTranches(dosyaId, start, end);
    reload(0, 0);
}

void AllowanceTranchesTab::reload(int yearId, int monthId)
{
    {
        // Reopening and locating can each move the current row. The flag keeps those moves from
        // reopening the months every time, and the guard clears it even when the query throws.
        reloading_ = true;
        const auto done = qScopeGuard([this] { reloading_ = false; });
        qOdenekYillar->setParam(QStringLiteral("PrmDosyaID"), dosyaId_);
        ReopenDataSet(*qOdenekYillar);
        if (yearId > 0)
            qOdenekYillar->locate(QStringLiteral("ID"), yearId);
    }
    // Called after the inner block has ended, because yearMoved returns at once while reloading_
    // is set. The month can be located only now that its year's list is open.
    yearMoved();
    if (monthId > 0)
        qOdenekAylar->locate(QStringLiteral("ID"), monthId);
    ShowOnlyFields(gvYillar,
                   {{QStringLiteral("YIL"), QStringLiteral("Ödenek Yılı")},
                    {QStringLiteral("YILLIK_ODENEK"), QStringLiteral("Yıllık Ödenek")},
                    {QStringLiteral("KUMULATIF_ODENEK"), QStringLiteral("Kümülatif Ödenek")},
                    {QStringLiteral("DURUM_ADI"), QStringLiteral("Ödenek Durumu")}},
                   FieldOrder::AsListed);
}

void AllowanceTranchesTab::yearMoved()
{
    // A year row still being typed may have no stored ID to list months for, so the month list is
    // left as it is until the row is posted or cancelled.
    if (reloading_ || qOdenekYillar->isEditing())
        return;
    qOdenekAylar->setParam(QStringLiteral("PrmDosyaID"), dosyaId_);
    // With no years the parameter becomes 0, the same value reload takes as no year.
    qOdenekAylar->setParam(QStringLiteral("PrmYilID"),
                           qOdenekYillar->isEmpty() ? 0
                                                    : qOdenekYillar->asInt(QStringLiteral("ID")));
    ReopenDataSet(*qOdenekAylar);
    // The column is looked up after the reopen, as its position comes from the opened result.
    gvAylar->setItemDelegateForColumn(qOdenekAylar->fieldIndex(QStringLiteral("AY")), monthNames_);
    allowMonthChoice(false);
    ShowOnlyFields(gvAylar,
                   {{QStringLiteral("AY"), QStringLiteral("Ay Adı")},
                    {QStringLiteral("AYLIK_ODENEK"), QStringLiteral("Aylık Ödenek")},
                    {QStringLiteral("KUMULATIF_ODENEK"), QStringLiteral("Kümülatif Ödenek")},
                    {QStringLiteral("KUMULATIF_ODENEK_TUM_YILLAR"),
                     QStringLiteral("Tüm Yıllar Kümülatif Ödenek Tutarı")},
                    {QStringLiteral("GUN_SAYISI"), QStringLiteral("Çalışılan Gün Sayısı")}},
                   FieldOrder::AsListed);
}

void AllowanceTranchesTab::appendYear()
{
    CancelIfEditing(*qOdenekYillar);
    // Each setValue could signal an edit, and postEdited would then warn of a missing year before
    // the user has typed one. The row is left unposted; the first edit that leaves YIL filled
    // stores it.
    reloading_ = true;
    const auto done = qScopeGuard([this] { reloading_ = false; });
    qOdenekYillar->append();
    qOdenekYillar->setValue(QStringLiteral("DOSYA_ID"), dosyaId_);
    qOdenekYillar->setValue(QStringLiteral("DURUM"), 1);
    qOdenekYillar->setValue(QStringLiteral("YILLIK_ODENEK"), 0);
    qOdenekYillar->setValue(QStringLiteral("KUMULATIF_ODENEK"), 0);
}

void AllowanceTranchesTab::appendMonth()
{
    // A half-typed year is dropped before the test below, so that YIL_ID is not taken from an
    // unsaved row.
    CancelIfEditing(*qOdenekYillar);
    if (!qOdenekYillar->isActive() || qOdenekYillar->isEmpty()) {
        DlgWarning(kYearsFirst);
        return;
    }
    CancelIfEditing(*qOdenekAylar);
    // As in appendYear, the initial values must not reach postEdited, which would ask for the
    // month at once.
    reloading_ = true;
    const auto done = qScopeGuard([this] { reloading_ = false; });
    qOdenekAylar->append();
    qOdenekAylar->setValue(QStringLiteral("DOSYA_ID"), dosyaId_);
    qOdenekAylar->setValue(QStringLiteral("YIL_ID"), qOdenekYillar->asInt(QStringLiteral("ID")));
    for (const char *amount : {"AYLIK_ODENEK", "KUMULATIF_ODENEK", "KUMULATIF_ODENEK_TUM_YILLAR"})
        qOdenekAylar->setValue(QString::fromLatin1(amount), 0);
    allowMonthChoice(true);
}

void AllowanceTranchesTab::allowMonthChoice(bool allowed)
{
    monthModel_->setEditableFields(
        allowed ? QStringList{QStringLiteral("AY"), QStringLiteral("AYLIK_ODENEK")}
                : QStringList{QStringLiteral("AYLIK_ODENEK")});
}

void AllowanceTranchesTab::postEdited(SqlDataSet *list)
{
    // dataChanged also arrives when no edit is open, for example on a refresh; only a row in edit
    // is to be stored.
    if (reloading_ || !list->isEditing())
        return;
    // On a refusal the row stays in edit with what was typed, so entering the missing year, or
    // month below, leads here again and stores it.
    if (list == qOdenekYillar && qOdenekYillar->asInt(QStringLiteral("YIL")) == 0) {
        DlgWarning(kYearRequired);
        return;
    }
    if (list == qOdenekAylar && qOdenekAylar->asInt(QStringLiteral("AY")) == 0) {
        DlgWarning(kMonthRequired);
        return;
    }
    PostChecked(*list);
    // Both IDs are read before reload reopens the lists and loses the current rows. An edited year
    // passes month 0, so no month is searched for.
    const int yearId = qOdenekYillar->asInt(QStringLiteral("ID"));
    const int monthId = list == qOdenekAylar ? qOdenekAylar->asInt(QStringLiteral("ID")) : 0;
    RecomputeTranches(dosyaId_);
    reload(yearId, monthId);
}

void AllowanceTranchesTab::deleteYear()
{
    if (!qOdenekYillar->isActive() || qOdenekYillar->isEmpty())
        return;
    CancelIfEditing(*qOdenekYillar);
    DeleteAllowanceYear(qOdenekYillar->asInt(QStringLiteral("ID")));
    RecomputeTranches(dosyaId_);
    reload(0, 0);
}

void AllowanceTranchesTab::deleteMonth()
{
    if (!qOdenekAylar->isActive() || qOdenekAylar->isEmpty())
        return;
    CancelIfEditing(*qOdenekAylar);
    // The year is noted first so that reload can return to it; the deleted month has no row to
    // return to.
    const int yearId = qOdenekYillar->asInt(QStringLiteral("ID"));
    qOdenekAylar->remove();
    RecomputeTranches(dosyaId_);
    reload(yearId, 0);
}

void AllowanceTranchesTab::fillReport(const QString &workName)
{
    // The file is the one last given to open, and the report tables are filled in place under
    // queryParent.
    FillTrancheReport(dosyaId_, workName, QDate::currentDate(), *qKumulatif, *qOdenekDilimleri);
}
