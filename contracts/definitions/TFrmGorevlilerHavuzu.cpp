/*
 * Lets the user search, add, edit and delete the institution's officials in a modal dialog. One
 * read-only dataset over KURUMPERS feeds the grid, and its current row is the official that
 * editing and deleting work on. Changes are written elsewhere, through ShowPersonelDetay and
 * DeleteOfficial, so each of these paths ends in reopen() to make the grid show them. The search
 * only filters the dataset and writes nothing. The action handlers run inside RunGuarded.
 */
#include "TFrmGorevlilerHavuzu.h"

#include "ActionButton.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "GorevlilerStore.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TanimlarStore.h"
#include "TfrmPersonelDetay.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QList<GridField> kGridFields = {
    {QStringLiteral("PERSADI"), QStringLiteral("Görevli Ad Soyad")},
    {QStringLiteral("UNVAN"), QStringLiteral("Unvanı")}};

} // namespace

TFrmGorevlilerHavuzu::TFrmGorevlilerHavuzu()
{
    setObjectName(QStringLiteral("FrmGorevlilerHavuzu"));
    LblCapt->setText(QStringLiteral("Görevliler Havuzu"));
    setWindowTitle(LblCapt->text());
    resize(640, 480);

    // The grid shows two columns, but acSilExecute also reads PERSONELID from the current row, so
    // the query must keep returning it.
    QKurumPers = new SqlDataSet(QStringLiteral("SELECT * FROM KURUMPERS\nORDER BY PERSADI"), this);
    QKurumPers->setObjectName(QStringLiteral("QKurumPers"));
    QKurumPers->setReadOnly(true);

    EdAra = new QLineEdit(this);
    EdAra->setObjectName(QStringLiteral("EdAra"));
    GridGorevli = new QTableView(this);
    GridGorevli->setObjectName(QStringLiteral("GridGorevli"));
    GridGorevli->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridGorevli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SqlDataSetModel::attach(GridGorevli, QKurumPers);

    acAra = NamedAction(QStringLiteral("acAra"), QStringLiteral("Ara"), this);
    acYeni = NamedAction(QStringLiteral("acYeni"), QStringLiteral("&Yeni"), this);
    acDuzelt = NamedAction(QStringLiteral("acDuzelt"), QStringLiteral("&Düzelt"), this);
    acSil = NamedAction(QStringLiteral("acSil"), QStringLiteral("&Sil"), this);
    connect(acAra, &QAction::triggered, this, [this] { RunGuarded([this] { search(); }); });
    // Typing triggers the same action as the button, so the list narrows with each change of the
    // text.
    connect(EdAra, &QLineEdit::textChanged, acAra, &QAction::trigger);
    connect(acYeni, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            ShowPersonelDetay(QString());
            reopen();
        });
    });
    connect(acDuzelt, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            // The official is handed over by name, not by id; a new one is opened with a null
            // name. The dialog's outcome is not looked at, so the list is read again even after a
            // cancelled edit.
            ShowPersonelDetay(QKurumPers->value(QStringLiteral("PERSADI")).toString());
            reopen();
        });
    });
    connect(acSil, &QAction::triggered, this, [this] { RunGuarded([this] { acSilExecute(); }); });

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(EdAra, 1);
    searchRow->addWidget(ActionButton(acAra, this));
    auto *buttons = ActionRow({acYeni, acDuzelt, acSil}, {acClose}, this);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(searchRow);
    layout->addWidget(GridGorevli, 1);
    layout->addLayout(buttons);

    // SELECT * names no columns itself, so the dataset is opened before the grid's columns are
    // chosen and fitted.
    OpenChecked(*QKurumPers);
    ShowOnlyFields(GridGorevli, kGridFields);
    FitGridColumns(GridGorevli);
}

void TFrmGorevlilerHavuzu::search()
{
    // Blank text yields an empty filter, so clearing the box brings all rows back.
    QKurumPers->setFilter(ContainsFilter(QStringLiteral("PERSADI"), EdAra->text()));
}

void TFrmGorevlilerHavuzu::reopen()
{
    ReopenDataSet(*QKurumPers);
}

void TFrmGorevlilerHavuzu::acSilExecute()
{
    // Without rows there is no current official to ask about or delete.
    if (QKurumPers->isEmpty())
        return;
    if (DlgConfirm(QStringLiteral("Seçili görevliye ait bilgiler silinecek.\rBu silme işlemi geri "
                                  "alınamaz, ONAYLIYOR MUSUNUZ ?"),
                   0, true) != mrYes)
        return;
    const QString name = QKurumPers->value(QStringLiteral("PERSADI")).toString();
    // Signature rows refer to officials by name, so their use is counted by name. The second
    // question comes only when the count is above zero, and anything but yes to either question
    // leaves the official in place.
    if (SignatureRowsNaming(name) > 0 &&
        DlgConfirm(QStringLiteral("Bu Kişi Kaşe Şablonlarında Bulunuyor.\nSilmek İstediğinizden "
                                  "Emin misiniz?"),
                   0, true) != mrYes)
        return;
    DeleteOfficial(QKurumPers->value(QStringLiteral("PERSONELID")).toInt(), name);
    reopen();
}

void ShowGorevlilerHavuzu()
{
    TFrmGorevlilerHavuzu form;
    form.exec();
}
