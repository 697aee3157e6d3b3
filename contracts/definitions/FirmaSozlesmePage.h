#pragma once

#include <QWidget>

class QTableView;
class SqlDataSet;

// "Sözleşme Bilgileri" of the firm record: the firm's contract files and the
// staff of the file chosen among them. Read only; the print of the record
// reads these datasets by name.
class FirmaSozlesmePage : public QWidget
{
    Q_OBJECT
public:
    explicit FirmaSozlesmePage(QWidget *parent);

    SqlDataSet *QDosya;
    SqlDataSet *QPersonel;
    QTableView *GridDosya;
    QTableView *GridPersonel;

    // Shows the files of the firm; none for 0 (a firm not saved yet).
    void load(int firmaId);
};
