/*
 * Moves two check box choices between the screen and a FileOptions value. showValues fills the
 * boxes and sets the visibility of their group, readValues writes them back, and a click by the
 * user is passed on as changed().
 */
#include "TsOzelDurumlar2Page.h"

#include "FrmAciklama.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TsOzelDurumlar2Page::TsOzelDurumlar2Page(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsOzelDurumlar2"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Dosya Özel Ayarları 2"), this), 0, 0);
    gbYYKesintiHesabi = new QGroupBox(QStringLiteral("Yemek/Yol Kesinti Hesabı"), this);
    gbYYKesintiHesabi->setObjectName(QStringLiteral("gbYYKesintiHesabi"));
    auto *group = new QGridLayout(gbYYKesintiHesabi);
    cbYolKesinti = new QCheckBox(QStringLiteral("Yol Kesintisinde Çalışılan Güne Göre Hesap Yap"),
                                 gbYYKesintiHesabi);
    cbYolKesinti->setObjectName(QStringLiteral("cbYolKesinti"));
    cbYemekKesinti = new QCheckBox(
        QStringLiteral("Yemek Kesintisinde Çalışılan Güne Göre Hesap Yap"), gbYYKesintiHesabi);
    cbYemekKesinti->setObjectName(QStringLiteral("cbYemekKesinti"));
    auto *help = new QPushButton(QStringLiteral("?"), gbYYKesintiHesabi);
    help->setObjectName(QStringLiteral("btnKesintiAciklama"));
    help->setAutoDefault(false);
    group->addWidget(cbYolKesinti, 0, 0);
    group->addWidget(cbYemekKesinti, 1, 0);
    group->addWidget(help, 0, 1, 2, 1);
    grid->addWidget(gbYYKesintiHesabi, 1, 0);
    // The empty row 2 takes the spare height, which keeps the title and the group at the top.
    grid->setRowStretch(2, 1);
    connect(help, &QPushButton::clicked, this, [] { ShowAciklama(9); });
    // clicked is not emitted by setChecked(), so showValues can fill the boxes without raising
    // changed().
    for (QCheckBox *box : {cbYolKesinti, cbYemekKesinti})
        connect(box, &QCheckBox::clicked, this, &TsOzelDurumlar2Page::changed);
}

void TsOzelDurumlar2Page::showValues(const FileOptions &o)
{
    cbYolKesinti->setChecked(o.yolCalisilanGuneGore);
    cbYemekKesinti->setChecked(o.yemekCalisilanGuneGore);
    setMealOrTransport(o.mealOrTransport());
}

// Both boxes are read even while their group is hidden; the other options in the value are left as
// they were.
void TsOzelDurumlar2Page::readValues(FileOptions &o) const
{
    o.yolCalisilanGuneGore = cbYolKesinti->isChecked();
    o.yemekCalisilanGuneGore = cbYemekKesinti->isChecked();
}

// Hiding the group leaves the ticks alone, so they are still there when it is shown again.
void TsOzelDurumlar2Page::setMealOrTransport(bool paid) { gbYYKesintiHesabi->setVisible(paid); }
