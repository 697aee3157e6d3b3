/*
 * Shows the stored update log in a grid, with the message of the current row beside it, and
 * deletes rows on request. Everything hangs on the model's reset: each deletion asks first,
 * changes the table and calls reload, and the reset makes the form select the newest row and
 * refresh the message. The grid and the delete functions both use the default database connection.
 */
#include "TFrmPimvarLog.h"

#include "Dialogs.h"
#include "UpdateLog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QSqlError>
#include <QSqlRecord>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Must follow the column order of the SELECT in reload(), since data(), the headers and the hidden
// columns go by these numbers.
enum Column
{
    ColId,
    ColTarih,
    ColTipi,
    ColSonuc,
    ColMesaj,
};

const QString kIrreversible =
    QStringLiteral("\nBu Silme İşlemi Geri Alınamaz, ONAYLIYOR MUSUNUZ ?");

} // namespace

void UpdateLogModel::reload()
{
    // ID breaks ties between rows of the same time, so the order is fixed. Running the query
    // resets the model, which sets off the form's modelReset handler.
    setQuery(QStringLiteral("SELECT ID, TARIH, TIPI, SONUC, MESAJ FROM JEVWUPLOG "
                            "ORDER BY TARIH DESC, ID DESC"),
             QSqlDatabase::database());
    // Headers can be set only for columns that exist, so this follows the query. The two hidden
    // columns get none.
    setHeaderData(ColTarih, Qt::Horizontal, QStringLiteral("Tarih"));
    setHeaderData(ColTipi, Qt::Horizontal, QStringLiteral("Tipi"));
    setHeaderData(ColSonuc, Qt::Horizontal, QStringLiteral("Sonuç"));
}

// Only the displayed text is changed; other roles and null values pass through as the query gave
// them. A type or result code thus stays a number in the table and becomes words in the grid.
QVariant UpdateLogModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = QSqlQueryModel::data(index, role);
    if (role != Qt::DisplayRole || value.isNull())
        return value;
    switch (index.column()) {
    case ColTarih:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case ColTipi:
        return UpdateLogTypeText(value.toInt());
    case ColSonuc:
        return UpdateLogResultText(value.toInt());
    default:
        return value;
    }
}

TFrmPimvarLog::TFrmPimvarLog()
{
    setObjectName(QStringLiteral("FrmPimvarLog"));
    setWindowTitle(QStringLiteral("İnternet Güncelleme Günlüğü"));
    LblCapt->setText(QStringLiteral("               İnternet Güncelleme Günlüğü"));
    resize(760, 480);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(&model_);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionsMovable(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->verticalHeader()->hide();
    memMesaj = new QTextBrowser(this);
    memMesaj->setObjectName(QStringLiteral("memMesaj"));
    auto *splitter = new QSplitter(this);
    splitter->addWidget(grid);
    splitter->addWidget(memMesaj);

    btnTemizle = new QPushButton(QStringLiteral("Günlüğü Temizle"), this);
    btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    btnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    pmTemizle = new QMenu(this);
    acSeciliKaydiSil = pmTemizle->addAction(QStringLiteral("Seçili Kaydı Sil"));
    acSeciliKaydiSil->setObjectName(QStringLiteral("acSeciliKaydiSil"));
    acSonBirAyHaricSil = pmTemizle->addAction(QStringLiteral("Son Bir Ay Hariç Tümünü Sil"));
    acSonBirAyHaricSil->setObjectName(QStringLiteral("acSonBirAyHaricSil"));
    pmTemizle->addSeparator();
    acTumunuSil = pmTemizle->addAction(QStringLiteral("Tümünü Sil"));
    acTumunuSil->setObjectName(QStringLiteral("acTumunuSil"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnTemizle);
    bottom->addStretch();
    bottom->addWidget(btnKapat);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    // The point (7, button height) is turned into screen coordinates, which opens the menu just
    // under the button's left edge.
    connect(btnTemizle, &QPushButton::clicked, this,
            [this] { pmTemizle->popup(btnTemizle->mapToGlobal(QPoint(7, btnTemizle->height()))); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::close);
    connect(acSeciliKaydiSil, &QAction::triggered, this, [this] { deleteSelected(); });
    connect(acSonBirAyHaricSil, &QAction::triggered, this, [this] { deleteBeforeLastMonth(); });
    connect(acTumunuSil, &QAction::triggered, this, [this] { deleteAll(); });

    // Connected before the first reload so that no reset is missed. A reset drops the current row;
    // with rows left the newest is chosen, and with none the message is cleared.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        if (model_.rowCount() > 0)
            grid->selectRow(0);
        showCurrentMessage();
    });
    model_.reload();
    // The columns exist only after the query has run. Hidden ones stay readable through record(),
    // which is how the message and the ID are fetched.
    grid->hideColumn(ColId);
    grid->hideColumn(ColMesaj);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrentMessage(); });
    if (model_.rowCount() > 0)
        grid->selectRow(0);
    showCurrentMessage();
}

// Without a current row, row() is -1 and the pane is emptied. Plain text is set so that markup in
// a message, such as a server's reply, appears as written.
void TFrmPimvarLog::showCurrentMessage()
{
    const int row = grid->currentIndex().row();
    memMesaj->setPlainText(row < 0 ? QString()
                                   : model_.record(row).value(QStringLiteral("MESAJ")).toString());
}

void TFrmPimvarLog::deleteSelected()
{
    const int row = grid->currentIndex().row();
    if (model_.rowCount() == 0 || row < 0)
        return;
    if (!AskYesNo(QStringLiteral("Seçili Güncelleme Günlüğü Kaydı Silinecek.") + kIrreversible))
        return;
    // The row is named by its ID, not by its place in the grid, which shifts as soon as the list
    // is loaded again.
    DeleteUpdateLogRow(QSqlDatabase::database(),
                       model_.record(row).value(QStringLiteral("ID")).toInt());
    model_.reload();
}

void TFrmPimvarLog::deleteBeforeLastMonth()
{
    if (model_.rowCount() == 0)
        return;
    if (!AskYesNo(QStringLiteral("Son Bir Ay Hariç Tüm Güncelleme Günlüğü Kayıtları Silinecek.") +
                  kIrreversible))
        return;
    // Today's date is passed in; which rows count as older is decided by the delete function.
    DeleteUpdateLogBeforeLastMonth(QSqlDatabase::database(), QDate::currentDate());
    model_.reload();
}

void TFrmPimvarLog::deleteAll()
{
    if (!AskYesNo(QStringLiteral("Tüm Güncelleme Günlüğü Kayıtları Silinecek.") + kIrreversible))
        return;
    DeleteWholeUpdateLog(QSqlDatabase::database());
    // The reload finds no rows after a full deletion, so the reset handler also clears the message
    // pane.
    model_.reload();
}

void ShowUpdateLog()
{
    // The form lives on the stack and exec() blocks until it is closed, so each call reads the log
    // anew.
    TFrmPimvarLog form;
    form.exec();
}
