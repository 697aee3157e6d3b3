/*
 * Lets the user choose which columns the file list shows. The constructor makes a box for each
 * entry of CustomisableColumns, ticked from the list's present state and kept in boxes_ under its
 * field name. Uygula writes the ticks back through setColumnShown and closes the dialog, while
 * Vazgeç closes it and leaves the list as it was.
 */
#include "TFRmDosyaListesiDuzen.h"

#include "TFrmDosyaListesi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFRmDosyaListesiDuzen::TFRmDosyaListesiDuzen(TFrmDosyaListesi &list) : QDialog(&list), list_(list)
{
    setObjectName(QStringLiteral("FRmDosyaListesiDuzen"));
    setWindowTitle(QStringLiteral("Dosya Listesindeki Sütunları Düzenle"));
    auto *layout = new QVBoxLayout(this);
    for (const auto &[field, caption] : TFrmDosyaListesi::CustomisableColumns()) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QStringLiteral("CB") + field);
        box->setChecked(list_.isColumnShown(field));
        boxes_.insert(field, box);
        layout->addWidget(box);
    }
    auto *apply = new QPushButton(QStringLiteral("Uygula"), this);
    apply->setObjectName(QStringLiteral("BtnUygula"));
    auto *cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    cancel->setObjectName(QStringLiteral("BtnVazgec"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(apply, &QPushButton::clicked, this, [this] {
        this->apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint());
}

// Each call changes one field independently of the others, so the unordered walk through the hash
// does not affect the result.
void TFRmDosyaListesiDuzen::apply()
{
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
        list_.setColumnShown(it.key(), it.value()->isChecked());
}
