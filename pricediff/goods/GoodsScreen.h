#pragma once

#include "GoodsPriceDifference.h"
#include "TFormDxSkinModal1.h"

#include <QPointer>

class AmountEdit;
class MemTable;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTableView;

// What the goods price-difference screens share: the three result boxes and
// the program-wide totals behind them, the missing-index notice once per
// opening, "Yazdır" with its refusal after that notice, the quick buttons
// and the write when the screen closes (never for a form freed unclosed, as
// the bulk report frees it).
class GoodsScreen : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    GoodsScreen(const QString &formName, const QString &printKey);

    AmountEdit *EDFFSonuc;         // "Bu Hakediş İçin Ödenecek Fiyat Farkı"
    AmountEdit *EdOncekiHakedisFF; // "Önceki Hakediş Kümülatif Fiyat Farkı Toplamı"
    AmountEdit *EdGenelToplam;     // "Bu Hakediş Kümülatif Fiyat Farkı Toplamı"
    QLabel *lblEkranNo;
    QAction *AcYazdir, *AcFFEndeksleri, *AcKapat;

    const GoodsCase &goodsCase() const { return case_; }
    bool indexNoticeGiven() const { return warned_; }

    // The write of a closing screen, once.
    void FormClose();
    void done(int result) override;

protected:
    // Starts an opening: the case of the session, the notice not yet given.
    void beginOpening(int mode);
    void showTotals(const Decimal &thisPayment);
    // Shows the notice unless this opening gave it already.
    void noticeMissingIndex(const QString &text);
    // After the user saw the index table the notice may come again.
    void forgetNotice() { warned_ = false; }
    // The results column and the action rows under the screen's own part.
    void layOut(QWidget *body, const QList<QAction *> &actions, QGridLayout *extraResults = nullptr);
    virtual void writeResults() = 0;
    virtual void beforePrint() {}

private:
    void print();
    void quickButton(int number);

    QString printKey_;
    GoodsCase case_;
    bool warned_ = false;
    bool closed_ = false;
};

// A memory table of a goods screen: its columns with their headings.
struct GoodsColumn
{
    const char *name;
    const char *title;
};
MemTable *NewGoodsTable(const char *name, std::initializer_list<GoodsColumn> columns, QObject *parent);
// A read-only grid of whole rows over a table, some columns hidden.
QTableView *NewGoodsGrid(const char *name, MemTable *table, QWidget *parent,
                         std::initializer_list<const char *> hidden = {});
// The display mask of a quantity or unit price with the file's decimals.
QString GoodsQuantityMask(int decimals);

// Closes a live goods screen with its write and frees it; a shown one closes
// through its modal loop, whose opener frees it.
template <class Form> void CloseGoodsScreen(QPointer<Form> &form)
{
    if (!form)
        return;
    if (form->isVisible()) {
        form->reject();
        return;
    }
    form->FormClose();
    delete form.data();
    form.clear();
}
