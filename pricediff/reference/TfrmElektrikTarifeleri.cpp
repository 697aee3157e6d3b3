/*
 * Shows the tariffs of one year, two price columns per month under a banded header, and accepts
 * typing once editing is opened. The query loads the rows of all years and the combo filters them,
 * after any pending row has been posted. Typing is held back twice, by a read-only dataset and by
 * a grid without edit triggers, and allowEditing lifts both. While painting, the delegate asks the
 * form which cells are passive; the form translates grid rows into dataset rows, because group
 * captions take up grid rows too. Closing is refused while the pending row cannot be posted.
 */
#include "TfrmElektrikTarifeleri.h"

#include "ActionButton.h"
#include "AppExceptionHandler.h"
#include "BandedHeader.h"
#include "DateHelpers.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "GridFields.h"
#include "GroupedDataSetModel.h"
#include "NumberCellDelegate.h"
#include "NumberDisplay.h"
#include "Permissions.h"
#include "ReferenceScreenParts.h"
#include "ReferenceTables.h"
#include "ReferenceUpdateAction.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TdmStyles.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace {

const int kTariffPermission = 44;
// Used by both the model's display format and the delegate, so both work to the same precision:
// two fixed decimals and up to six optional ones.
const QString kTariffMask = QStringLiteral(",0.00######");
const QString kTitle = QStringLiteral("Vergi, Fon ve Pay Hariç Elektrik Tarifeleri");
// Residential groups pay no reactive energy: their January column is shown
// passive, as the published tables leave it.
const QList<int> kPassiveGroups{5, 6, 13};

// Returns 24 names with the two prices of a month side by side: distribution 1, reactive 1,
// distribution 2 and so on. The SELECT list, the editable fields, the formats and the delegates
// are all driven by this list.
QStringList TariffColumns()
{
    QStringList columns;
    for (int month = 1; month <= 12; ++month)
        columns << DistributionColumn(month) << ReactiveColumn(month);
    return columns;
}

// Typed like every tariff cell; the passive cells drawn grey and italic.
class TariffCellDelegate : public NumberCellDelegate
{
public:
    TariffCellDelegate(const TfrmElektrikTarifeleri &form, QObject *parent)
        : NumberCellDelegate(kTariffMask, parent), form_(form)
    {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills the option first; a colour or font set before this call could be
        // overwritten by it.
        NumberCellDelegate::initStyleOption(option, index);
        if (form_.isPassiveCell(index.row(), index.column())) {
            option->palette.setColor(QPalette::Text, QColor(128, 128, 128));
            option->font.setItalic(true);
        }
    }

private:
    const TfrmElektrikTarifeleri &form_;
};

} // namespace

TfrmElektrikTarifeleri::TfrmElektrikTarifeleri()
{
    setObjectName(QStringLiteral("frmElektrikTarifeleri"));
    setWindowTitle(kTitle);
    LblCapt->setText(kTitle);
    InitFormResources(ImgCapt, 0);
    resize(1200, 600);

    QStringList selected;
    // Qualified with the table alias, since an unqualified name could become ambiguous among the
    // three joined tables.
    for (const QString &column : TariffColumns())
        selected << QStringLiteral("t.") + column;
    // A TARIFE_TURU of 0 reads "Çift"; any other value, null included, falls to "Tek". A group
    // without a network is kept by the left join, but its SEBEKE is null, because joining text to
    // a null gives null.
    QTarife = new SqlDataSet(
        QStringLiteral("SELECT g.ABONE_GRUP_ADI, CASE WHEN g.TARIFE_TURU = 0 THEN 'Çift' "
                       "ELSE 'Tek' END AS TARIFE, %1, t.ID, t.ELK_ABONE_GRUP_ID, t.YIL, "
                       "s.TANIM || '(' || s.KOD || ')' AS SEBEKE "
                       "FROM ELK_TARIFELERI t "
                       "JOIN ELK_ABONE_GRUP g ON g.ID = t.ELK_ABONE_GRUP_ID "
                       "LEFT JOIN ELK_SEBEKE s ON s.ID = g.ELK_SEBEKE_ID "
                       "ORDER BY t.ELK_ABONE_GRUP_ID, t.ID")
            .arg(selected.join(QStringLiteral(", "))),
        this);
    QTarife->setObjectName(QStringLiteral("ELK_TARIFELERI"));
    QTarife->setUpdateTable(QStringLiteral("ELK_TARIFELERI"), QStringLiteral("ID"));
    QTarife->setReadOnly(true);

    CbYil = NewYearCombo(2000, this);

    GridTarife = new QTableView(this);
    GridTarife->setObjectName(QStringLiteral("GridTarife"));
    auto *header = new BandedHeader(GridTarife);
    GridTarife->setHorizontalHeader(header);
    GridTarife->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridTarife->verticalHeader()->hide();
    GridTarife->setWordWrap(false);
    GroupedTarife = GroupedDataSetModel::attach(GridTarife, QTarife, QStringLiteral("SEBEKE"));
    GroupedTarife->setGroupOrder(Qt::DescendingOrder);
    // Limits typing to the price columns; the group name and the tariff kind stay fixed even after
    // allowEditing.
    GroupedTarife->dataSetModel()->setEditableFields(TariffColumns());
    auto *cells = new TariffCellDelegate(*this, GridTarife);
    for (const QString &column : TariffColumns())
        GroupedTarife->dataSetModel()->setDisplayFormat(column, numberDisplay(kTariffMask));

    acTarifeDuzenle = NamedAction(QStringLiteral("acTarifeDuzenle"),
                                  QStringLiteral("Manuel Düzenlemeyi Aç"), this);
    acTarifeDuzenle->setToolTip(QStringLiteral("Tarife Düzenle"));
    acGuncelle = NamedAction(QStringLiteral("acGuncelle"), QStringLiteral("Güncelle"), this);
    acGeriYukle = NamedAction(QStringLiteral("acGeriYukle"),
                              QStringLiteral("Orjinal Verileri Geri Yükle"), this);
    connect(acTarifeDuzenle, &QAction::triggered, this,
            [this] { RunGuarded([this] { allowEditing(); }); });
    connect(acGeriYukle, &QAction::triggered, this,
            [this] { RunGuarded([this] { restoreYear(); }); });
    connect(acGuncelle, &QAction::triggered, this,
            [this] { RunGuarded([this] { updateFromServer(); }); });
    // Guarded because applyYear posts the pending row first, and that can fail.
    connect(CbYil, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { applyYear(); }); });

    LayOutYearScreen(clientArea(), CbYil, GridTarife,
                     ActionRow({acTarifeDuzenle, acGuncelle, acGeriYukle}, {acClose}, this));

    OpenChecked(*QTarife);
    QList<GridField> shown{{QStringLiteral("ABONE_GRUP_ADI"), QStringLiteral("Abone Grubu")},
                           {QStringLiteral("TARIFE"), QStringLiteral("Tarife Türü")}};
    // Bands refer to columns by their position in the dataset, hence the fieldIndex lookups. The
    // first band has no caption and covers the two text columns; each month then spans its own
    // pair.
    QList<BandedHeader::Band> bands{{QString(),
                                     {QTarife->fieldIndex(QStringLiteral("ABONE_GRUP_ADI")),
                                      QTarife->fieldIndex(QStringLiteral("TARIFE"))}}};
    for (int month = 1; month <= 12; ++month) {
        shown.append({DistributionColumn(month), QStringLiteral("Dağıtım Bedeli")});
        shown.append({ReactiveColumn(month), QStringLiteral("Reaktif Enerji")});
        bands.append({TurkishMonthName(month),
                      {QTarife->fieldIndex(DistributionColumn(month)),
                       QTarife->fieldIndex(ReactiveColumn(month))}});
    }
    ShowOnlyFields(GridTarife, shown);
    header->setBands(bands);
    // One delegate serves all the price columns. The view does not take ownership of it, so it is
    // parented to the grid when created.
    for (const QString &column : TariffColumns())
        GridTarife->setItemDelegateForColumn(QTarife->fieldIndex(column), cells);
    GridTarife->resizeColumnsToContents();
    applyYear();
}

