#pragma once

#include <QWidget>

class QTableView;
class SqlDataSet;

// "Yüklenen Dökümanlar": the file's payments on the left, the documents of
// the chosen one on the right; a document dragged onto a payment is copied
// to it. Its queries belong to queryParent, where the screen's delete finds
// them by name.
class DocumentsTab : public QWidget
{
    Q_OBJECT
public:
    DocumentsTab(QObject *queryParent, QWidget *parent = nullptr);

    // Lists the file's payments, the active one chosen.
    void open(int dosyaId, int activePayment);
    bool hasDocuments() const;
    // Writes the current document out and opens or prints it; nothing
    // without content.
    void openCurrent();
    void printCurrent();
    // The current document dropped on the payments list's row.
    void dropOnPayment(int row);

    QTableView *grdHakedisListesiDokuman, *grdYuklenenDokumanlar;
    SqlDataSet *QHakedisListesiDokuman, *qYuklenenDokumanlar;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The current document's written copy; empty without content.
    QString writeCurrent() const;
};
