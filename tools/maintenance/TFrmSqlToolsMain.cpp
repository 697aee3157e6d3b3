/*
 * Builds the maintenance window with its backup, restore and upkeep pages, and passes the user's
 * choices to MaintenanceTasks. The constructor only lays out the widgets; FormShow then fills the
 * labels from the default connection, which must be set up by then. The button handlers check the
 * input, ask where data is at stake, run one task and show an AppError as a dialog. Restoring
 * takes two steps in a stack: the administrator login is tested first, and the file page then
 * reads the same login fields again for the restore itself.
 */
#include "TFrmSqlToolsMain.h"

#include "AppError.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "MaintenanceTasks.h"
#include "TzqFormStorage.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

using namespace MaintenanceTasks;

namespace {

const QString kTitle = QStringLiteral("Tarvelo Veritabanı Bakımı");
const QString kServerLogin = QStringLiteral("Veritabanı Sunucusu");

// The form is the receiver of the connection, so Qt drops it when the form is destroyed.
QPushButton *actionButton(const QString &text, QWidget *parent,
                          void (TFrmSqlToolsMain::*handler)(), TFrmSqlToolsMain *form)
{
    auto *button = new QPushButton(text, parent);
    QObject::connect(button, &QPushButton::clicked, form, handler);
    return button;
}

QLabel *explanation(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Finds out by really creating a file, since permission flags do not tell the whole story on
// network or read-only drives. Qt replaces the X letters to get an unused name, and the file is
// removed when probe goes out of scope.
bool folderIsWritable(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("yazmadeneme_XXXXXX")));
    return probe.open();
}

} // namespace

// autoBackupFolder is kept for RestoreBackup, which puts the dump of the current database there
// before the swap. Opening a folder goes through a stored function, so it can be exchanged without
// touching the handler that calls it.
TFrmSqlToolsMain::TFrmSqlToolsMain(const QString &autoBackupFolder, QWidget *parent)
    : QMainWindow(parent),
      autoBackupFolder_(autoBackupFolder),
      openFolder_([](const QString &folder) {
          return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
      })
{
    setObjectName(QStringLiteral("FrmSqlToolsMain"));
    setWindowTitle(kTitle);
    auto *tools = addToolBar(QStringLiteral("Araçlar"));
    tools->setMovable(false);
    tools->addAction(QStringLiteral("Kapat"), this, &QWidget::close);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *header = new QLabel(kTitle, central);
    QFont font = header->font();
    // Relative to the desktop's own font size: 10 points become 14.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    header->setFont(font);
    layout->addWidget(header);

    auto *info = new QGroupBox(QStringLiteral("Veri Tabanı Bilgileri"), central);
    auto *form = new QFormLayout(info);
    // These four stay empty until FormShow, so building the window needs no database.
    LblSunucu = new QLabel(info);
    LblVeriTabani = new QLabel(info);
    LblVersiyon = new QLabel(info);
    LblBoyut = new QLabel(info);
    form->addRow(QStringLiteral("Veritabanı Sunucusu"), LblSunucu);
    form->addRow(QStringLiteral("Veri Tabanı"), LblVeriTabani);
    form->addRow(QStringLiteral("Veri Tabanı Versiyonu"), LblVersiyon);
    form->addRow(QStringLiteral("Veri Tabanı Boyutu"), LblBoyut);
    layout->addWidget(info);

    Pages = new QTabWidget(central);
    Pages->setObjectName(QStringLiteral("Pages"));
    // The build functions also create the fields used further down: EDYedekFile for the storage
    // and warning_ for the timer. They must run before either is used.
    Pages->addTab(buildBackupPage(), QStringLiteral("Yedek Al"));
    Pages->addTab(buildRestorePage(), QStringLiteral("Yedekten Geri Yükle"));
    Pages->addTab(buildShrinkPage(), QStringLiteral("Veri Tabanı Bakımı"));
    layout->addWidget(Pages, 1);
    setCentralWidget(central);
    // Wide enough for the three page tabs and the folder line side by side.
    setMinimumWidth(qMax(560, Pages->tabBar()->sizeHint().width() + 40));

    blink_ = new QTimer(this);
    // On a hidden page isVisible() is false, so a tick there just leaves the label set to show. It
    // blinks once the restore step is on screen.
    connect(blink_, &QTimer::timeout, this, [this] { warning_->setVisible(!warning_->isVisible()); });

    // The window's place and the backup folder come back on the next run.
    auto *storage = new TzqFormStorage(this);
    // Ties the saved value to the field's "text" property under a fixed key; changing the key
    // would lose the folder saved by earlier runs.
    storage->addProperty(QStringLiteral("EDYedekFile.Text"), EDYedekFile, "text");
}

