#pragma once

#include <QDate>
#include <QWidget>

class OfficialLookup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class SqlDataSet;

// The generated text of a new site handover report: the work's name and the
// template with the handover date (empty without one).
QString HandoverText(const QString &workName, const QDate &handoverDate);

// "İş Yeri Teslim": the file's one handover report, edited in place, beside
// the file's own facts.
class HandoverTab : public QWidget
{
    Q_OBJECT
public:
    HandoverTab(SqlDataSet *handover, SqlDataSet *officials, QWidget *parent = nullptr);

    // Entering the tab: the report in editing, a new one filled from the file.
    void enter();

    QLabel *lblIsinAdi, *lblYuklenici, *lblSozlesmeTarihi, *lblIseBaslama, *lblIsBitis,
        *lblSozlesmeBedeli, *lblTeslimTarihi;
    QPlainTextEdit *EDOTOMATIK_METIN;
    QLineEdit *EDYUKLENICI_PERS, *EDYUKLENICI_PERS_UNVAN;
    OfficialLookup *LCPers[3];

signals:
    // The user typed, picked or cleared something.
    void edited();

private:
    void showFile();

    SqlDataSet *handover_;
};
