/*
 * Shows the daily working hours in one amount field without decimals and moves the value between
 * that field and the file options, with no copy of its own.
 */
#include "GbMesaiSaati.h"

#include "AmountEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

GbMesaiSaati::GbMesaiSaati(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gbMesaiSaati"));
    auto *layout = new QHBoxLayout(this);
    EDNORMAL_MESAI = new AmountEdit(this);
    EDNORMAL_MESAI->setObjectName(QStringLiteral("EDNORMAL_MESAI"));
    EDNORMAL_MESAI->setDecimals(0);
    auto *label = new QLabel(QStringLiteral("Günlük Normal Mesai Saati"), this);
    label->setBuddy(EDNORMAL_MESAI);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(EDNORMAL_MESAI);
    layout->addStretch();
    // Qt sends textEdited for the user's typing and not for text set by code, so no loading flag
    // is needed.
    connect(EDNORMAL_MESAI, &QLineEdit::textEdited, this, &GbMesaiSaati::changed);
}

void GbMesaiSaati::showValues(const FileOptions &o)
{
    EDNORMAL_MESAI->setValue(o.mesai);
}

void GbMesaiSaati::readValues(FileOptions &o) const
{
    o.mesai = EDNORMAL_MESAI->value();
}
