#include "TFrmProxyAyar.h"

#include "ProxySettings.h"
#include "WholeNumberSpin.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

template <class Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TFrmProxyAyar::TFrmProxyAyar(const QSqlDatabase &db, const QString &table) : db_(db), table_(table)
{
    setObjectName(QStringLiteral("FrmProxyAyar"));
    setWindowTitle(QStringLiteral("Proxy (Vekil) Sunucu Ayarları"));
    LblCapt->setText(QStringLiteral("Proxy (Vekil) Sunucu Ayarları"));

    cbProxyEnabled =
        named(new QCheckBox(QStringLiteral(" İnternete Proxy Sunucu Üzerinden Bağlanıyorum"), this),
              "cbProxyEnabled");
    EdtServer = named(new QLineEdit(this), "EdtServer");
    EdtPort = named(new WholeNumberSpin(this), "EdtPort");
    EdtPort->setRange(0, 65535);
    EdtUserName = named(new QLineEdit(this), "EdtUserName");
    EdtPass = named(new QLineEdit(this), "EdtPass");
    EdtPass->setEchoMode(QLineEdit::Password);
    cbBasicAut =
        named(new QCheckBox(QStringLiteral(" Basit Doğrulama (Basic Authentication) Kullan"), this),
              "cbBasicAut");
    BtnReadSystem = named(new QPushButton(QStringLiteral("Bilgisayarımdaki Ayarları Oku"), this),
                          "BtnReadSystem");
    BtnKaydet = named(new QPushButton(QStringLiteral("&Kaydet"), this), "BtnKaydet");
    BtnVazgec = named(new QPushButton(QStringLiteral("&Vazgeç"), this), "BtnVazgec");

    server_ = new QGroupBox(QStringLiteral("Proxy (Vekil) Sunucu Ayarları"), this);
    auto *serverForm = new QFormLayout(server_);
    serverForm->addRow(QStringLiteral("Bilgisayar"), EdtServer);
    serverForm->addRow(QStringLiteral("Port No"), EdtPort);
    account_ = new QGroupBox(QStringLiteral("Proxy (Vekil) Sunucu Hesap Ayarları"), this);
    auto *accountForm = new QFormLayout(account_);
    accountForm->addRow(QStringLiteral("Kullanıcı Adı"), EdtUserName);
    accountForm->addRow(QStringLiteral("Parola"), EdtPass);
    accountForm->addRow(cbBasicAut);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnReadSystem);
    buttons->addStretch();
    buttons->addWidget(BtnKaydet);
    buttons->addWidget(BtnVazgec);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(cbProxyEnabled);
    layout->addWidget(server_);
    layout->addWidget(account_);
    layout->addLayout(buttons);

    TJEVProxyDBAyar stored;
    ReadProxySettingsFromDb(db_, table_, stored);
    cbProxyEnabled->setChecked(stored.ProxyEnabled);
    EdtServer->setText(stored.ProxyServer);
    EdtPort->setValue(stored.ProxyPort);
    EdtUserName->setText(stored.ProxyUserName);
    cbBasicAut->setChecked(stored.ProxyBasicAut);
    updateEnabled();

    connect(cbProxyEnabled, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    connect(BtnReadSystem, &QPushButton::clicked, this, [this] { readSystemSettings(); });
    connect(BtnKaydet, &QPushButton::clicked, this, [this] { save(); });
    connect(BtnVazgec, &QPushButton::clicked, this, [this] { reject(); });
}

void TFrmProxyAyar::updateEnabled()
{
    server_->setEnabled(cbProxyEnabled->isChecked());
    account_->setEnabled(cbProxyEnabled->isChecked());
}

void TFrmProxyAyar::readSystemSettings()
{
    QString host;
    int port = 0;
    bool enabled = false;
    ReadSystemProxySettings(host, port, enabled);
    cbProxyEnabled->setChecked(enabled);
    if (enabled) {
        EdtServer->setText(host);
        EdtPort->setValue(port);
    }
}

void TFrmProxyAyar::save()
{
    TJEVProxyDBAyar values;
    values.ProxyEnabled = cbProxyEnabled->isChecked();
    values.ProxyServer = EdtServer->text().trimmed();
    values.ProxyPort = EdtPort->value();
    values.ProxyUserName = EdtUserName->text();
    values.ProxyPassword = EdtPass->text();
    values.ProxyBasicAut = cbBasicAut->isChecked();
    SaveProxySettingsToDb(db_, table_, values);
    saved_ = true;
    accept();
}

bool ShowProxySettings(const QSqlDatabase &db, const QString &table)
{
    TFrmProxyAyar dialog(db, table);
    dialog.exec();
    return dialog.saved();
}
