/*
 * Shows a modal dialog that moves items from one VAT rate to another, either in the active file or
 * in the item pool. The base constructor opens the query without a rate and binds it to the grid.
 * Picking a rate in cbKdv1 reopens that query, and AcOnaylaExecute checks the choices, asks for
 * confirmation and calls ChangeVatRates. The update receives the target, the file and the two
 * rates, not the rows in the grid, so the list serves as a preview and as the test for "nothing to
 * change".
 */
#include "TopluKdvDuzenle.h"

#include "ActionButton.h"
#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FormHelpers.h"
#include "GridFields.h"
#include "NumberDisplay.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TdmStyles.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One guarded reference per screen, passed to showOnce. A QPointer turns null by itself when its
// form is destroyed, so it cannot dangle.
QPointer<TFrmDosyaKalemlerKdvDuzenle> frmDosyaKalemlerKdvDuzenle;
QPointer<TFrmKalemHavuzuKdvDuzenle> frmKalemHavuzuKdvDuzenle;

// The entry text is also the value: it is converted with toInt() for the filter and the update, so
// an entry must stay a plain integer without a percent sign.
const QStringList kRates = {QStringLiteral("0"),  QStringLiteral("1"),  QStringLiteral("8"),
                            QStringLiteral("10"), QStringLiteral("18"), QStringLiteral("20")};

// Pairs of field name and heading, in display order. The rate field differs by target: KDV_ORANI
// in the pool, KDV in a file's items.
QList<GridField> columnsOf(VatTarget target)
{
    if (target == VatTarget::Pool)
        return {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
                {QStringLiteral("TANIMI"), QStringLiteral("Tanımı")},
                {QStringLiteral("BIRIM"), QStringLiteral("Birimi")},
                {QStringLiteral("KDV_ORANI"), QStringLiteral("KDV Oranı (%)")}};
    return {{QStringLiteral("KODU"), QStringLiteral(" Kalem No")},
            {QStringLiteral("TANIMI"), QStringLiteral("Tanımı")},
            {QStringLiteral("BIRIM"), QStringLiteral("Birimi")},
            {QStringLiteral("MIKTAR"), QStringLiteral("Miktarı")},
            {QStringLiteral("BIRIM_FIYATI"), QStringLiteral("Sözleşme Birim Fiyatı")},
            {QStringLiteral("KDV"), QStringLiteral("KDV Oranı (%)")}};
}

QComboBox *rateChooser(const char *name, bool withBlank, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    if (withBlank)
        box->addItem(QString());
    box->addItems(kRates);
    // Adding the first entry to an empty combo box selects it, so the selection is cleared here.
    // Otherwise cbKdv2 would start at 0 and its "nothing chosen" check could not trigger.
    box->setCurrentIndex(-1);
    return box;
}

// Rows carrying POZ_ID (every pool row, the generated sub-items of a file)
// are drawn bold; the others on the passive information background.
class VatRowDelegate : public QStyledItemDelegate
{
public:
    // The data set is borrowed, not owned; it has to be the one the grid shows, because view rows
    // are used directly as its row numbers.
    VatRowDelegate(SqlDataSet *rows, QObject *parent) : QStyledItemDelegate(parent), rows_(rows) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // POZ_ID is read from the data set and not from a grid column, so the query must return it
        // although columnsOf does not list it.
        if (!rows_->valueAt(index.row(), rows_->fieldIndex(QStringLiteral("POZ_ID"))).isNull())
            option->font.setBold(true);
        else
            option->backgroundBrush = option->palette.toolTipBase();
    }

private:
    SqlDataSet *rows_;
};

template <class Form> void showOnce(QPointer<Form> &reference)
{
    Form *form = OpenFormOnce(reference);
    try {
        form->exec();
    } catch (...) {
        // The form is released on both ways out, and the exception travels on to the caller
        // unchanged.
        FreeFormVar(reference);
        throw;
    }
    FreeFormVar(reference);
}

} // namespace

