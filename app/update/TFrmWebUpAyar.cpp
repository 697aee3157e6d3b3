/*
 * Lets the user choose which updates load at program start, where they are looked for and, through
 * a link, the proxy. The constructor builds the controls, loads the stored values and then applies
 * the locks; OK writes back through SaveWebUpAyar. Each lock label doubles as the record of its
 * lock: hidden means the setting may be changed, and both the enabling of controls and the saving
 * go by that. The code asks isHidden() rather than isVisible(), because the latter is false for
 * everything until the dialog is on screen.
 */
#include "TFrmWebUpAyar.h"

#include "Dialogs.h"
#include "SettingsStore.h"
#include "TFrmProxyAyar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Starts hidden, which means unlocked; ApplyPolicyLocks shows it when its setting is locked.
QLabel *lockLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("(Kurum politikaları gereği ayar kapalı)"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    label->hide();
    return label;
}

QCheckBox *checkBox(const char *name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The stretch at the end keeps the lock text right beside its control instead of at the far edge.
QHBoxLayout *row(QWidget *control, QLabel *lock)
{
    auto *layout = new QHBoxLayout;
    layout->addWidget(control);
    layout->addWidget(lock);
    layout->addStretch();
    return layout;
}

} // namespace

TFrmWebUpAyar::TFrmWebUpAyar(const QSqlDatabase &db, const QString &table) : db_(db), table_(table)
{
    setObjectName(QStringLiteral("FrmWebUpAyar"));
    setWindowTitle(QStringLiteral("İnternet Güncelleştirmesi Ayarları"));
    LblCapt->setText(QStringLiteral("İnternet Güncelleştirmesi Ayarları"));

    cbAppAutoUp = checkBox("cbAppAutoUp",
                           QStringLiteral(" Program Güncellemelerini Otomatik Olarak Yükle"), this);
    cbEndeksAutoUp = checkBox(
        "cbEndeksAutoUp", QStringLiteral(" Endeks Güncellemelerini Otomatik Olarak Yükle"), this);
    cbBFUpg = checkBox("cbBFUpg",
                       QStringLiteral(" Birim Fiyat Güncellemelerini Otomatik Olarak Yükle"), this);
    cbAutoConnect =
        checkBox("cbAutoConnect", QStringLiteral(" İnternete Bağlı Değilse Otomatik Bağlan"), this);
    // Never shown, yet loaded and saved with the rest, so saving writes its stored value back
    // unchanged.
    cbAutoConnect->hide();
    lblAyarKapali_ProgramUpdate = lockLabel("lblAyarKapali_ProgramUpdate", this);
    lblAyarKapali_EndeksUpdate = lockLabel("lblAyarKapali_EndeksUpdate", this);
    lblAyarKapali_BirimFiyat = lockLabel("lblAyarKapali_BirimFiyat", this);
    lblAyarKapali_Proxy = lockLabel("lblAyarKapali_Proxy", this);
    lblAyarKapali_GuncellemeKontrol = lockLabel("lblAyarKapali_GuncellemeKontrol", this);

    pnGuncellemeKontrolTip = new QWidget(this);
    pnGuncellemeKontrolTip->setObjectName(QStringLiteral("pnGuncellemeKontrolTip"));
    rdGuncellemeKontolTip = new QWidget(pnGuncellemeKontrolTip);
    rdGuncellemeKontolTip->setObjectName(QStringLiteral("rdGuncellemeKontolTip"));
    rdWeb = new QRadioButton(QStringLiteral("Güncelleme Web Sitesi"), rdGuncellemeKontolTip);
    rdWeb->setObjectName(QStringLiteral("rdWeb"));
    rdKlasor = new QRadioButton(QStringLiteral("Yerel Klasör"), rdGuncellemeKontolTip);
    rdKlasor->setObjectName(QStringLiteral("rdKlasor"));
    auto *group = new QButtonGroup(rdGuncellemeKontolTip);
    // The ids match the values stored in GUNCELLEMEKONTROLTIP and returned by chosenSource(): 0
    // for the web site, 1 for the folder.
    group->addButton(rdWeb, 0);
    group->addButton(rdKlasor, 1);
    // The default that stands when LoadWebUpAyar leaves early because the panel is not shown.
    rdWeb->setChecked(true);
    auto *radios = new QVBoxLayout(rdGuncellemeKontolTip);
    radios->addWidget(rdWeb);
    radios->addWidget(rdKlasor);
    edGuncellemeKontolDirectory = new QLineEdit(pnGuncellemeKontrolTip);
    edGuncellemeKontolDirectory->setObjectName(QStringLiteral("edGuncellemeKontolDirectory"));
    auto *sourceLayout = new QVBoxLayout(pnGuncellemeKontrolTip);
    sourceLayout->addWidget(
        heading(QStringLiteral("Güncellemelerin Kontrol Edilceği Adres"), pnGuncellemeKontrolTip));
    sourceLayout->addLayout(row(rdGuncellemeKontolTip, lblAyarKapali_GuncellemeKontrol));
    sourceLayout->addWidget(edGuncellemeKontolDirectory);
    pnGuncellemeKontrolTip->hide();

    lblProxy = new QLabel(QStringLiteral("<a href=\"proxy\" style=\"color: blue;\">İnternete proxy "
                                         "(vekil) sunucu üzerinden bağlanıyorum.</a>"),
                          this);
    lblProxy->setObjectName(QStringLiteral("lblProxy"));
    lblProxy->setToolTip(
        QStringLiteral("Proxy Sunucu kullanıyorsanız, ayarları buradan yapabilirsiniz..."));
    btnTamam = new QPushButton(QStringLiteral("&Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    btnVazgec->setObjectName(QStringLiteral("btnVazgec"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnTamam);
    buttons->addWidget(btnVazgec);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(heading(QStringLiteral("Program Her Çalıştırıldığında"), this));
    layout->addLayout(row(cbAppAutoUp, lblAyarKapali_ProgramUpdate));
    layout->addLayout(row(cbEndeksAutoUp, lblAyarKapali_EndeksUpdate));
    layout->addLayout(row(cbBFUpg, lblAyarKapali_BirimFiyat));
    layout->addWidget(cbAutoConnect);
    layout->addWidget(pnGuncellemeKontrolTip);
    layout->addLayout(row(lblProxy, lblAyarKapali_Proxy));
    layout->addStretch();
    layout->addLayout(buttons);
    resize(460, 310);

    // idClicked comes only from the user's clicks, not from setChecked(), so ApplyPolicyLocks
    // calls sourceChanged() itself after loading.
    connect(group, &QButtonGroup::idClicked, this, [this] { sourceChanged(); });
    // The link's target is only a marker; activating it opens the proxy dialog. The result is kept
    // whichever button later closes this one.
    connect(lblProxy, &QLabel::linkActivated, this,
            [this] { proxyResult_ = ShowProxySettings(db_, table_); });
    // A refused save leaves the dialog open so that the missing folder can be entered.
    connect(btnTamam, &QPushButton::clicked, this, [this] {
        if (SaveWebUpAyar())
            accept();
    });
    connect(btnVazgec, &QPushButton::clicked, this, &QDialog::reject);

    // Loading comes first: ApplyPolicyLocks sets the folder field by the chosen source, which must
    // already be known.
    LoadWebUpAyar();
    ApplyPolicyLocks();
}

// A flag that was never stored reads as false, so an option is off and a lock is open by default.
bool TFrmWebUpAyar::flag(const char *key) const
{
    return ReadSettingBool(QString::fromLatin1(key), false, ScopeGlobal, 0, 0, table_, db_);
}

void TFrmWebUpAyar::writeFlag(const char *key, bool value) const
{
    WriteSettingBool(QString::fromLatin1(key), value, ScopeGlobal, 0, 0, table_, db_);
}

int TFrmWebUpAyar::chosenSource() const
{
    return rdKlasor->isChecked() ? 1 : 0;
}

void TFrmWebUpAyar::LoadWebUpAyar()
{
    cbAppAutoUp->setChecked(flag("WEBUPAPPAUTOUPD"));
    cbEndeksAutoUp->setChecked(flag("WEBUPENDEKSAUTOUPD"));
    cbBFUpg->setChecked(flag("WEBUPBFAUTOUPD"));
    cbAutoConnect->setChecked(flag("WEBUPAUTOCONNECT"));
    // The box is hidden but keeps its loaded value, which an unlocked save writes back.
    cbBFUpg->hide();
    const bool sourceShown = flag("GUNCELLEMEKONTROLTIPGOSTER");
    pnGuncellemeKontrolTip->setVisible(sourceShown);
    // Source and folder are not read when the panel is hidden; SaveWebUpAyar then stores the web
    // site and an empty folder.
    if (!sourceShown)
        return;
    resize(width(), 400);
    // Only 1 selects the folder; 0 or any other stored number falls back to the web site.
    const int source =
        ReadSettingInt(QStringLiteral("GUNCELLEMEKONTROLTIP"), ScopeGlobal, 0, 0, table_, db_);
    (source == 1 ? rdKlasor : rdWeb)->setChecked(true);
    edGuncellemeKontolDirectory->setText(ReadSettingStr(QStringLiteral("GUNCELLEMEKONTROLKLASOR"),
                                                        QString(), ScopeGlobal, 0, 0, table_, db_));
}

// Ties each lock setting to its label and control: a set flag shows the label and disables the
// control. A new lock needs a line here and a matching test in SaveWebUpAyar.
void TFrmWebUpAyar::ApplyPolicyLocks()
{
    const struct
    {
        const char *key;
        QLabel *label;
        QWidget *control;
    } locks[] = {
        {"AYARKAPALI_EXEUPG", lblAyarKapali_ProgramUpdate, cbAppAutoUp},
        {"AYARKAPALI_ENDEKSUPG", lblAyarKapali_EndeksUpdate, cbEndeksAutoUp},
        {"AYARKAPALI_BFUPG", lblAyarKapali_BirimFiyat, cbBFUpg},
        {"AYARKAPALI_PROXY", lblAyarKapali_Proxy, lblProxy},
        {"AYARKAPALI_GUNCELLEMEKONTROL", lblAyarKapali_GuncellemeKontrol, rdGuncellemeKontolTip}};
    for (const auto &lock : locks) {
        lock.label->setVisible(flag(lock.key));
        lock.control->setEnabled(lock.label->isHidden());
    }
    // The folder field is not inside the radio buttons' widget, so disabling that widget does not
    // reach it and it has to be set separately.
    edGuncellemeKontolDirectory->setEnabled(rdGuncellemeKontolTip->isEnabled());
    sourceChanged();
}

// Does nothing while the source is locked, so the field stays disabled. Otherwise it is open for
// the folder (1) and closed for the web site (0).
void TFrmWebUpAyar::sourceChanged()
{
    if (lblAyarKapali_GuncellemeKontrol->isHidden())
        edGuncellemeKontolDirectory->setEnabled(chosenSource() != 0);
}

bool TFrmWebUpAyar::SaveWebUpAyar()
{
    if (!pnGuncellemeKontrolTip->isHidden()) {
        // Checked before anything is written, so a refused save changes no setting. Blanks alone
        // count as empty, but the text is stored as typed.
        if (chosenSource() == 1 && edGuncellemeKontolDirectory->text().trimmed().isEmpty()) {
            ErrorBox(QStringLiteral("Güncellemelerin Kontrol Edileceği Klasörü Giriniz."));
            return false;
        }
        WriteSettingInt(QStringLiteral("GUNCELLEMEKONTROLTIP"), chosenSource(), ScopeGlobal, 0, 0,
                        table_, db_);
        WriteSettingStr(QStringLiteral("GUNCELLEMEKONTROLKLASOR"),
                        edGuncellemeKontolDirectory->text(), ScopeGlobal, 0, 0, table_, db_);
    } else {
        // With the panel hidden, the source goes back to the web site and any folder stored
        // earlier is cleared.
        WriteSettingInt(QStringLiteral("GUNCELLEMEKONTROLTIP"), 0, ScopeGlobal, 0, 0, table_, db_);
        WriteSettingStr(QStringLiteral("GUNCELLEMEKONTROLKLASOR"), QString(), ScopeGlobal, 0, 0,
                        table_, db_);
    }
    // A locked flag is not written at all, so its stored value stays as it was.
    if (lblAyarKapali_ProgramUpdate->isHidden())
        writeFlag("WEBUPAPPAUTOUPD", cbAppAutoUp->isChecked());
    if (lblAyarKapali_EndeksUpdate->isHidden())
        writeFlag("WEBUPENDEKSAUTOUPD", cbEndeksAutoUp->isChecked());
    if (lblAyarKapali_BirimFiyat->isHidden())
        writeFlag("WEBUPBFAUTOUPD", cbBFUpg->isChecked());
    writeFlag("WEBUPAUTOCONNECT", cbAutoConnect->isChecked());
    return true;
}

// The returned value comes from the proxy dialog and does not tell whether these settings were
// saved or cancelled.
bool ShowWebUpAyar(const QSqlDatabase &db, const QString &table)
{
    TFrmWebUpAyar dialog(db, table);
    dialog.exec();
    return dialog.proxyResult();
}
