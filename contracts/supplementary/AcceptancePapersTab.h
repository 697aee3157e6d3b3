#pragma once

#include "AcceptancePapers.h"

#include <QWidget>

#include <functional>
#include <utility>

class DateEdit;
class OfficialLookup;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class SqlDataSet;

// Radio buttons that store one value each in a column of the record.
class ChoiceButtons : public QWidget
{
    Q_OBJECT
public:
    ChoiceButtons(SqlDataSet *record, const QString &field,
                  const QList<std::pair<QString, int>> &choices, QWidget *parent);
    QRadioButton *button(int value) const;

signals:
    // The user chose one.
    void clicked();
    // The record's value came into view (after a choice too).
    void shown(int value);

private:
    QButtonGroup *group_;
};

// "Muayene ve Kabul İşlemleri": the payment's request, commission, offer and
// acceptance report, one sub-tab each, edited in place. Entering a sub-tab
// puts its paper into editing; a payment without one gets a new paper filled
// from the file and the earlier payments' papers.
class AcceptancePapersTab : public QWidget
{
    Q_OBJECT
public:
    // The papers' queries belong to queryParent, where the reports find them;
    // the commission picks from officials, the offer from stamps.
    AcceptancePapersTab(QObject *queryParent, SqlDataSet *officials, SqlDataSet *stamps,
                        QWidget *parent = nullptr);

    // Reopens the four papers of the payment.
    void open(const AcceptanceFile &file, int hakedisId);
    // The shown paper into editing: the stored one, else a new one. Nothing
    // without a payment.
    void enter();
    // "Kaydet", "Vazgeç" and "Sil" of the shown paper, each leaving it in
    // editing again.
    void save();
    void cancel();
    void deleteCurrent();
    bool hasStoredPaper() const;
    SqlDataSet *paper(AcceptancePaper which) const { return papers_[int(which)]; }
    SqlDataSet *currentPaper() const;

    // The stamps page of the contract file opens for the offer's staff
    // buttons "Ekle" and "Değiştir".
    std::function<void()> openStamps;

    QTabWidget *pcMuayeneVeKabulIslemleri;
    QWidget *tsKabulTalebi, *tsKomisyonKurulmasi, *tsKabulTeklifi, *tsKabulTutanagi;
    SqlDataSet *qKabulTalep, *qKomKurulmasi, *qKabulTeklifi, *qKabulTutanagi;

    QLineEdit *EDILGILI_MAKAM;
    DateEdit *EDTalepTARIH;
    QPlainTextEdit *EDOTOMATIK_METIN;

    QLineEdit *EDKomONAY_MAKAMI, *EDSAYISI;
    DateEdit *EDKomTARIH;
    ChoiceButtons *rgUYE_SAYISI;
    // 0 chairman, 1-4 members, 5 substitute chairman, 6-9 substitute members,
    // 10 submitting, 11 approving official.
    OfficialLookup *LC[12];
    QLineEdit *EDUnvan[12];
    // "Yedek Basılsın" of the chairman and members 1-4.
    QCheckBox *cbGRV[5];

    DateEdit *EDTeklifTARIH, *EDTeklifISIN_BITIRILDIGI_TARIH;
    QLineEdit *EDTALIMAT_VEREN;
    ChoiceButtons *rgSOZLESMEYE_UYGUN, *rgKABULE_HAZIR, *rgKONTROLTESKILATI;
    QPlainTextEdit *EDEKSIK_KUSUR;
    OfficialLookup *lcKabulPers[5];
    QLineEdit *EDPersUnvan[5];

    QLineEdit *EDKURUM, *EDTutanakONAY_MAKAMI, *EDNUSHA_SAYISI;
    DateEdit *EDTutanakISIN_BITIRILDIGI_TARIH, *EDOLUR_TARIHI, *EDINCELEME_TARIHI_BASLANGIC,
        *EDINCELEME_TARIHI_BITIS, *EDBITIM_TARIHI, *EDKABUL_TARIHI, *EDONAY_TARIHI;
    QPlainTextEdit *EDACIKLAMA;

signals:
    // The user typed, picked, cleared or clicked something.
    void edited();
    // Before another sub-tab comes up, while the one left is still shown.
    void leavingPaper();
    // Another sub-tab came up.
    void paperShown();

private:
    QWidget *buildRequest();
    QWidget *buildCommission();
    QWidget *buildOffer();
    QWidget *buildReport();
    QWidget *page(const char *name, const QString &caption, SqlDataSet *paper);
    QLineEdit *line(QWidget *parent, SqlDataSet *record, const QString &field, int characters = 0);
    DateEdit *date(QWidget *parent, SqlDataSet *record, const QString &field, const char *name);
    QPlainTextEdit *memo(QWidget *parent, SqlDataSet *record, const QString &field);
    void watch(OfficialLookup *lookup);
    void subPageChanged(int index);
    // Ends the shown paper's editing this way, reads it again and edits it anew.
    void finish(const std::function<void(SqlDataSet &)> &end);

    SqlDataSet *papers_[AcceptancePaperCount];
    SqlDataSet *officials_;
    SqlDataSet *stamps_;
    AcceptanceFile file_;
    int hakedisId_ = 0;
    int shownPage_ = 0;
};