QWidget *TFrmSqlToolsMain::buildBackupPage()
{
    // Made without a parent, because addTab in the constructor takes ownership of the page.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(explanation(
        QStringLiteral("Veri tabanının tam yedeğini seçilen klasöre iki dosya olarak alır."), page));
    auto *row = new QHBoxLayout;
    EDYedekFile = new QLineEdit(page);
    EDYedekFile->setObjectName(QStringLiteral("EDYedekFile"));
    row->addWidget(EDYedekFile, 1);
    row->addWidget(actionButton(QStringLiteral("..."), page,
                                &TFrmSqlToolsMain::EDDosyaYolPropertiesButtonClick, this));
    layout->addLayout(row);
    layout->addWidget(actionButton(QStringLiteral("Yedekleme İşlemini Başlat"), page,
                                   &TFrmSqlToolsMain::AcYedekAlExecute, this));
    layout->addStretch();
    return page;
}

QWidget *TFrmSqlToolsMain::buildRestorePage()
{
    // The stack itself is the tab's page, so moving between the two steps leaves the user on the
    // same tab.
    RestoreSteps = new QStackedWidget;

    auto *admin = new QWidget;
    auto *adminLayout = new QVBoxLayout(admin);
    adminLayout->addWidget(explanation(
        QStringLiteral("Geri yükleme için \"Yönetici (süper kullanıcı)\" yetkisine sahip bir "
                       "kullanıcı ile bağlanılmalıdır.\nVeritabanı Sunucusu Yönetici Bilgileri "
                       "Program Tarafından Tutulmamaktadır."),
        admin));
    auto *adminForm = new QFormLayout;
    EDBagSekli = new QComboBox(admin);
    // The order matters: the handlers take index 0 as the server login and any other as the
    // operating system login.
    EDBagSekli->addItems({kServerLogin, QStringLiteral("İşletim Sistemi")});
    EDKullanici = new QLineEdit(admin);
    EDKullanici->setMaxLength(50);
    EDSifre = new QLineEdit(admin);
    EDSifre->setMaxLength(50);
    EDSifre->setEchoMode(QLineEdit::Password);
    LblDurum = new QLabel(admin);
    adminForm->addRow(QStringLiteral("Bağlantı Şekli"), EDBagSekli);
    adminForm->addRow(QStringLiteral("Kullanıcı Adı"), EDKullanici);
    adminForm->addRow(QStringLiteral("Şifre"), EDSifre);
    adminForm->addRow(QString(), LblDurum);
    adminLayout->addLayout(adminForm);
    // Connected after the items are added, so it does not run during setup; the fields start
    // enabled, which fits index 0. Disabled fields keep their text, but the handlers do not use it
    // for an operating system login.
    connect(EDBagSekli, &QComboBox::currentIndexChanged, this, [this](int index) {
        EDKullanici->setEnabled(index == 0);
        EDSifre->setEnabled(index == 0);
    });
    adminLayout->addWidget(actionButton(QStringLiteral("İleri"), admin,
                                        &TFrmSqlToolsMain::AcMasterDbConnExecute, this));
    adminLayout->addStretch();

    auto *restore = new QWidget;
    auto *restoreLayout = new QVBoxLayout(restore);
    // Kept as a member because the blink_ timer shows and hides it.
    warning_ = new QLabel(QStringLiteral("Önemli Uyarı:"), restore);
    warning_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    restoreLayout->addWidget(warning_);
    restoreLayout->addWidget(explanation(
        QStringLiteral("Yedekten geri yükleme işleminde; yedek dosyasının oluşturulduğu tarihten "
                       "bu yana yapılan tüm işlemler silinir. Geri yüklemeden önce mevcut veri "
                       "tabanının yedeği otomatik olarak alınır."),
        restore));
    auto *row = new QHBoxLayout;
    EDGeriYukle = new QLineEdit(restore);
    EDGeriYukle->setObjectName(QStringLiteral("EDGeriYukle"));
    row->addWidget(EDGeriYukle, 1);
    row->addWidget(actionButton(QStringLiteral("..."), restore,
                                &TFrmSqlToolsMain::EDGeriYuklePropertiesButtonClick, this));
    restoreLayout->addLayout(row);
    restoreLayout->addWidget(actionButton(QStringLiteral("Geri Yükle İşlemini Başlat"), restore,
                                          &TFrmSqlToolsMain::AcYedekYukleExecute, this));
    restoreLayout->addWidget(actionButton(QStringLiteral("Veritabanı Sunucusu Bağlantı Bilgileri"),
                                          restore, &TFrmSqlToolsMain::AcGeriExecute, this));
    restoreLayout->addStretch();

    // The order of these two calls fixes the step numbers used with setCurrentIndex: 0 is the
    // login, 1 the file.
    RestoreSteps->addWidget(admin);
    RestoreSteps->addWidget(restore);
    return RestoreSteps;
}