TFrmTopluKdvDuzenle::TFrmTopluKdvDuzenle(VatTarget target, const QString &caption) : target_(target)
{
    setObjectName(target == VatTarget::Pool ? QStringLiteral("FrmKalemHavuzuKdvDuzenle")
                                            : QStringLiteral("FrmDosyaKalemlerKdvDuzenle"));
    setWindowTitle(caption);
    LblCapt->setText(caption);
    InitFormResources(ImgCapt, 6);

    qDosyaPozUst = new SqlDataSet(VatRowsQuery(target), this);
    qDosyaPozUst->setObjectName(QStringLiteral("qDosyaPozUst"));
    qDosyaPozUst->setReadOnly(true);
    // A null rate means no filter, so the dialog starts with the rows of all rates. Parameters
    // have to be set before OpenChecked runs below.
    qDosyaPozUst->setParam(QStringLiteral("PrmKdv"), QVariant());
    // Only the file query gets this parameter. AcOnaylaExecute reads gDosyaID again, so the active
    // file must not change while the dialog is open.
    if (target == VatTarget::FileItems)
        qDosyaPozUst->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    GridKalemler = new QTableView(this);
    GridKalemler->setObjectName(QStringLiteral("GridKalemler"));
    GridKalemler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridKalemler->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridKalemler->verticalHeader()->hide();
    GridKalemler->horizontalHeader()->setStretchLastSection(true);
    cbKdv1 = rateChooser("cbKdv1", true, this);
    cbKdv2 = rateChooser("cbKdv2", false, this);
    // Connected after rateChooser has filled and cleared the box, so building it does not trigger
    // a requery.
    connect(cbKdv1, &QComboBox::currentIndexChanged, this, [this] { rateToFindChanged(); });

    AcOnayla = NamedAction(QStringLiteral("AcOnayla"), QStringLiteral("Onayla"), this);
    AcKapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Kapat"), this);
    AcKapat->setShortcut(Qt::Key_Escape);
    addAction(AcKapat);
    connect(AcOnayla, &QAction::triggered, this, &TFrmTopluKdvDuzenle::AcOnaylaExecute);
    connect(AcKapat, &QAction::triggered, this, &QDialog::reject);

    auto *rates = new QHBoxLayout;
    rates->addWidget(new QLabel(QStringLiteral("Kdv :"), this));
    rates->addWidget(cbKdv1);
    rates->addWidget(new QLabel(QStringLiteral("olan kalemlerin Kdv değerini "), this));
    rates->addWidget(cbKdv2);
    rates->addWidget(new QLabel(QStringLiteral("değeri ile değiştir."), this));
    rates->addStretch();
    rates->addWidget(ActionButton(AcOnayla, this));
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(GridKalemler, 1);
    layout->addLayout(rates);
    layout->addLayout(ActionRow({}, {AcKapat}, this));
    resize(target == VatTarget::Pool ? 720 : 860, 520);

    OpenChecked(*qDosyaPozUst);
    SqlDataSetModel *model = SqlDataSetModel::attach(GridKalemler, qDosyaPozUst);
    if (target == VatTarget::FileItems) {
        model->setDisplayFormat(QStringLiteral("MIKTAR"),
                                numberDisplay(QStringLiteral(",0.00;-,0.00")));
        model->setDisplayFormat(QStringLiteral("BIRIM_FIYATI"),
                                numberDisplay(gMaskDosyaBirimFiyat));
    }
    // A view does not take ownership of its delegate, so the grid is made its parent. It is set
    // before the columns are sized because the size hint uses its bold font, which needs more
    // width.
    GridKalemler->setItemDelegate(new VatRowDelegate(qDosyaPozUst, GridKalemler));
    ShowOnlyFields(GridKalemler, columnsOf(target), FieldOrder::AsListed);
    GridKalemler->resizeColumnsToContents();
}

void TFrmTopluKdvDuzenle::rateToFindChanged()
{
    const QString rate = cbKdv1->currentText();
    qDosyaPozUst->close();
    // The blank entry gives null and lists everything, while "0" is not empty and filters on rate
    // 0. Picking "18" sends the integer 18.
    qDosyaPozUst->setParam(QStringLiteral("PrmKdv"),
                           rate.isEmpty() ? QVariant() : QVariant(rate.toInt()));
    OpenChecked(*qDosyaPozUst);
}

// The checks run from the archive state through the two choices to the row count, and the first
// that fails shows its message and leaves the dialog open.
void TFrmTopluKdvDuzenle::AcOnaylaExecute()
{
    // The archive state concerns the active file only, so it does not block a change to the pool.
    if (target_ == VatTarget::FileItems && gArsivde) {
        DlgWarning(QStringLiteral(
            "Dosyanız Arşivde..! Değişiklik yapmak istiyorsanız arşivden almanız gerekmektedir."));
        return;
    }
    if (cbKdv1->currentText().isEmpty()) {
        DlgWarning(QStringLiteral("Lütfen filtreleme için Kdv oranı seçimi yapınız !"));
        return;
    }
    // cbKdv2 has no blank entry, so an index of -1 is its only unselected state.
    if (cbKdv2->currentIndex() < 0) {
        DlgWarning(QStringLiteral("Lütfen güncellenecek Kdv oranı seçimi yapınız !"));
        return;
    }
    if (qDosyaPozUst->isEmpty()) {
        DlgWarning(QStringLiteral("Güncellenecek kalem kaydı bulunmamaktadır !"));
        return;
    }
    const int oldRate = cbKdv1->currentText().toInt();
    const int newRate = cbKdv2->currentText().toInt();
    if (DlgAsk(QStringLiteral("Kdv Düzenleme"), VatChangeQuestion(oldRate, newRate)) == mrYes) {
        try {
            ChangeVatRates(target_, gDosyaID, oldRate, newRate);
        } catch (const AppError &e) {
            // A failed change keeps the dialog open with both choices intact, so the user can try
            // again.
            DlgError(e.message());
            return;
        }
        DlgWarning(QStringLiteral("İşlemler başarıyla tamamlanmıştır."));
    }
    // Reached after a successful change and also when the question is not answered with yes;
    // declining closes the dialog as accepted without changing a rate.
    accept();
}

TFrmDosyaKalemlerKdvDuzenle::TFrmDosyaKalemlerKdvDuzenle()
    : TFrmTopluKdvDuzenle(VatTarget::FileItems,
                          QStringLiteral("Sözleşme Kalemleri Toplu Kdv Düzenleme"))
{}

TFrmKalemHavuzuKdvDuzenle::TFrmKalemHavuzuKdvDuzenle()
    : TFrmTopluKdvDuzenle(VatTarget::Pool, QStringLiteral("Kalem Havuzu Toplu Kdv Düzenleme"))
{}

void ShowDosyaKalemlerKdvDuzenle()
{
    showOnce(frmDosyaKalemlerKdvDuzenle);
}

void ShowKalemHavuzuKdvDuzenle()
{
    showOnce(frmKalemHavuzuKdvDuzenle);
}
