#pragma once

#include <QWidget>

class ImageComboDelegate;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class SqlDataSet;

// The guarantees tab, edited in place: the file's guarantee header (rate and
// calculated final guarantee), the guarantees handed in and the deductions
// taken from them.
class GuaranteesTab : public QWidget
{
    Q_OBJECT
public:
    GuaranteesTab(QObject *queryParent, QWidget *parent = nullptr);

    // Reopens the header, its additional rows and both lists.
    void open();
    // Puts the header into editing: the existing one, or a new one with the
    // proposed rate and amount.
    void editHeader();
    // "Kaydet"; false when a required value is missing.
    bool save();
    void cancel();
    // "Sil": the header (its additional rows go with it), then a fresh one.
    void deleteHeader();
    void openPrintQueries();

    SqlDataSet *qTeminat, *qEkTeminat, *qTeminatlar, *qKesintiler, *qTeminatlarRapor,
        *qKesintilerRapor;
    QLineEdit *EDTEMINAT_ORANI, *EDTEMINAT_TUTARI;
    QLabel *LBIsBitisTarihi, *LBSozlesmeBedeli;
    QTableView *grTeminatlar, *grKesintiler;
    QToolButton *BtnTeminatEkle, *BtnTeminatVazgec, *BtnKesintiEkle, *BtnKesintiVazgec;

signals:
    // Typing in the header (the screen's unsaved-changes flag).
    void edited();

private:
    struct CodeCells
    {
        QTableView *grid;
        ImageComboDelegate *types;
        ImageComboDelegate *kinds;
    };

    QWidget *listBox(const QString &title, QTableView *grid, QToolButton *append,
                     QToolButton *cancel);
    QList<CodeCells> codeCells_;
    // The rate box was typed into since it was last left.
    bool rateTyped_ = false;
};