QWidget *TFrmSqlToolsMain::buildShrinkPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(explanation(QStringLiteral("Veri Tabanı Bakımını Yapar\r\nPerformansını "
                                                 "artırır.\r\nVeri Tabanı dosylarının boyutunu "
                                                 "küçültür.  "),
                                  page));
    layout->addWidget(actionButton(QStringLiteral("Veri Tabanı Bakım İşlemini Başlat"), page,
                                   &TFrmSqlToolsMain::AcVeriTabaniBakimExecute, this));
    layout->addStretch();
    return page;
}

// Reads the state that may have changed since the window was built. A failed query is shown but
// does not stop the rest, so the pages can still be used.
void TFrmSqlToolsMain::FormShow()
{
    const QSqlDatabase db = QSqlDatabase::database();
    LblSunucu->setText(db.hostName());
    LblVeriTabani->setText(db.databaseName());
    try {
        LblVersiyon->setText(DatabaseVersion(db));
        showSize();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
    // One change every half second, so a full blink takes a second.
    blink_->start(500);
    // The administrator step is needed only where the program's own login
    // cannot create databases; a restore always asks for it here, since the
    // administrator's password is never kept.
    RestoreSteps->setCurrentIndex(0);
}

// Asks the server anew at every call, so it is repeated after a restore or upkeep, both of which
// can change the size.
void TFrmSqlToolsMain::showSize()
{
    LblBoyut->setText(FormatSize(DatabaseSize(QSqlDatabase::database())));
}

void TFrmSqlToolsMain::EDDosyaYolPropertiesButtonClick()
{
    const QString folder = ChooseFolder(QStringLiteral("Klasör Seç"), EDYedekFile->text());
    if (folder.isEmpty())
        return;
    // Tried at the moment of choosing, so the user learns of a write-protected folder before
    // starting a long backup. The old folder stays in the field when the test fails.
    if (!folderIsWritable(folder)) {
        DlgError(QStringLiteral("Seçilen klasör yazmaya karşı korumalı\rBu nedenle klasör seçme "
                                "işlemi tamamlanamadı."));
        return;
    }
    EDYedekFile->setText(folder);
}

void TFrmSqlToolsMain::AcYedekAlExecute()
{
    const QSqlDatabase db = QSqlDatabase::database();
    try {
        // The question comes up only when the count is above zero, as the conditions are tested
        // from left to right. Answering no ends the handler before anything is written.
        if (const int others = CountOtherSessions(db);
            others > 0 &&
            !AskYesNo(QStringLiteral("Şuanda programı kullanan \"%1\" kullanıcı bulunmakdadır. "
                                     "\rDevam edilmesi durumunda alınan yedek dosyada veri "
                                     "kayıpları olabilir.\rYinede yedek alma işlemine devam etmek "
                                     "istiyor musunuz ?")
                          .arg(others)))
            return;
    } catch (const AppError &e) {
        DlgError(e.message());
        return;
    }
    const QString folder = EDYedekFile->text().trimmed();
    // Spaces alone count as empty, because the text was trimmed above.
    if (folder.isEmpty()) {
        DlgWarning(QStringLiteral("Yedeklerin Tutulacağı Dosyayı Seçiniz"));
        EDYedekFile->setFocus();
        return;
    }
    try {
        // The time is left to its default, the current moment, which gives the new pair its stamp.
        WriteBackupPair(db, folder);
    } catch (const AppError &e) {
        DlgError(QStringLiteral("Yedek Alma İşlemi Sırasında Hata Oluştu\rHata:") + e.message());
        return;
    }
    DlgInfo(QStringLiteral("Yedek Alma İşlemi Başarıyla Tamamlandı"));
    // The backup is complete by now, so a desktop that cannot open the folder is no error; the
    // path is shown instead.
    if (!openFolder_(folder))
        DlgInfo(QStringLiteral("Yedek dosyaları bu klasörde: ") + folder);
}

void TFrmSqlToolsMain::AcMasterDbConnExecute()
{
    const bool serverLogin = EDBagSekli->currentIndex() == 0;
    // An operating system login takes its name from the USER variable and sends no password, so
    // the server must accept that user without one.
    const QString user = serverLogin ? EDKullanici->text().trimmed()
                                     : qEnvironmentVariable("USER");
    if (serverLogin && user.isEmpty()) {
        DlgWarning(QStringLiteral("Kullanıcı adını giriniz"));
        EDKullanici->setFocus();
        return;
    }
    // This connection is just a test of the login. RestoreBackup later opens its own with the same
    // details.
    const QSqlDatabase admin = ConnectAdministrator(
        QSqlDatabase::database(), {user, serverLogin ? EDSifre->text() : QString()});
    const bool connected = admin.isValid();
    LblDurum->setText(connected ? QStringLiteral("Başarılı") : QStringLiteral("Başarısiz"));
    LblDurum->setStyleSheet(connected ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
    if (!connected) {
        DlgError(QStringLiteral("Bağlantı sağlanmadan geri yükleme işlemi gerçekleştirlemez."));
        EDKullanici->setFocus();
        return;
    }
    // Asked while the connection is still open, as the role is looked up on the server.
    const bool mayCreate = HasDbCreatorRole(admin);
    // admin is const, so a copy is closed; copies of a QSqlDatabase share one connection, and this
    // ends the tested one.
    QSqlDatabase(admin).close();
    if (!mayCreate) {
        DlgWarning(QStringLiteral("\"%1\" Veri Tabanına Bağlanan Kullanıcının Yetkisi Bu işlem İçin "
                                  "Yeterli Değil")
                       .arg(user));
        return;
    }
    // Reached only when the login works and may create databases, which RestoreBackup needs for
    // its new database.
    RestoreSteps->setCurrentIndex(1);
}

void TFrmSqlToolsMain::AcGeriExecute()
{
    // The login fields keep their contents, so the user can correct a single value and continue.
    RestoreSteps->setCurrentIndex(0);
}

void TFrmSqlToolsMain::EDGeriYuklePropertiesButtonClick()
{
    const QString file = ChooseOpenFile(QStringLiteral("Dosya Seç"),
                                        QStringLiteral("Veri Tabanı Yedek Dosyası (*.BAK)"),
                                        EDGeriYukle->text());
    // An empty answer leaves the name already in the field as it was.
    if (!file.isEmpty())
        EDGeriYukle->setText(file);
}

void TFrmSqlToolsMain::AcYedekYukleExecute()
{
    const QString name = EDGeriYukle->text().trimmed();
    if (name.isEmpty()) {
        DlgWarning(QStringLiteral("Geri Yüklenecek Yedek Dosyasını Seçiniz"));
        EDGeriYukle->setFocus();
        return;
    }
    // Either file of the pair may be entered; the other name is derived from it.
    const BackupPair pair = PairOf(name);
    // RestoreBackup needs both files, the archive for the data and the manifest for its hash.
    // Looking for them first avoids asking for consent to a restore that cannot start.
    for (const QString &file : {pair.dataFile, pair.logFile})
        if (!QFileInfo::exists(file)) {
            DlgWarning(QStringLiteral("\"%1\" Sistem belirtilen dosyayı bulamıyor.Dosyanın "
                                      "Doğruluğunu Kontrol Ediniz.")
                           .arg(file));
            EDGeriYukle->setFocus();
            return;
        }
    if (!AskYesNo(QStringLiteral(
            "Yedek alma ve geri yükleme işlemleri; Dosya gönder getir işlemi değildir.\rYedekten "
            "geri yükleme işleminde; geri yüklencek dosyanın oluşturulduğu tarihten buyana yapılan "
            "tüm işlemler silinecektir.\rGeri Yükleme İşlemine Devam Etmek İstiyor musunuz ?")))
        return;
    const bool serverLogin = EDBagSekli->currentIndex() == 0;
    // Read from the fields of the first step again, not kept in a member, so the password has no
    // further copy in the form.
    const AdminLogin login{serverLogin ? EDKullanici->text().trimmed() : qEnvironmentVariable("USER"),
                           serverLogin ? EDSifre->text() : QString()};
    // This handle shares the default connection, so when RestoreBackup closes and reopens it,
    // later calls to QSqlDatabase::database() get the reopened one.
    QSqlDatabase main = QSqlDatabase::database();
    try {
        RestoreBackup(main, login, pair, autoBackupFolder_);
    } catch (const AppError &e) {
        DlgError(e.message());
        return;
    }
    showSize();
    // Size and version are read again because the name now stands for the restored database, which
    // may come from an earlier program version.
    LblVersiyon->setText(DatabaseVersion(main));
    DlgInfo(QStringLiteral("Yedekten Geri Yükleme İşlemi Başarıyla Tamamlandı"));
}

void TFrmSqlToolsMain::AcVeriTabaniBakimExecute()
{
    // The window does not react while this runs, since the call returns only when the server is
    // done. The size is read afterwards to show the space gained.
    try {
        ShrinkDatabase(QSqlDatabase::database());
        showSize();
    } catch (const AppError &e) {
        DlgError(e.message());
        return;
    }
    DlgInfo(QStringLiteral("Veri Tabanı Bakım İşlemi Başarıyla Tamamlandı"));
}
