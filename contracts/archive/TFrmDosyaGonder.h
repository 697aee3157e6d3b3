#pragma once

#include "FileListHooks.h"
#include "TFormDxSkinModal1.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

// "Dosya Yedeklenmesi": the files of the file manager's list are marked (only
// those the user may enter) and written into a transfer archive.
class TFrmDosyaGonder : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TFrmDosyaGonder(const QList<FileListRow> &rows);

    QStackedWidget *Pages;
    QTableView *GridDosya;
    QStandardItemModel *MDosya;
    QLabel *LblKayitSayisi;
    QPushButton *BtnTumunuIsaretle;
    QLineEdit *EDKlasor;
    QLineEdit *EDDosyaAdi;
    QLineEdit *EDAciklama;
    QLabel *LblDurum;
    QProgressBar *ProgressBar;
    QAction *acIleri;
    QAction *acGeri;
    QAction *acKlasorSec;
    QAction *acBaslat;

    QList<int> markedFileIds() const;
    void toggleRow(int row);
    void toggleAll();

private:
    QWidget *buildSelectionPage();
    QWidget *buildExportPage();
    void start();
    bool allMarked_ = false;
    QList<FileListRow> rows_;
};

// The export over the file manager's listed files, modal.
void ShowDosyaGonder(const QList<FileListRow> &rows);
