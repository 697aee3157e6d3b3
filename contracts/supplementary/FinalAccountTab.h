#pragma once

#include <QStringList>
#include <QWidget>

class BandedGrid;
class MemTable;
class QAction;

// "Kesin Hesap": the final account of the file's payments, read only until
// "Düzenlemeye Aç" lets the user change cells for the printout; changes are
// never stored and go when editing is turned off. Its tables belong to
// queryParent, where the report templates find them by name.
class FinalAccountTab : public QWidget
{
    Q_OBJECT
public:
    FinalAccountTab(QObject *queryParent, QWidget *parent = nullptr);

    // Runs the batch again; the changed cells are forgotten.
    void open(int dosyaId, bool goods);
    bool isOpen() const { return open_; }
    // Copies the footer sums into the printout's totals row.
    void fillTotals();
    void setEditing(bool on);
    bool isEditing() const;
    // "row&&&column;;;" of each cell changed while editing.
    const QStringList &changedCells() const { return changed_; }

    BandedGrid *grid;
    QAction *AcDuzenlemeyeAc;
    MemTable *qKesinHesap, *qKesinHesapTop;

private:
    void cellsChanged(int firstRow, int lastRow, int column);
    void appendUserRow();
    bool eventFilter(QObject *watched, QEvent *event) override;

    int dosyaId_ = 0;
    bool goods_ = false;
    bool open_ = false;
    bool loading_ = false;
    QStringList changed_;
};
