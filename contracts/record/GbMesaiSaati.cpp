#include "GbMesaiSaati.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

GbMesaiSaati::GbMesaiSaati(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gbMesaiSaati"));
    auto *layout = new QHBoxLayout(this);
    EDNORMAL_MESAI = new QLineEdit(this);
    EDNORMAL_MESAI->setObjectName(QStringLiteral("EDNORMAL_MESAI"));
    layout->addWidget(new QLabel(QStringLiteral("Günlük Normal Mesai Saati"), this));
    layout->addWidget(EDNORMAL_MESAI);
    connect(EDNORMAL_MESAI, &QLineEdit::textEdited, this, &GbMesaiSaati::changed);
}

void GbMesaiSaati::showValues(const FileOptions &o)
{
    EDNORMAL_MESAI->setText(OptionDecimalText(o.mesai));
}

void GbMesaiSaati::readValues(FileOptions &o) const
{
    o.mesai = ParseOptionDecimal(EDNORMAL_MESAI->text());
}
