#pragma once

#include <QMainWindow>

#include <functional>

class QLabel;
class QLineEdit;
class QComboBox;
class QStackedWidget;
class QTabWidget;
class QTimer;

// The maintenance program's window: the database's particulars, and the
// backup, restore and maintenance pages. The work itself is MaintenanceTasks'.
class TFrmSqlToolsMain : public QMainWindow
{
    Q_OBJECT
public:
    // Opens a folder for the user; false when nothing could open it.
    using FolderOpener = std::function<bool(const QString &folder)>;

    explicit TFrmSqlToolsMain(const QString &autoBackupFolder, QWidget *parent = nullptr);

    void setFolderOpener(FolderOpener opener) { openFolder_ = std::move(opener); }
    // Fills the particulars from the open main connection.
    void FormShow();

    void AcYedekAlExecute();
    void AcYedekYukleExecute();
    void AcVeriTabaniBakimExecute();
    void AcMasterDbConnExecute();
    void AcGeriExecute();
    void EDDosyaYolPropertiesButtonClick();
    void EDGeriYuklePropertiesButtonClick();

    QLineEdit *EDYedekFile = nullptr;
    QLineEdit *EDGeriYukle = nullptr;
    QComboBox *EDBagSekli = nullptr;
    QLineEdit *EDKullanici = nullptr;
    QLineEdit *EDSifre = nullptr;
    QLabel *LblDurum = nullptr;
    QLabel *LblSunucu = nullptr;
    QLabel *LblVeriTabani = nullptr;
    QLabel *LblVersiyon = nullptr;
    QLabel *LblBoyut = nullptr;
    QTabWidget *Pages = nullptr;
    QStackedWidget *RestoreSteps = nullptr;

private:
    QWidget *buildBackupPage();
    QWidget *buildRestorePage();
    QWidget *buildShrinkPage();
    void showSize();

    QString autoBackupFolder_;
    FolderOpener openFolder_;
    QTimer *blink_ = nullptr;
    QLabel *warning_ = nullptr;
};
