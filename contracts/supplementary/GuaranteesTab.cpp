/*
 * Builds the editing screen for a file's guarantee header and its two lists, and wires the queries
 * behind them. The constructor sets defaults, checks and signals once; open() then binds the
 * current file, reads the data and sets up the columns. Header values reach the queries through
 * bound boxes, while list rows pass checkRow before they are posted. save() posts everything and
 * compares the stored total with the header amount. The header amount also feeds new guarantee
 * rows and the warning after each post, so qTeminat has to be open for the lists to work fully.
 */
#include "GuaranteesTab.h"

#include "AppError.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "DialogEditors.h"
#include "Dialogs.h"
#include "DmDosyaQuery.h"
#include "FieldBinding.h"
#include "FormHelpers.h"
#include "FormRows.h"
#include "GridFields.h"
#include "Guarantees.h"
#include "ImageComboDelegate.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "Session.h"
#include "SilentAbort.h"
#include "SqlDataSetModel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The text of a code cell (TIPI, TURU); a code without one shows as it is.
DisplayFormat codeText(const QList<std::pair<int, QString>> &codes)
{
    // The codes are captured by value because callers pass a temporary list that is gone when a
    // cell is painted. The null test keeps an empty cell from being matched as a number; it shows
    // as empty text.
    return [codes](const QVariant &value) {
        for (const auto &[code, text] : codes)
            if (!value.isNull() && fieldToInt(value) == code)
                return text;
        return value.isNull() ? QString() : fieldToString(value);
    };
}

// A code cell (TIPI, TURU) picks the code's text.
ImageComboDelegate *codeDelegate(const QList<std::pair<int, QString>> &codes, QTableView *grid)
{
    QList<ImageComboDelegate::Item> items;
    for (const auto &[code, text] : codes)
        items.append({code, -1, text});
    return new ImageComboDelegate(items, grid);
}

QToolButton *navigatorButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    return button;
}

// A guarantee or deduction row is not stored without its date and amount; it
// stays in editing after the warning.
void checkRow(SqlDataSet &q, const char *dateField, bool deduction)
{
    // A null amount is passed on as nullopt, so CheckGuaranteeRow sees a missing value and not a
    // converted one.
    const QVariant amount = q.value(QStringLiteral("TUTAR"));
    const std::optional<QString> warning = CheckGuaranteeRow(
        !q.value(QString::fromLatin1(dateField)).isNull(),
        amount.isNull() ? std::nullopt : std::optional<Decimal>(fieldToDecimal(amount)), deduction);
    if (!warning)
        return;
    DlgWarning(*warning);
    // The user has already seen the warning; the throw leaves the beforePost handler so that the
    // post does not go on.
    throw SilentAbort();
}

// Both lists show the same columns apart from the date, whose field and title the caller gives.
const QList<GridField> rowFields(const QString &dateField, const QString &dateTitle)
{
    return {{QStringLiteral("TIPI"), QStringLiteral("Tipi")},
            {QStringLiteral("TURU"), QStringLiteral("Türü")},
            {dateField, dateTitle},
            {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
            {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}};
}

} // namespace

