// "Sendikal Yardım Ver": the union aids picked from the file's list go to
// the personnel records of the selected rows.
#include "TfrmPuantajCetveliP01.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "Dialogs.h"
#include "P01UnionAids.h"
#include "SqlDataSet.h"
#include "TFrmTisSendikalYardimlar.h"

#include <QAction>

void TfrmPuantajCetveliP01::wireUnionAidAction()
{
    acTISEkle->setEnabled(true);
    connect(acTISEkle, &QAction::triggered, this, &TfrmPuantajCetveliP01::acTISEkleExecute);
}

void TfrmPuantajCetveliP01::acTISEkleExecute()
{
    if (!QPuantaj->isActive() || QPuantaj->isEmpty())
        return;
    // The focused id, the selection and the persons are all taken before the dialog opens, so the
    // aids go to the rows chosen at the click.
    const QVariant focused = QPuantaj->value(QStringLiteral("ID"));
    const bool rowsSelected = !grid->selectedRows().isEmpty();
    const QList<int> persons = cellSelection().persons;
    ShowTisSendikalYardimlar(true, 3);
    bool given = false;
    try {
        GiveP01UnionAids(persons);
        // Set only when giving the aids did not throw, so an error is never followed by the
        // success message.
        given = true;
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    QPuantaj->locate(QStringLiteral("ID"), focused);
    // With only a focused row and no selection, the method ends without this message.
    if (given && rowsSelected)
        InfoBox(QStringLiteral("Seçilen Sendikal Yardım Personel Özlük Dosyalarına Aktarıldı."));
}
