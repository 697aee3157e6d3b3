#pragma once

#include "TFormDxSkinModal1.h"

#include <memory>

class ArchiveImportSource;
class MemTable;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

// "Dosya Yükle": a transfer archive is opened, the files to load are
// marked, and those the user may take over are copied into this database as
// new files.
class TFrmDosyaYukle : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TFrmDosyaYukle();
    ~TFrmDosyaYukle() override;

    QStackedWidget *Pages;
    QLineEdit *EDDosya;
    QLineEdit *EDDosyaAdi;
    QLineEdit *EDAciklama;
    QTableView *GridDosya;
    QStandardItemModel *MDosya;
    MemTable *mAcilamayanDosyalar;
    QLabel *LblKayitSayisi;
    QPushButton *BtnTumunuIsaretle;
    QLabel *LblDurum;
    QProgressBar *ProgressBar;
    QAction *acDosyaSec;
    QAction *acIleri;
    QAction *acGeri;
    QAction *acBaslat;

    // Opens the archive at once, as choosing it in the box does.
    void openArchive(const QString &path);
    void toggleRow(int row);
    void toggleAll();
    void start();
    bool imported() const { return imported_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildArchivePage();
    QWidget *buildSelectionPage();
    void clearArchive();
    void offerRefusedList(const QString &question);

    std::unique_ptr<ArchiveImportSource> source_;
    bool allMarked_ = false;
    bool imported_ = false;
};

// The import over the file manager, modal; true when files were loaded.
bool ShowDosyaYukle();
// The import made for the backup and transfer chooser's page; *imported
// tells, once it is finished, whether files were loaded.
QDialog *DockedDosyaYukle(QWidget *parent, bool *imported);
