/*
 * Shows two yes/no questions, on electricity funds and on consumption tax, and keeps the answers
 * in options_. showValues loads that copy, the toggles change it, and readValues hands back its
 * two answers without asking the buttons. Since ApplyElectricityFunds may change the tax answer,
 * fundsChanged shows that answer again. loading_ keeps buttons set by code from counting as user
 * edits.
 */
#include "GbElkFon.h"

#include "FrmAciklama.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

GbElkFon::GbElkFon(bool newFile, QWidget *parent) : QWidget(parent), newFile_(newFile)
{
    setObjectName(QStringLiteral("gbElkFon"));
    auto *grid = new QGridLayout(this);
    // Each pair needs a parent box of its own: radio buttons exclude one another among siblings,
    // so four under one parent would allow a single answer in all.
    auto yesNo = [this](const char *name, QWidget *box, QRadioButton *&no) {
        auto *layout = new QHBoxLayout(box);
        auto *yes = new QRadioButton(QStringLiteral("Evet"), box);
        yes->setObjectName(QLatin1String(name));
        no = new QRadioButton(QStringLiteral("Hayır"), box);
        no->setObjectName(QLatin1String(name) + QStringLiteral("_HAYIR"));
        layout->addWidget(yes);
        layout->addWidget(no);
        return yes;
    };
    auto *fundsBox = new QWidget(this);
    edFonDahil = yesNo("edFonDahil", fundsBox, edFonDahilHayir);
    auto *help = new QPushButton(QStringLiteral("?"), this);
    help->setObjectName(QStringLiteral("btnFonAciklama"));
    help->setAutoDefault(false);
    lblBTVHesaplansin =
        new QLabel(QStringLiteral("Belediye Tüketim Vergisi Hesaplansın mı?"), this);
    lblBTVHesaplansin->setObjectName(QStringLiteral("lblBTVHesaplansin"));
    edBTVHesaplansinBox = new QWidget(this);
    edBTVHesaplansin = yesNo("edBTVHesaplansin", edBTVHesaplansinBox, edBTVHesaplansinHayir);
    grid->addWidget(new QLabel(QStringLiteral("Birim Fiyata Fonlar Dahil Mi?"), this), 0, 0);
    grid->addWidget(fundsBox, 0, 1);
    grid->addWidget(help, 0, 2);
    grid->addWidget(lblBTVHesaplansin, 1, 0);
    grid->addWidget(edBTVHesaplansinBox, 1, 1);
    connect(help, &QPushButton::clicked, this, [] { ShowAciklama(17); });
    // Only the yes button is connected. Choosing no unchecks it and arrives here as on == false,
    // so one change is handled once.
    connect(edFonDahil, &QRadioButton::toggled, this, [this](bool on) {
        if (!loading_)
            fundsChanged(on);
    });
    connect(edBTVHesaplansin, &QRadioButton::toggled, this, [this](bool on) {
        if (loading_)
            return;
        options_.btvHesaplansin = on ? 1 : 0;
        emit changed();
    });
}

void GbElkFon::showValues(const FileOptions &o)
{
    loading_ = true;
    // The whole record is kept, since ApplyElectricityFunds works on all of it, although
    // readValues returns two fields.
    options_ = o;
    (o.elkFonDahil ? edFonDahil : edFonDahilHayir)->setChecked(true);
    (o.btvHesaplansin.value_or(0) == 1 ? edBTVHesaplansin : edBTVHesaplansinHayir)->setChecked(true);
    lblBTVHesaplansin->setVisible(!o.elkFonDahil);
    edBTVHesaplansinBox->setVisible(!o.elkFonDahil);
    loading_ = false;
}

void GbElkFon::readValues(FileOptions &o) const
{
    o.elkFonDahil = options_.elkFonDahil;
    o.btvHesaplansin = options_.btvHesaplansin;
}

void GbElkFon::setElektrikAlim(bool evet)
{
    setVisible(evet);
    // loading_ is off here, so the click path runs: toggled leads to fundsChanged, which updates
    // options_ and emits changed.
    if (newFile_ && options_.elkFonDahil != evet)
        (evet ? edFonDahil : edFonDahilHayir)->setChecked(true);
}

void GbElkFon::fundsChanged(bool fonDahil)
{
    ApplyElectricityFunds(options_, fonDahil, newFile_);
    // Without the guard a changed tax button would emit changed a second time.
    loading_ = true;
    (options_.btvHesaplansin.value_or(0) == 1 ? edBTVHesaplansin : edBTVHesaplansinHayir)
        ->setChecked(true);
    loading_ = false;
    lblBTVHesaplansin->setVisible(!fonDahil);
    edBTVHesaplansinBox->setVisible(!fonDahil);
    emit changed();
}
