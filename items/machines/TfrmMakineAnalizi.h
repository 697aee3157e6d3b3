#pragma once

#include "TFormDxSkinModal1.h"

class MachineAnalysis;
struct TAmortisman;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolButton;

// "Makine Analizi": the hourly amount of a machine chosen from the
// depreciation list (page pgHesap1) and the unit-price analysis built from it
// (page pgHesap2). Nothing is stored; the analysis lives while the screen is
// open, and "Yazdır" prints its memory tables.
class TfrmMakineAnalizi : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    TfrmMakineAnalizi();

    MachineAnalysis *analysis;
    QLineEdit *edTanim; // the chosen machine, read only
    QToolButton *btnTanim;
    QTabWidget *pgHesap;
    QWidget *pgHesap1;
    QWidget *pgHesap2;
    QLabel *LblCapt1;
    QLabel *LblCapt2;
    QTableView *GridHesap1;
    QTableView *GridHesap2;
    QTableView *GridHesap3;
    QTableView *GridHesap4;
    QLabel *LblKarsiz;
    QLabel *LblKarOrani;
    QLabel *LblKar;
    QLabel *LblKarli;
    QAction *acTanim;
    QAction *acHesapla;
    QAction *acIleri; // "İleri" on page 1, "Geri" on page 2
    QAction *acYazdir;
    QAction *acDegiskenYeni;
    QAction *acDegiskenSil;
    QAction *acAnalizYeni;
    QAction *acAnalizSil;
    QAction *acAnalizKaydet;

    // Shows the machine in the chooser and takes it into the analysis.
    void takeMachine(const TAmortisman &machine);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildFirstPage();
    QWidget *buildSecondPage();
    void chooseMachine();
    void calculate();
    void turnPage();
    void print();
    void showTotals();
    void showInformation(const QModelIndex &index);
    bool postPending(QTableView *grid);
    void appendVariable();
    void deleteVariable();
    void appendAnalysisRow();
    void deleteAnalysisRow();
};

void ShowMakineAnalizi();
