/*
 * Lets the user rename the column captions of one item's timesheet and stores them in
 * DOSYA_POZ_PUANTAJ_BASLIK. The constructor sets the query's update table and parameter, builds
 * the buttons, then opens the query and attaches the grid to it. Edits go from the grid into
 * QBaslik, and the two actions either post the row being edited or cancel it before the dialog
 * closes. ShowPuantajBaslikTanim runs the whole dialog and ends quietly if the query can't be
 * opened.
 */
#include "TFrmPuantajBaslikTanim.h"

#include "DbHelpers.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "SilentAbort.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The GORUNSUN = 1 test sits in the WHERE clause, so a caption without a matching PUANTAJ_BASLIK
// row is left out in spite of the LEFT JOIN.
TFrmPuantajBaslikTanim::TFrmPuantajBaslikTanim(int dosyaPozId, QWidget *parent)
    : TFormDxSkinModal1(ParentRule::Given, parent),
      QBaslik(new SqlDataSet(
          QStringLiteral(
              "SELECT d.ID, d.DOSYA_POZ_ID, d.PUANTAJ_TABLO, d.F_ADI, b.F_BASLIK_ORJ, d.F_BASLIK, "
              "b.GORUNSUN FROM DOSYA_POZ_PUANTAJ_BASLIK d LEFT JOIN PUANTAJ_BASLIK b "
              "ON b.PUANTAJ_TABLO = d.PUANTAJ_TABLO AND b.F_ADI = d.F_ADI "
              "WHERE d.DOSYA_POZ_ID = :PrmDosyaPozID AND b.GORUNSUN = 1 "
              "AND upper(d.F_ADI) NOT IN ('SIRA_NO', 'GRUP_ID', 'GERCEK_GUN_SAYISI', "
              "'GERCEKGUNSAYISI', 'SERBESTGIRIS') ORDER BY d.PUANTAJ_TABLO, d.ID"),
          this)),
      grid(new QTableView(this)), AcKaydet(new QAction(QStringLiteral("Kaydet"), this)),
      AcKapat(new QAction(QStringLiteral("Vazgeç"), this))
{
    setObjectName(QStringLiteral("FrmPuantajBaslikTanim"));
    LblCapt->setText(QStringLiteral("Puantaj Başlık Tanımları"));
    QBaslik->setObjectName(QStringLiteral("QBaslik"));
    // The query joins two tables, so the one that takes the changes and its key are named here.
    QBaslik->setUpdateTable(QStringLiteral("DOSYA_POZ_PUANTAJ_BASLIK"), QStringLiteral("ID"));
    QBaslik->setParam(QStringLiteral("PrmDosyaPozID"), dosyaPozId);
    grid->setObjectName(QStringLiteral("cxGridBaslik"));
    AcKaydet->setObjectName(QStringLiteral("AcKaydet"));
    AcKapat->setObjectName(QStringLiteral("AcKapat"));
    AcKapat->setShortcut(Qt::Key_Escape);
    addAction(AcKaydet);
    addAction(AcKapat);
    connect(AcKaydet, &QAction::triggered, this, [this] {
        PostChecked(*QBaslik);
        accept();
    });
    connect(AcKapat, &QAction::triggered, this, [this] {
        CancelIfEditing(*QBaslik);
        reject();
    });

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QAction *action : {AcKaydet, AcKapat}) {
        auto *button = new QPushButton(action->text(), clientArea());
        // The buttons trigger the actions, so Escape and the Vazgeç button run the same cancel
        // code.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    OpenChecked(*QBaslik);
    // The shipped caption is there to compare with, never to edit.
    SqlDataSetModel::attach(grid, QBaslik)->setEditableFields({QStringLiteral("F_BASLIK")});
    ShowOnlyFields(grid, {{QStringLiteral("F_BASLIK_ORJ"), QStringLiteral("Orjinal Başlık")},
                          {QStringLiteral("F_BASLIK"), QStringLiteral("Kullanılan Başlık")}});
    FitGridColumns(grid);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// OpenChecked runs in the constructor, so a SilentAbort from it skips exec and the function simply
// returns.
void ShowPuantajBaslikTanim(int dosyaPozId, QWidget *parent)
{
    try {
        TFrmPuantajBaslikTanim dialog(dosyaPozId, parent);
        dialog.exec();
    } catch (const SilentAbort &) {
        // The open failure was shown.
    }
}
