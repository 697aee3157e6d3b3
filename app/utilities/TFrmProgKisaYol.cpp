/*
 * Offers five target folders as check boxes and has the launchers written when the user triggers
 * the create action. The handler copies the boxes into a ShortcutChoice, passes it to
 * CreateChosenShortcuts with the program's path and title, shows a message and closes the form.
 * The caption, the close action and the client area come from the base class.
 */
#include "TFrmProgKisaYol.h"

#include "ActionButton.h"
#include "Dialogs.h"
#include "ShortcutChoice.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QCheckBox *Box(const QString &name, const QString &text, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

// The title appears on the form and also becomes the launchers' description, falling back to the
// application name when the display name is empty.
QString ProgramTitle()
{
    const QString title = QApplication::applicationDisplayName();
    return title.isEmpty() ? QApplication::applicationName() : title;
}

} // namespace

TFrmProgKisaYol::TFrmProgKisaYol(const QString &programPath) : programPath_(programPath)
{
    setObjectName(QStringLiteral("FrmProgKisaYol"));
    LblCapt->setText(QStringLiteral(" Programın Kısayollarını Oluştur"));
    acClose->setText(QStringLiteral("Kapat"));
    acOlustur = NamedAction(QStringLiteral("acOlustur"), QStringLiteral("Oluştur"), this);

    auto *intro = new QLabel(QStringLiteral("Kısayolu Oluşturulacak (Şu an Çalışan) Programın "), this);
    // Both values go in through one arg call, so a "%1" or "%2" inside the title or the path is
    // not replaced in turn.
    auto *program = new QLabel(
        QStringLiteral("Adı            : %1\n\nKlasörü     : %2 ").arg(ProgramTitle(), programPath_),
        this);
    program->setObjectName(QStringLiteral("LblProgram"));
    program->setTextFormat(Qt::PlainText);

    auto *folders = new QGroupBox(QStringLiteral("Kısayol Oluşturulacak Klasörler  "), this);
    // The starting ticks match the defaults of ShortcutChoice but are not tied to them; a new
    // default has to be set in both places.
    EDM = Box(QStringLiteral("EDM"), QStringLiteral("Masa Üstü"), true, folders);
    // The label takes the group's name from the constant that ShortcutTargets uses as the
    // subfolder, so the two cannot drift apart.
    EDPA = Box(QStringLiteral("EDPA"), QStringLiteral("Programlar Altında ") + ProductMenuFolder,
               true, folders);
    EDP = Box(QStringLiteral("EDP"), QStringLiteral("Programlar"), false, folders);
    EDS = Box(QStringLiteral("EDS"), QStringLiteral("Başlangıç"), false, folders);
    EDB = Box(QStringLiteral("EDB"), QStringLiteral("Baslat"), false, folders);
    auto *boxes = new QVBoxLayout(folders);
    for (QCheckBox *box : {EDM, EDPA, EDP, EDS, EDB})
        boxes->addWidget(box);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(intro);
    layout->addWidget(program);
    layout->addWidget(folders);
    layout->addLayout(ActionRow({}, {acOlustur, acClose}, this));

    // All five fields are overwritten from the boxes, so the defaults of ShortcutChoice play no
    // part here. A box added to the form needs its own line in this handler.
    connect(acOlustur, &QAction::triggered, this, [this] {
        ShortcutChoice choice;
        choice.desktop = EDM->isChecked();
        choice.programsProductGroup = EDPA->isChecked();
        choice.programs = EDP->isChecked();
        choice.startup = EDS->isChecked();
        choice.startMenu = EDB->isChecked();
        CreateChosenShortcuts(choice, programPath_, ProgramTitle());
        InfoBox(QStringLiteral("Kısayollar Oluşturuldu"));
        close();
    });
}

void ShowProgKisaYol()
{
    TFrmProgKisaYol form(QApplication::applicationFilePath());
    form.exec();
}