// The queries are created under queryParent with fixed names, whereas the boxes, lists and buttons
// belong to this tab.
GuaranteesTab::GuaranteesTab(QObject *queryParent, QWidget *parent)
    : QWidget(parent), qTeminat(MakeDmQuery(queryParent, "qTeminat", GuaranteeHeaderSql())),
      qEkTeminat(MakeDmQuery(queryParent, "qEkTeminat", AdditionalGuaranteeSql())),
      qTeminatlar(MakeDmQuery(queryParent, "qTeminatlar", GuaranteeRowsSql())),
      qKesintiler(MakeDmQuery(queryParent, "qKesintiler", GuaranteeDeductionsSql())),
      qTeminatlarRapor(MakeDmQuery(queryParent, "qTeminatlarRapor", GuaranteeRowsReportSql())),
      qKesintilerRapor(
          MakeDmQuery(queryParent, "qKesintilerRapor", GuaranteeDeductionsReportSql())),
      EDTEMINAT_ORANI(new QLineEdit(this)), EDTEMINAT_TUTARI(new QLineEdit(this)),
      LBIsBitisTarihi(new QLabel(this)), LBSozlesmeBedeli(new QLabel(this)),
      grTeminatlar(new QTableView(this)), grKesintiler(new QTableView(this)),
      BtnTeminatEkle(navigatorButton("BtnTeminatEkle", QStringLiteral("+"), this)),
      BtnTeminatVazgec(navigatorButton("BtnTeminatVazgec", QStringLiteral("x"), this)),
      BtnKesintiEkle(navigatorButton("BtnKesintiEkle", QStringLiteral("+"), this)),
      BtnKesintiVazgec(navigatorButton("BtnKesintiVazgec", QStringLiteral("x"), this))
{
    qTeminat->setUpdateTable(QStringLiteral("DOSYA_TEMINAT"), QStringLiteral("ID"));
    qEkTeminat->setUpdateTable(QStringLiteral("DOSYA_TEMINAT"), QStringLiteral("ID"));
    // The additional rows follow the header: PrmTeminatID takes the ID of the current qTeminat
    // row, which is why open() does not set it.
    qEkTeminat->setMaster(qTeminat, {{QStringLiteral("PrmTeminatID"), QStringLiteral("ID")}});
    qTeminatlar->setUpdateTable(QStringLiteral("DOSYA_TEMINAT_TEMINATLAR"), QStringLiteral("ID"));
    qKesintiler->setUpdateTable(QStringLiteral("DOSYA_TEMINAT_KESINTILER"), QStringLiteral("ID"));
    qTeminatlarRapor->setReadOnly(true);
    qKesintilerRapor->setReadOnly(true);

    // Rate and amount of a new header agree because both come from kDefaultGuaranteeRate: a
    // contract price of 500000 gives 6 and 30000.00.
    qTeminat->on.newRecord = [](SqlDataSet &q) {
        q.setValue(QStringLiteral("DOSYA_ID"), gDosyaID);
        q.setValue(QStringLiteral("TEMINAT_ORANI"), kDefaultGuaranteeRate);
        q.setValue(QStringLiteral("TEMINAT_TUTARI"), DefaultGuaranteeAmount(gSozlesmeBedeli));
    };
    qTeminatlar->on.newRecord = [this](SqlDataSet &q) {
        q.setValue(QStringLiteral("DOSYA_ID"), gDosyaID);
        q.setValue(QStringLiteral("HAKEDIS_ID"), gHakedisID);
        q.setValue(QStringLiteral("TIPI"), kFinalGuaranteeType);
        q.setValue(QStringLiteral("TURU"), 1);
        q.setValue(QStringLiteral("VERILIS_TARIHI"), gSozlesmeTarihi);
        // The proposal is the header's full amount, however many guarantees are already listed.
        // The isActive() test avoids reading a field from a query that is not open.
        q.setValue(QStringLiteral("TUTAR"),
                   fieldToDecimal(qTeminat->isActive()
                                      ? qTeminat->value(QStringLiteral("TEMINAT_TUTARI"))
                                      : QVariant()));
    };
    // No date is proposed and the amount starts at zero, so checkRow refuses the row until the
    // user has entered both.
    qKesintiler->on.newRecord = [](SqlDataSet &q) {
        q.setValue(QStringLiteral("DOSYA_ID"), gDosyaID);
        q.setValue(QStringLiteral("HAKEDIS_ID"), gHakedisID);
        q.setValue(QStringLiteral("TIPI"), kFinalGuaranteeType);
        q.setValue(QStringLiteral("TURU"), 1);
        q.setValue(QStringLiteral("TUTAR"), Decimal());
    };
    qTeminatlar->on.beforePost = [](SqlDataSet &q) { checkRow(q, "VERILIS_TARIHI", false); };
    qKesintiler->on.beforePost = [](SqlDataSet &q) { checkRow(q, "KESINTI_TARIHI", true); };
    // Runs when the row is already posted, so the warning informs and undoes nothing. It compares
    // this row alone: against a calculated 60000, a row of 30000 warns even if a second one makes
    // up the rest. Other types are not compared.
    qTeminatlar->on.afterPost = [this](SqlDataSet &q) {
        if (q.asInt(QStringLiteral("TIPI")) != kFinalGuaranteeType)
            return;
        if (const auto warning = FinalGuaranteeRowWarning(
                fieldToDecimal(qTeminat->value(QStringLiteral("TEMINAT_TUTARI"))),
                q.asDecimal(QStringLiteral("TUTAR"))))
            DlgWarning(*warning);
    };

    EDTEMINAT_ORANI->setObjectName(QStringLiteral("EDTEMINAT_ORANI"));
    EDTEMINAT_TUTARI->setObjectName(QStringLiteral("EDTEMINAT_TUTARI"));
    LBIsBitisTarihi->setObjectName(QStringLiteral("LBIsBitisTarihi"));
    LBSozlesmeBedeli->setObjectName(QStringLiteral("LBSozlesmeBedeli"));
    grTeminatlar->setObjectName(QStringLiteral("grTeminatlar"));
    grKesintiler->setObjectName(QStringLiteral("grKesintiler"));
    bindField(EDTEMINAT_ORANI, qTeminat, QStringLiteral("TEMINAT_ORANI"),
              numberTextFormat(QStringLiteral("0,.00")));
    bindField(EDTEMINAT_TUTARI, qTeminat, QStringLiteral("TEMINAT_TUTARI"),
              numberTextFormat(QStringLiteral("0,.00 TL")));
    // textEdited comes from typing only, not from setText(), so showing a value from the query
    // neither marks the rate as typed nor reports a change.
    connect(EDTEMINAT_ORANI, &QLineEdit::textEdited, this, [this] {
        rateTyped_ = true;
        emit edited();
    });
    // A typed rate gives the amount; a typed amount stands as it is.
    connect(EDTEMINAT_ORANI, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the box is left untouched; without the flag, passing
        // through it would overwrite an amount typed by hand. The exchange stands first so that
        // the flag is cleared even when the header is not in editing.
        if (!std::exchange(rateTyped_, false) || !qTeminat->isEditing())
            return;
        const QVariant rate = qTeminat->value(QStringLiteral("TEMINAT_ORANI"));
        // With a contract price of 500000, typing 8 sets 40000.00. An emptied rate leaves the
        // amount as it was, and save() then asks for the rate.
        if (!rate.isNull())
            qTeminat->setValue(QStringLiteral("TEMINAT_TUTARI"),
                               GuaranteeAmountOfRate(gSozlesmeBedeli, fieldToDecimal(rate)));
    });
    connect(EDTEMINAT_TUTARI, &QLineEdit::textEdited, this, [this] { emit edited(); });
    for (QTableView *grid : {grTeminatlar, grKesintiler}) {
        SqlDataSetModel *model =
            SqlDataSetModel::attach(grid, grid == grTeminatlar ? qTeminatlar : qKesintiler);
        model->setDisplayFormat(QStringLiteral("TUTAR"),
                                numberDisplay(QStringLiteral(",0.00;-,0.00")));
        // These formats only change what a cell shows; the field keeps its numeric code.
        model->setDisplayFormat(QStringLiteral("TIPI"), codeText(GuaranteeTypes()));
        model->setDisplayFormat(QStringLiteral("TURU"), codeText(GuaranteeKinds()));
    }
    // The delegates are made once here and kept, but open() assigns them, because it finds their
    // columns by field name in the reopened queries.
    for (QTableView *grid : {grTeminatlar, grKesintiler})
        codeCells_.append(
            {grid, codeDelegate(GuaranteeTypes(), grid), codeDelegate(GuaranteeKinds(), grid)});
    connect(BtnTeminatEkle, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { qTeminatlar->append(); }); });
    connect(BtnTeminatVazgec, &QToolButton::clicked, this,
            [this] { CancelIfEditing(*qTeminatlar); });
    connect(BtnKesintiEkle, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { qKesintiler->append(); }); });
    connect(BtnKesintiVazgec, &QToolButton::clicked, this,
            [this] { CancelIfEditing(*qKesintiler); });

    auto *header = new QFormLayout;
    MakeShortEditor(EDTEMINAT_ORANI);
    MakeShortEditor(EDTEMINAT_TUTARI);
    header->addRow(QStringLiteral("Teminat Oranı % :"), EDTEMINAT_ORANI);
    header->addRow(QStringLiteral("Sözleşme Kesin Teminatı :"), EDTEMINAT_TUTARI);
    header->addRow(QStringLiteral("İşin Bitiş Tarihi :"), LBIsBitisTarihi);
    header->addRow(QStringLiteral("Sözleşme Bedeli :"), LBSozlesmeBedeli);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(
        listBox(QStringLiteral("Teminatlar"), grTeminatlar, BtnTeminatEkle, BtnTeminatVazgec));
    layout->addWidget(
        listBox(QStringLiteral("Kesintiler"), grKesintiler, BtnKesintiEkle, BtnKesintiVazgec));
}

