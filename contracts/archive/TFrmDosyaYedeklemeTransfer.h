#pragma once

#include "FileListHooks.h"
#include "TFormDxSkinModal1.h"

#include <functional>

class QDialog;
class QPushButton;
class QStackedWidget;

// The import screen docked in the chooser: made for the chooser's page and
// telling, when it is done, whether files were loaded. Unset, the chooser's
// import button is disabled.
using ArchiveImportFactory = std::function<QDialog *(QWidget *parent, bool *imported)>;
void SetArchiveImportFactory(ArchiveImportFactory factory);

// "Dosya Yedekleme Ve Transfer": the export and the import of the transfer
// archive, each docked on a page of its own.
class TFrmDosyaYedeklemeTransfer : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TFrmDosyaYedeklemeTransfer(const QList<FileListRow> &rows);

    QStackedWidget *Pages;
    QPushButton *BtnDosyaYukle;
    QPushButton *BtnDosyaYedekle;
    QDialog *docked() const { return docked_; }
    bool imported() const { return imported_; }

private:
    void dock(QDialog *screen);

    QList<FileListRow> rows_;
    QDialog *docked_ = nullptr;
    bool imported_ = false;
};

// The chooser, modal; true when files were loaded from an archive.
bool ShowDosyaYedeklemeTransfer(const QList<FileListRow> &rows);
