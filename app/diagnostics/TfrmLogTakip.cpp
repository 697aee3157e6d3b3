/*
 * Shows the audit log in a read-only grid and lets the built-in account delete from it. list()
 * turns the filter inputs into a condition, keeps that condition in listed_ and opens the query
 * with it; the bulk deletion later uses the same stored condition. Both deletions ask first and
 * then requery the dataset rather than calling list(), so inputs changed in the meantime take no
 * effect until the next listing. The constructor lists once, so the form opens already filled.
 */
#include "TfrmLogTakip.h"

#include "ActionButton.h"
#include "DateEdit.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "GridExport.h"
#include "GridFields.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Pairs of a field name in the result set and its column title. The order here is the order on
// screen, because the constructor passes FieldOrder::AsListed.
const QList<GridField> kGridFields = {{QStringLiteral("ID"), QStringLiteral("No")},
                                      {QStringLiteral("DOSYANO"), QStringLiteral("Dosya No")},
                                      {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                                      {QStringLiteral("KULLANICI"), QStringLiteral("Kullanıcı")},
                                      {QStringLiteral("ISLEMTUR"), QStringLiteral("İşlem")},
                                      {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}};

} // namespace

TfrmLogTakip::TfrmLogTakip()
{
    setObjectName(QStringLiteral("frmLogTakip"));
    LblCapt->setText(QStringLiteral("LOG Takip"));
    resize(980, 600);
    acClose->setText(QStringLiteral("Kapat"));

    qLogTakip = new SqlDataSet(QString(), this);
    qLogTakip->setObjectName(QStringLiteral("qLogTakip"));
    qLogTakip->setReadOnly(true);
    GridLog = new QTableView(this);
    GridLog->setObjectName(QStringLiteral("GridLog"));
    GridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SqlDataSetModel::attach(GridLog, qLogTakip);

    EDBasTarih = new DateEdit(this);
    EDBasTarih->setObjectName(QStringLiteral("EDBasTarih"));
    EDBitTarih = new DateEdit(this);
    EDBitTarih->setObjectName(QStringLiteral("EDBitTarih"));
    CBIslemTipi = new QComboBox(this);
    CBIslemTipi->setObjectName(QStringLiteral("CBIslemTipi"));
    // The position in this list is the filter value: list() passes currentIndex() on as the
    // operation. The blank entry at 0 stands for all kinds, and 1 to 4 match ISLEMTIPI in the log,
    // so "Silme" selects rows with 3. Reordering or translating into a sorted list would change
    // what is filtered.
    CBIslemTipi->addItems({QString(), QStringLiteral("Ekleme"), QStringLiteral("Düzeltme"),
                           QStringLiteral("Silme"), QStringLiteral("Diğer")});
    EDAciklama = new QLineEdit(this);
    EDAciklama->setObjectName(QStringLiteral("EDAciklama"));

    acListele = NamedAction(QStringLiteral("acListele"), QStringLiteral("Listele"), this);
    acSeciliSil =
        NamedAction(QStringLiteral("acSeciliSil"), QStringLiteral("Seçili Kaydı Sil"), this);
    acTumunuSil = NamedAction(QStringLiteral("acTumunuSil"), QStringLiteral("Tümünü Sil"), this);
    acTumunuSil->setToolTip(QStringLiteral("Filtreleme Sonucu Oluşan Kayıtları Siler"));
    acExcel = NamedAction(QStringLiteral("acExcel"), QStringLiteral("Excel'e Aktar"), this);
    // Only the built-in account may thin the audit trail.
    acSeciliSil->setVisible(gSahibi == 0);
    acTumunuSil->setVisible(gSahibi == 0);
    connect(acListele, &QAction::triggered, this, &TfrmLogTakip::list);
    connect(acSeciliSil, &QAction::triggered, this, &TfrmLogTakip::deleteSelected);
    connect(acTumunuSil, &QAction::triggered, this, &TfrmLogTakip::deleteListed);
    // The export takes the dataset as well as the grid, so it covers what was last listed, not
    // what the inputs say now.
    connect(acExcel, &QAction::triggered, this,
            [this] { SaveGridAsExcel(*qLogTakip, *GridLog, false); });

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), this), 0, 0);
    filters->addWidget(EDBasTarih, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), this), 0, 2);
    filters->addWidget(EDBitTarih, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("İşlem Tipi"), this), 0, 4);
    filters->addWidget(CBIslemTipi, 0, 5);
    filters->addWidget(new QLabel(QStringLiteral("Açıklama"), this), 1, 0);
    filters->addWidget(EDAciklama, 1, 1, 1, 5);
    filters->setColumnStretch(6, 1);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(filters);
    layout->addLayout(ActionRow({acListele}, {}, this));
    layout->addWidget(GridLog, 1);
    layout->addLayout(ActionRow({acSeciliSil, acTumunuSil, acExcel}, {acClose}, this));

    // Must come before ShowOnlyFields: the dataset is created without SQL and gets its query only
    // in list(), so until then the grid has no columns to choose, order or title.
    list();
    ShowOnlyFields(GridLog, kGridFields, FieldOrder::AsListed);
    GridLog->horizontalHeader()->setStretchLastSection(true);
}

// Reads the inputs afresh on each call. Dates left blank and the blank kind do not restrict the
// result.
void TfrmLogTakip::list()
{
    LogTakipFilter filter;
    filter.from = EDBasTarih->date();
    filter.to = EDBitTarih->date();
    filter.operation = CBIslemTipi->currentIndex();
    filter.text = EDAciklama->text();
    // The SELECT and its parameters both come from this one object, so the placeholders and their
    // values belong together. It is stored before the query opens because deleteListed() needs
    // exactly this condition.
    listed_ = BuildLogTakipCondition(filter);
    // The old result is closed before the statement and its parameters are exchanged.
    qLogTakip->close();
    qLogTakip->setSql(LogTakipSelect(listed_));
    qLogTakip->setParams(listed_.params);
    OpenChecked(*qLogTakip);
}

void TfrmLogTakip::deleteSelected()
{
    // With no rows there is no current record to take an ID from, so the question is not even
    // asked.
    if (qLogTakip->isEmpty())
        return;
    if (DlgConfirm(QStringLiteral("Seçili Olan Log Kaydı Silinecek.\nBu Silme İşlemi Geri "
                                  "Alınamaz, ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    // Deletes by the ID of the dataset's current record, so only that one row goes.
    DeleteLogTakipRow(qLogTakip->value(QStringLiteral("ID")));
    RequeryDataSet(*qLogTakip);
}

void TfrmLogTakip::deleteListed()
{
    if (qLogTakip->isEmpty())
        return;
    if (DlgConfirm(QStringLiteral("Listelenen Log Kayıtları Silinecek.\nBu Silme İşlemi Geri "
                                  "Alınamaz, ONAYLIYOR MUSUNUZ ?")) != mrYes)
        return;
    // Deletes by condition, not by the rows held in the grid. An entry written after the listing
    // that also meets the condition is therefore deleted with the others.
    DeleteLogTakipRows(listed_);
    RequeryDataSet(*qLogTakip);
}

void ShowLogTakip()
{
    TfrmLogTakip form;
    form.exec();
}