// Adding the list and buttons to the box's layout makes the box their parent in place of the tab,
// so they show, hide and are destroyed with it.
QWidget *GuaranteesTab::listBox(const QString &title, QTableView *grid, QToolButton *append,
                                QToolButton *cancel)
{
    auto *box = new QGroupBox(title, this);
    auto *layout = new QVBoxLayout(box);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(append);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(grid);
    return box;
}

void GuaranteesTab::open()
{
    // The parameter has to be set before the reopening below. The report queries get it here too
    // but stay as they are until openPrintQueries().
    for (SqlDataSet *q : {qTeminat, qTeminatlar, qKesintiler, qTeminatlarRapor, qKesintilerRapor})
        q->setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
    for (SqlDataSet *q : {qTeminat, qTeminatlar, qKesintiler})
        ReopenDataSet(*q);
    ShowOnlyFields(grTeminatlar,
                   rowFields(QStringLiteral("VERILIS_TARIHI"), QStringLiteral("Veriliş Tarihi")));
    ShowOnlyFields(grKesintiler,
                   rowFields(QStringLiteral("KESINTI_TARIHI"), QStringLiteral("Kesinti Tarihi")));
    // Column positions come from the query's fields, so this follows the reopening and is repeated
    // on every open(). Types and kinds need separate delegates since their code lists differ.
    for (const CodeCells &cells : std::as_const(codeCells_)) {
        SqlDataSet *rows = cells.grid == grTeminatlar ? qTeminatlar : qKesintiler;
        cells.grid->setItemDelegateForColumn(rows->fieldIndex(QStringLiteral("TIPI")), cells.types);
        cells.grid->setItemDelegateForColumn(rows->fieldIndex(QStringLiteral("TURU")), cells.kinds);
    }
    LBIsBitisTarihi->setText(DateText(gIsBitisTarihi.date()));
    LBSozlesmeBedeli->setText(FormatNumber(QStringLiteral("0,.00 TL"), gSozlesmeBedeli));
}

