#pragma once

#include "Decimal.h"
#include "HourlyTimesheet.h"
#include "PuantajOpener.h"
#include "PuantajSheetActions.h"
#include "TifrmPuantajCetveli.h"

#include <QModelIndexList>

class QFrame;
class QLabel;
class QPushButton;

// Hourly staff sheet: one row per person or position with the hours worked
// on each day, turned into the item's unit, with overtime on normal days and
// on holidays split off and the day figures the price difference reads.
class TfrmPuantajCetveliP02 : public TifrmPuantajCetveli, public PuantajSheetSteps
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP02(QWidget *parent = nullptr);

    QAction *AcIseBaslama, *AcIstenAyrilis, *AcHakedisKopyala, *AcMesaiTuru, *AcSatirBosalt,
        *AcSatirDoldur, *AcPuantajIcmali;
    // The attendance codes the day cells offer; the printed sheet reads them.
    MemTable *MMesaiTur;
    QLabel *lblIsciSayisi;
    QFrame *pnlEksikGun;
    QLabel *lblEksikGunUyari;

    bool loadStep() override;
    void PuantajSatirHesaplari() override;
    void screenSetup() override;
    void AcYazdirExecute() override;
    void AcPuantajAktarExecute() override;
    void afterOpenTransfer(int mode) override;

    void AcIseBaslamaExecute();
    void AcIstenAyrilisExecute();
    void AcHakedisKopyalaExecute();
    void AcMesaiTuruExecute();
    void AcSatirBosaltExecute();
    void AcSatirDoldurExecute();
    void AcPuantajIcmaliExecute();

    // The day totals of the rows that worked (TOPLAM > 0), or of all rows.
    struct DayTotals
    {
        int rows = 0;
        Decimal toplam, fazla, fazlaMTatil;
        Decimal missing, meals, transport, deduction;
    };
    DayTotals dayTotals(bool workedOnly) const;
    // The sheet's hours in the item's unit, as the transfer and the print
    // take them.
    Decimal unitTotal(const DayTotals &totals) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initRow(SqlDataSet &rows);
    void dayTyped(const QString &field);
    void applyToCells(const QString &value, const QModelIndexList &cells);
    void setCurrentDays(const QList<int> &days, const QVariant &value);
    void updateFebruaryDays();
    void refreshIndicators();
    void buildPanel();
    HourlyDay dayOf(int day) const;
    QString hoursText(const Decimal &hours) const;
    bool overtime() const;

    HourlyItemHours hours_;
    HourlyPrices prices_;
    MonthNorm norm_;
    QString unit_;
    bool resmiTatil_ = false;
    int isciSay_ = 0;
    Decimal deductionDays_;
    PuantajPostingFlags posting_;
    QList<QLabel *> panelValues_;
    QPushButton *panelToggle_ = nullptr;
};

// Opens the sheet of a P02 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP02(int dosyaPozId, int mode);
