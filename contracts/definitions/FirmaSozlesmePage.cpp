/*
 * Shows a firm's files in one grid and the staff of the current file in a second one below it. The
 * constructor builds both datasets, their master link and the grids without opening anything;
 * load() then sets the firm and opens them. From there the link passes DOSYA_ID of the current
 * file row to the staff query.
 */
#include "FirmaSozlesmePage.h"

#include "DbHelpers.h"
#include "FirmaDetails.h"
#include "GridColumns.h"
#include "NumberDisplay.h"
#include "NumberFormatRules.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// field is a dataset column name in plain ASCII; title is UTF-8 because it holds Turkish letters,
// so ReadOnlyGrid converts the two differently.
struct Column
{
    const char *field;
    const char *title;
};

const Column kFileColumns[] = {
    {"DOSYA_NO", "Dosya No"},
    {"ISIN_ADI", "İşin Adı"},
    {"SOZLESME_BEDELI", "Sözleşme Bedeli"},
    {"ISE_BASLAMA_TARIHI", "İşe Başlama Tarihi"},
    {"IS_BITIS_TARIHI", "İş Bitiş Tarihi"},
};
const Column kStaffColumns[] = {
    {"TCKIMLIKNO", "T.C. Kimlik No"},
    {"ADISOYADI", "Adı Soyadı"},
    {"GOREV_TANIMI", "Görevi"},
    {"ISEGIRISTARIHI", "İşe Giriş Tarihi"},
    {"ISTENAYRILMATARIHI", "İşten Ayrılma Tarihi"},
};

QTableView *ReadOnlyGrid(const QString &name, SqlDataSet *dataSet, const Column *columns, int count,
                         QWidget *parent)
{
    // The model must be attached before the titles are set, since they are stored in the model and
    // not in the view.
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *model = SqlDataSetModel::attach(grid, dataSet);
    for (int i = 0; i < count; ++i)
        model->setColumnTitle(QString::fromLatin1(columns[i].field), QString::fromUtf8(columns[i].title));
    FitGridColumns(grid);
    return grid;
}

// The key columns stay in the datasets for the print and the master link.
void HideKeys(QTableView *grid, const SqlDataSet &dataSet, const QString &key)
{
    grid->setColumnHidden(dataSet.fieldIndex(key), true);
}

} // namespace

FirmaSozlesmePage::FirmaSozlesmePage(QWidget *parent) : QWidget(parent)
{
    QDosya = new SqlDataSet(FirmFilesSql(), this);
    QDosya->setObjectName(QStringLiteral("QDosya"));
    QDosya->setReadOnly(true);
    // Firm 0 stands for none until load() puts in the real id.
    QDosya->setParam(QStringLiteral("PrmFirmaID"), 0);
    QPersonel = new SqlDataSet(FileStaffSql(), this);
    QPersonel->setObjectName(QStringLiteral("QPersonel"));
    QPersonel->setReadOnly(true);
    QPersonel->setMaster(QDosya, {{QStringLiteral("PrmDosyaID"), QStringLiteral("DOSYA_ID")}});

    GridDosya = ReadOnlyGrid(QStringLiteral("GridDosya"), QDosya, kFileColumns,
                             int(std::size(kFileColumns)), this);
    SqlDataSetModel *fileModel = qobject_cast<SqlDataSetModel *>(GridDosya->model());
    // The contract amount is the one column tagged as money, and the tag is in place before the
    // number formats are applied.
    fileModel->setFieldTag(QStringLiteral("SOZLESME_BEDELI"), MoneyTag);
    ApplyGridNumberFormats(GridDosya);
    GridPersonel = ReadOnlyGrid(QStringLiteral("GridPersonel"), QPersonel, kStaffColumns,
                                int(std::size(kStaffColumns)), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Dosyalar"), this));
    // Stretch 1 here against 2 for the staff grid shares the spare height one to two.
    layout->addWidget(GridDosya, 1);
    layout->addWidget(new QLabel(QStringLiteral("Personel"), this));
    layout->addWidget(GridPersonel, 2);
}

void FirmaSozlesmePage::load(int firmaId)
{
    QDosya->setParam(QStringLiteral("PrmFirmaID"), firmaId);
    ReopenDataSet(*QDosya);
    // The staff dataset is opened once; on later loads it is already active and depends on its
    // master link.
    if (!QPersonel->isActive())
        OpenChecked(*QPersonel);
    // The key columns are looked up by name once both datasets are open, and hidden again at each
    // load.
    HideKeys(GridDosya, *QDosya, QStringLiteral("DOSYA_ID"));
    HideKeys(GridPersonel, *QPersonel, QStringLiteral("BORDRO_KISI_ID"));
}
