#pragma once

#include <QWidget>

class MemTable;
class QAbstractItemDelegate;
class QTableView;
class QToolButton;
class SqlDataSet;
class SqlDataSetModel;

// "Ödenek Dilimleri ve İş Programı": the file's years and, under the current
// year, its months; a typed amount is stored at once and the derived amounts
// follow. Its queries and report tables belong to queryParent, where the
// report templates find them by name.
class AllowanceTranchesTab : public QWidget
{
    Q_OBJECT
public:
    AllowanceTranchesTab(QObject *queryParent, QWidget *parent = nullptr);

    // Builds the rows of the file's span and shows them.
    void open(int dosyaId, const QDate &start, const QDate &end);
    // Fills the report tables of the printout.
    void fillReport(const QString &workName);
    void appendYear();
    // A month of the current year by hand; its name is chosen in the row.
    void appendMonth();
    void deleteYear();
    void deleteMonth();

    QTableView *gvYillar, *gvAylar;
    QToolButton *BtnYilEkle, *BtnYilSil, *BtnAyEkle, *BtnAySil;
    SqlDataSet *qOdenekYillar, *qOdenekAylar;
    MemTable *qKumulatif, *qOdenekDilimleri;

private:
    void yearMoved();
    // Stores the edited row, recomputes and comes back to the same rows.
    void postEdited(SqlDataSet *list);
    void reload(int yearId, int monthId);
    // The month's name takes a choice only while its row is being appended.
    void allowMonthChoice(bool allowed);

    SqlDataSetModel *monthModel_ = nullptr;
    QAbstractItemDelegate *monthNames_ = nullptr;
    int dosyaId_ = 0;
    // Set while the tab itself moves or fills rows.
    bool reloading_ = false;
};