int TfrmElektrikTarifeleri::shownYear() const
{
    return CbYil->currentData().toInt();
}

bool TfrmElektrikTarifeleri::isEditable() const
{
    // Reports the dataset's state, not the grid's edit triggers.
    return QTarife->canModify();
}

void TfrmElektrikTarifeleri::applyYear()
{
    // Posted before the filter moves, because the row being edited may belong to the year about to
    // be hidden.
    PostChecked(*QTarife);
    ShowOnlyYear(*QTarife, shownYear());
}

void TfrmElektrikTarifeleri::allowEditing()
{
    // Has to come first and throw on refusal, as no result is tested: a user without the
    // permission leaves both locks closed. This class does not lock the grid again, so it stays
    // editable until the form closes.
    CheckPermission(kTariffPermission);
    QTarife->setReadOnly(false);
    GridTarife->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
}

// Not silent: the client's own "Endeksler Güncellendi." follows each call.
void TfrmElektrikTarifeleri::updateFromServer()
{
    CheckPermission(kTariffPermission);
    RunReferenceUpdateAction(
        {kTitle + QStringLiteral(" Güncelleştirme İşlemi.."), kTitle + QStringLiteral(" Güncelleniyor."),
         false, false, YearAndTwoBefore(3, shownYear()), {}},
        [this] { RequeryDataSet(*QTarife); });
}

void TfrmElektrikTarifeleri::restoreYear()
{
    CheckPermission(kTariffPermission);
    // A half-typed row is dropped first, since posting it after the restore would overwrite the
    // published values.
    CancelIfEditing(*QTarife);
    RestoreBehindProgress(kTitle, *QTarife, [this] { RestoreTariffYear(shownYear()); });
    DlgInfo(kTitle + QStringLiteral(" Güncellenmiştir."));
}

bool TfrmElektrikTarifeleri::isPassiveCell(int gridRow, int column) const
{
    // A group caption has no dataset row and gives a negative number, so it is never passive. For
    // a row of group 5 the January reactive column is passive, while its February one is not; for
    // a row of group 7 neither is.
    const int row = GroupedTarife->dataSetRow(gridRow);
    if (row < 0 || column != QTarife->fieldIndex(ReactiveColumn(1)))
        return false;
    // Reads the value by row number and leaves the current row alone, which matters because this
    // runs while the grid is painting.
    const QVariant group =
        QTarife->valueAt(row, QTarife->fieldIndex(QStringLiteral("ELK_ABONE_GRUP_ID")));
    return kPassiveGroups.contains(group.toInt());
}

void TfrmElektrikTarifeleri::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open, so a row that could not be posted is still there
    // to correct.
    if (!PostBeforeClose(*QTarife)) {
        event->ignore();
        return;
    }
    TFormDxSkinModal1::closeEvent(event);
}

void ShowElektrikTarifeleri()
{
    TfrmElektrikTarifeleri form;
    form.exec();
}
