/*
 * Edits the twelve month fields of the dataset's current row through bound edits, so typing goes
 * to the caller's dataset and not to a copy. The dataset is held by reference: it must outlive the
 * dialog, and its current row must not move while the dialog is open.
 */
#include "TFrmFiyatFarkiEndeksDuzenle.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "AppError.h"
#include "DateHelpers.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FieldBinding.h"
#include "SqlDataSet.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrmFiyatFarkiEndeksDuzenle::TFrmFiyatFarkiEndeksDuzenle(SqlDataSet &indices, int year)
    : indices_(indices)
{
    setObjectName(QStringLiteral("FrmFiyatFarkiEndeksDuzenle"));
    // The code and the name are filled in by one two-argument call, so a text such as "%3" inside
    // the code is not mistaken for a placeholder.
    setWindowTitle(QStringLiteral("  %1 Yılı \"%2-%3\" Bilgileri")
                       .arg(year)
                       .arg(indices.asString(QStringLiteral("ENDEKS_KODU")),
                            indices.asString(QStringLiteral("ENDEKS"))));
    LblCapt->setText(windowTitle());
    resize(460, 480);

    auto *form = new QFormLayout;
    for (int month = 1; month <= 12; ++month) {
        auto *edit = new AmountEdit(this);
        edit->setObjectName(QStringLiteral("EdM%1").arg(month));
        // Index values carry six decimals.
        edit->setDecimals(6);
        bindField(edit, &indices, QStringLiteral("M%1").arg(month));
        form->addRow(TurkishMonthName(month), edit);
        EdAylar.append(edit);
    }

    acKaydet = NamedAction(QStringLiteral("acKaydet"), QStringLiteral("Kaydet"), this);
    acVazgec = NamedAction(QStringLiteral("acVazgec"), QStringLiteral("Vazgeç"), this);
    acVazgec->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(acKaydet, &QAction::triggered, this, [this] { save(); });
    connect(acVazgec, &QAction::triggered, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(ActionRow({}, {acKaydet, acVazgec}, this));
}

void TFrmFiyatFarkiEndeksDuzenle::save()
{
    // A refused post is reported and the dialog stays open with the typed values. Other exception
    // types are not caught here.
    try {
        PostChecked(indices_);
    } catch (const AppError &e) {
        DlgError(e.message());
        return;
    }
    accept();
}
