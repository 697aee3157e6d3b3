#pragma once

#include "FileListHooks.h"
#include "TFormDxSkinModal1.h"

#include <QSet>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolBar;
class SqlDataSet;
class TzqFormStorage;

// "Dosya Yöneticisi": the contract files the user may see, one unit at a
// time, where a file becomes the session's active file and where files are
// created, edited, deleted, archived and given access rights.
class TFrmDosyaListesi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    // Mode 1 standalone, 0 the file page of the ongoing-work wizard.
    explicit TFrmDosyaListesi(int mode);

    SqlDataSet *QDosya;
    SqlDataSet *qBirim;
    QTableView *GRDosya;
    QTableView *grBirim;
    QLineEdit *EDArama;
    QComboBox *EDCalismaYili;
    QCheckBox *CBArsivGoster;
    QCheckBox *CBDevamEdenIsler;
    QLabel *LblDosyaSayisi;
    QLabel *LblBos;
    QToolBar *ToolBar;

    QAction *AcDosyaAc;
    QAction *AcYeni;
    QAction *AcDuzelt;
    QAction *AcSil;
    QAction *AcDosyaYetki;
    QAction *AcArsiveGonder;
    QAction *AcArsivdenAl;
    QAction *AcColonDuzenle;
    QAction *AcDosyaGonder;
    QAction *AcDosyaAl;
    QAction *AcDosyaYedek;

    // Fills the year box and reads the list for the first time.
    void OpenData();
    // Reads the list again under the present filters and positions it.
    void RefreshList();
    // The file of the current row, 0 without one; and whether the user may
    // enter it (a refusal has been said).
    int ChosenDosyaId() const;
    bool ChosenFileAllowed() const;

    // The columns the user may show or hide, by field, with their captions.
    static const QList<QPair<QString, QString>> &CustomisableColumns();
    bool isColumnShown(const QString &field) const;
    void setColumnShown(const QString &field, bool shown);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildQueries();
    void buildWidgets();
    void buildActions();
    void loadYears();
    void openList();
    void reopenUnits();
    void selectUnit(int unitId);
    void applyColumns();
    void updateArchiveActions();
    void updateFooter();
    bool hasRow() const;
    int rowDosyaId() const;
    QString rowDosyaNo() const;
    bool rowAccessAllowed() const;
    QList<FileListRow> listedRows() const;
    // After an import: the list read again and on its last row.
    void showImportedFiles();
    template <class Action> void guarded(Action action);

    void acDosyaAcExecute();
    void acYeniExecute();
    void acDuzeltExecute();
    void acSilExecute();
    void acDosyaYetkiExecute();
    void toggleArchive(bool archived);
    void acColonDuzenleExecute();

    int mode_;
    int unitId_ = 0;
    bool refreshing_ = false;
    QSet<QString> shownColumns_;
    TzqFormStorage *storage_ = nullptr;
};

// Opens the file manager; mode 1 returns when it closes. Mode 0 returns the
// list, read and not yet shown, for the ongoing-work wizard to dock.
TFrmDosyaListesi *ShowFileList(int mode);
