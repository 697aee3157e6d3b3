/*
 * Builds the bound editors of the labour item forms and two whole sections, the period group and
 * the Madde 6 page. The small builders create a widget, name it and bind it to a dataset field;
 * the section builders put these together, lay them out and hand the pointers back in a struct.
 * The widgets belong to their Qt parents, so the struct owns nothing and its pointers last only as
 * long as the section. The one behaviour wired up here is locking the two computed amounts and
 * opening explanations; the amounts themselves are worked out elsewhere.
 */
#include "LabourFormWidgets.h"

#include "AmountEdit.h"
#include "DateEdit.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "FrmAciklama.h"
#include "NumberFormatRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AmountEdit *BoundNumberEdit(QWidget *parent, const char *name, SqlDataSet *rows, const QString &field, int kind)
{
    auto *edit = Named(new AmountEdit(parent), name);
    ApplyCurrencyEditFormat(edit, kind);
    bindField(edit, rows, field);
    return edit;
}

QCheckBox *BoundCheckBox(QWidget *parent, const char *name, const QString &caption, SqlDataSet *rows,
                         const QString &field)
{
    auto *box = Named(new QCheckBox(caption, parent), name);
    bindField(box, rows, field);
    return box;
}

// The topic is captured by value because the click comes long after this function has returned.
// The button is also the context of the connection, which therefore ends with it.
QPushButton *ExplanationButton(QWidget *parent, const char *name, int topic)
{
    auto *button = Named(new QPushButton(QStringLiteral("?"), parent), name);
    button->setFixedWidth(24);
    QObject::connect(button, &QPushButton::clicked, button, [topic] { ShowAciklama(topic); });
    return button;
}

bool SameField(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

LabourPeriodGroup BuildLabourPeriodGroup(QWidget *parent, SqlDataSet *item)
{
    LabourPeriodGroup g;
    g.box = Named(new QGroupBox(parent), "gbSure");
    g.basTarih = Named(new DateEdit(g.box), "DbBasTarih");
    g.bitTarih = Named(new DateEdit(g.box), "DbBitTarih");
    bindField(g.basTarih, item, QStringLiteral("BASLANGIC_TARIH"));
    bindField(g.bitTarih, item, QStringLiteral("BITIS_TARIH"));
    g.isinSuresi = Named(new QLineEdit(g.box), "dbtxtsure");
    bindField(g.isinSuresi, item, QStringLiteral("ISIN_SURESI"));
    g.gunlukUcret = BoundNumberEdit(g.box, "EDGUNLUKUCRET", item, QStringLiteral("GUNLUKUCRET"), 3);
    g.eksikGunVar = BoundCheckBox(g.box, "CBEksikGun", QStringLiteral("Eksik Gün Bedeli Düzenle"), item,
                                  QStringLiteral("EKSIKGUNVAR"));
    g.netMaas = BoundNumberEdit(g.box, "EDNETMAAS", item, QStringLiteral("NETMAAS"), 3);
    g.netMaasVar = BoundCheckBox(g.box, "CBNetMaas", QStringLiteral("Net Maaş Düzenle"), item,
                                 QStringLiteral("NETMAASVAR"));
    g.netMaasLabel = Named(new QLabel(QStringLiteral("Net Maaş"), g.box), "LblNetMaas");
    auto *grid = new QGridLayout(g.box);
    grid->addWidget(new QLabel(QStringLiteral("Başlangıç Ayı"), g.box), 0, 0);
    grid->addWidget(g.basTarih, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bitiş Ayı"), g.box), 0, 2);
    grid->addWidget(g.bitTarih, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("İşin Süresi"), g.box), 0, 4);
    grid->addWidget(g.isinSuresi, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Eksik Gün Bedeli"), g.box), 1, 0);
    grid->addWidget(g.gunlukUcret, 1, 1);
    grid->addWidget(g.eksikGunVar, 1, 2);
    // The topic is one less than the number in the button's name: "Ack2" opens topic 1, "Ack1"
    // topic 0.
    grid->addWidget(ExplanationButton(g.box, "Ack2", 1), 1, 3);
    grid->addWidget(g.netMaasLabel, 2, 0);
    grid->addWidget(g.netMaas, 2, 1);
    grid->addWidget(g.netMaasVar, 2, 2);
    grid->addWidget(ExplanationButton(g.box, "Ack1", 0), 2, 3);
    // "365 Gün" at the most; the spare width goes right of the fields.
    MakeShortEditor(g.isinSuresi, 10);
    // Widgets fill columns 0 to 5, so the empty column 6 takes the stretch. Another column of
    // fields would need this number raised.
    grid->setColumnStretch(6, 1);
    // The read-only state is set once by hand because toggled is emitted only on a change: a box
    // that starts unticked and stays so would leave its amount open for typing.
    for (auto [tick, edit] : {std::pair{g.netMaasVar, g.netMaas}, std::pair{g.eksikGunVar, g.gunlukUcret}}) {
        edit->setReadOnly(!tick->isChecked());
        QObject::connect(tick, &QCheckBox::toggled, edit, [edit](bool on) { edit->setReadOnly(!on); });
    }
    return g;
}

LabourMadde6Page BuildLabourMadde6Page(QWidget *parent, SqlDataSet *item, const QString &groupTitle)
{
    LabourMadde6Page m;
    m.page = Named(new QWidget(parent), "PMadde8");
    m.group = Named(new QGroupBox(groupTitle, m.page), "gbMadde6");
    m.rate = BoundNumberEdit(m.group, "EDASGARI_UCRET_F_ORAN", item, QStringLiteral("ASGARI_UCRET_F_ORAN"), 4);
    m.staffType = Named(new QComboBox(m.group), "cbPersonelTip");
    // The data of each entry equals its index. A new row gets PERSONELTIP 0 from
    // ApplyStaffRowDefaults and so starts as the first entry; a new type belongs at the end with
    // the next number.
    m.staffType->addItem(QStringLiteral("Normal Personel"), 0);
    m.staffType->addItem(QStringLiteral("Engelli Personel"), 1);
    m.staffType->addItem(QStringLiteral("Emekli Personel"), 2);
    bindField(m.staffType, item, QStringLiteral("PERSONELTIP"));
    MakeShortEditor(m.staffType);
    auto *fields = new QFormLayout(m.group);
    fields->addRow(QStringLiteral("Asgari Ücretin % Fazlası"), m.rate);
    fields->addRow(QStringLiteral("Personel Tipi"), m.staffType);
    auto *layout = new QVBoxLayout(m.page);
    layout->addWidget(new QLabel(QStringLiteral("Madde 6 - Asgari Ücret Farkı"), m.page));
    layout->addWidget(m.group);
    // The stretch takes the spare height, so the group stays at the top of the page.
    layout->addStretch();
    return m;
}