void GuaranteesTab::editHeader()
{
    // A header already in editing is left alone, which keeps what the user has typed.
    if (!qTeminat->isEditing())
        qTeminat->edit();
}

bool GuaranteesTab::save()
{
    // Both header values are tested before anything is posted, so a missing one leaves all four
    // queries unposted and puts the user back in the box concerned.
    if (qTeminat->value(QStringLiteral("TEMINAT_ORANI")).isNull()) {
        DlgWarning(QStringLiteral("Teminat Oranını Girmelisiniz..!"));
        FocusIfCan(EDTEMINAT_ORANI);
        return false;
    }
    if (qTeminat->value(QStringLiteral("TEMINAT_TUTARI")).isNull()) {
        DlgWarning(QStringLiteral("Teminat Tutarını Girmelisiniz..!"));
        FocusIfCan(EDTEMINAT_TUTARI);
        return false;
    }
    // The header goes first because the additional rows take their link from its ID.
    for (SqlDataSet *q : {qTeminat, qEkTeminat, qTeminatlar, qKesintiler})
        PostChecked(*q);
    // The sum is read from the table, so it must follow the posts. A shortfall is only reported:
    // the data stays stored and the result is still true.
    if (const auto warning = FinalGuaranteeTotalWarning(
            gDosyaID, fieldToDecimal(qTeminat->value(QStringLiteral("TEMINAT_TUTARI")))))
        DlgWarning(*warning);
    return true;
}

void GuaranteesTab::cancel()
{
    // Dropping the changes ends editing, so the header is put back into it at once and the tab
    // stays ready for typing.
    CancelIfEditing(*qTeminat);
    editHeader();
}

void GuaranteesTab::deleteHeader()
{
    // Pending changes are dropped before the delete. A header that was never stored may leave no
    // row behind, hence the isEmpty() test. After the reopening, editHeader() starts again from
    // what the table holds.
    CancelIfEditing(*qTeminat);
    if (!qTeminat->isEmpty())
        qTeminat->remove();
    ReopenDataSet(*qTeminat);
    editHeader();
}

// Needs an earlier open() for PrmDosyaID. The rows are read afresh from the tables, so a list row
// still in editing is not printed with its new values.
void GuaranteesTab::openPrintQueries()
{
    ReopenDataSet(*qTeminatlarRapor);
    ReopenDataSet(*qKesintilerRapor);
}
