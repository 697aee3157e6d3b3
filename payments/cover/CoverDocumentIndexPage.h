#pragma once

#include <QWidget>

class CoverSheet;
class QAction;
class QTableView;
class SqlDataSet;

// The cover's page "Dizi Pusulası ": the documents attached to the payment,
// typed in the grid and stored cell by cell, or replaced by the template of
// the tender kind. Read-only while the payment may not be written.
class CoverDocumentIndexPage : public QWidget
{
    Q_OBJECT
public:
    CoverDocumentIndexPage(const CoverSheet &cover, QWidget *parent);

    SqlDataSet *QDiziPusulasi;
    QTableView *GrdDiziPusulasi;
    QAction *AcDPEkle;
    QAction *AcDPSil;
    QAction *AcDPYenile;

    void RebuildDiziPusulasi();
    void AcDPEkleExecute();
    void AcDPSilExecute();
    void AcDPYenileExecute();
    void setWritable(bool writable);

private:
    void postTyped();

    const CoverSheet &cover_;
    bool writable_ = false;
};
