#pragma once

#include <QWidget>

class CoverSheet;
class QAction;
class QGroupBox;
class QSplitter;
class QTableView;
class SqlDataSet;

// The cover's page "Ön Kapak ": the contract's and the payment's data, and
// under them the file's contract increases with the running contract price
// and its time extensions with the end date before and after each. A file
// with neither offers the two buttons that open the supplementary
// applications on those pages.
class CoverFrontPage : public QWidget
{
    Q_OBJECT
public:
    CoverFrontPage(const CoverSheet &cover, QWidget *parent);

    QString hakedisNo() const { return hakedisNo_; }

    SqlDataSet *QSozlesmeArtislari;
    SqlDataSet *QSureUzatim;
    QTableView *GrdSozlesmeArtislari;
    QTableView *GrdSureUzatim;
    QAction *AcSAEkle;
    QAction *AcSUEkle;

    // Reads both lists again and shows what has rows.
    void ReopenLists();

private:
    void buildFields();
    void buildLists();
    void openSupplementary(int page);

    const CoverSheet &cover_;
    QString hakedisNo_;
    QSplitter *lists_ = nullptr;
    QWidget *buttons_ = nullptr;
};
