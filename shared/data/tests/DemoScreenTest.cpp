/*
 * Drives a small dataset screen the way a user would and checks that widgets, dataset and database
 * agree. FrmKalemDemo joins one SqlDataSet to a grid, a line edit and a tool bar of TacDsCustom
 * actions, so a key press, a cell edit or a triggered action goes through the dataset and shows up
 * in the others. The first three tests use that form, while the last two bind loose editors to a
 * dataset of their own. Values reach the table only when the row is posted, which is why the tests
 * compare the dataset's state and text with a separate query.
 */
#include "AmountEdit.h"
#include "DataFixtures.h"
#include "DateEdit.h"
#include "FieldBinding.h"
#include "NumberDisplay.h"
#include "ScriptedDialogs.h"
#include "SqlDataSetModel.h"
#include "TacDsCustom.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A screen as the suite builds them: its query, a grid, an editor bound to a
// field and the dataset actions on a tool bar.
class FrmKalemDemo : public QWidget
{
public:
    SqlDataSet QKalem{QStringLiteral("SELECT KALEM_ID, DOSYA_ID, KODU, MIKTAR FROM T_KALEM "
                                     "WHERE DOSYA_ID = :PrmDosyaID ORDER BY KALEM_ID")};
    // Parented to the form, which deletes the grid and the editor with itself.
    QTableView *GrdKalem = new QTableView(this);
    QLineEdit *EDKodu = new QLineEdit(this);
    SqlDataSetModel *model = nullptr;

    FrmKalemDemo()
    {
        QKalem.setObjectName(QStringLiteral("QKalem"));
        QKalem.setUpdateTable(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID"));
        QKalem.setParam(QStringLiteral(":PrmDosyaID"), 1);
        // The query selects on DOSYA_ID, so a new row needs the same file number to belong to this
        // screen. The user types only KODU and the hook supplies the rest.
        QKalem.on.newRecord = [](SqlDataSet &q) { q.setValue(QStringLiteral("DOSYA_ID"), 1); };
        GrdKalem->setObjectName(QStringLiteral("GrdKalem"));
        EDKodu->setObjectName(QStringLiteral("EDKodu"));
        model = SqlDataSetModel::attach(GrdKalem, &QKalem);
        bindField(EDKodu, &QKalem, QStringLiteral("KODU"));

        auto *bar = new QToolBar(this);
        // The order of this table is the order in which the actions become children of the form,
        // and so the order enabledActions() lists them in. The expected lists in the tests depend
        // on it.
        const std::pair<const char *, TacDsCustom::TDBButtonType> actions[] = {
            {"AcIlk", TacDsCustom::nbFirst},     {"AcOnceki", TacDsCustom::nbPrior},
            {"AcSonraki", TacDsCustom::nbNext},  {"AcSon", TacDsCustom::nbLast},
            {"AcYeni", TacDsCustom::nbAppend},   {"AcDuzelt", TacDsCustom::nbEdit},
            {"AcSil", TacDsCustom::nbDelete},    {"AcKaydet", TacDsCustom::nbPost},
            {"AcVazgec", TacDsCustom::nbCancel}, {"AcYenile", TacDsCustom::nbRefresh},
        };
        for (const auto &[name, type] : actions) {
            // The form has to be the parent, since action() and enabledActions() search its
            // children. The tool bar shows an action without taking ownership of it.
            auto *action = new TacDsCustom(&QKalem, type, this);
            action->setObjectName(QString::fromLatin1(name));
            bar->addAction(action);
        }
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(bar);
        layout->addWidget(EDKodu);
        layout->addWidget(GrdKalem);
    }

    // Gives null for a name that is not in the constructor's table. The tests use the result
    // without checking it, so the names must match exactly.
    TacDsCustom *action(const char *name) const
    {
        return findChild<TacDsCustom *>(QString::fromLatin1(name));
    }
    // The names of the enabled actions, in tool-bar order.
    QStringList enabledActions() const
    {
        QStringList names;
        for (const auto *a : findChildren<TacDsCustom *>())
            if (a->isEnabled())
                names << a->objectName();
        return names;
    }
};

// Reads the stored code with a query of its own, past the form's dataset, so a change that is
// typed but not yet posted does not appear here.
QString kodu(int kalemId)
{
    return QueryScalar(QStringLiteral("SELECT KODU FROM T_KALEM WHERE KALEM_ID = :PrmID"),
                       {{QStringLiteral(":PrmID"), kalemId}})
        .toString();
}

} // namespace

class DemoScreenTest : public ItemTablesTest
{
};

TEST_F(DemoScreenTest, EditsARowThroughEditorAndGridWithActionsFollowingTheState)
{
    // Collects the dialogs shown while the test runs. The last check demands that there were none
    // and prints their messages if there were.
    ScriptedDialogs dialogs;
    FrmKalemDemo form;
    // Stays attached for the whole test, so a breach of the item model rules during opening,
    // editing, cancelling or appending stops the run at that point.
    QAbstractItemModelTester tester(form.model,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    form.show();
    EXPECT_EQ(form.enabledActions(), QStringList{QStringLiteral("AcYenile")}) << "closed";
    EXPECT_FALSE(form.EDKodu->isEnabled());

    form.QKalem.open();
    EXPECT_EQ(form.EDKodu->text(), QStringLiteral("A-01"));
    // The cursor is on the first of two rows, so AcIlk and AcOnceki are off, and nothing is being
    // edited, so AcKaydet and AcVazgec are off too.
    EXPECT_EQ(form.enabledActions(),
              QStringList({"AcSonraki", "AcSon", "AcYeni", "AcDuzelt", "AcSil", "AcYenile"}));

    // Typing puts the row into edit state; the post action writes it.
    QTest::keyClicks(form.EDKodu, QStringLiteral("X"));
    EXPECT_EQ(form.QKalem.state(), SqlDataSet::State::Edit);
    // Even AcYenile goes off: an open edit can only be saved or given up from the tool bar.
    EXPECT_EQ(form.enabledActions(), QStringList({"AcKaydet", "AcVazgec"}));
    form.action("AcKaydet")->trigger();
    // QLineEdit puts its cursor at the end when text is set, so the typed X follows A-01.
    EXPECT_EQ(kodu(1), QStringLiteral("A-01X"));
    EXPECT_EQ(form.EDKodu->text(), QStringLiteral("A-01X"));

    // A cell edited in the grid moves the cursor to its row; the editor follows.
    const QModelIndex cell = form.model->index(1, form.QKalem.fieldIndex(QStringLiteral("KODU")));
    // Selecting the cell is enough to move the dataset's cursor. Row 1 is the last one, so now
    // AcSonraki and AcSon are off.
    form.GrdKalem->setCurrentIndex(cell);
    EXPECT_EQ(form.QKalem.currentRow(), 1);
    EXPECT_EQ(form.enabledActions(),
              QStringList({"AcIlk", "AcOnceki", "AcYeni", "AcDuzelt", "AcSil", "AcYenile"}));
    form.GrdKalem->edit(cell);
    // The delegate's editor is a child of the viewport. A search from the form could return EDKodu
    // instead.
    auto *cellEditor = form.GrdKalem->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(cellEditor, nullptr);
    // Selected text is replaced by typing; otherwise the new code would be joined to A-02.
    cellEditor->selectAll();
    QTest::keyClicks(cellEditor, QStringLiteral("B-99"));
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits through a queued call
    // Leaving the cell changes the dataset's row but does not post it. Cancelling can therefore
    // bring A-02 back, and the table never held B-99.
    EXPECT_EQ(form.QKalem.state(), SqlDataSet::State::Edit);
    EXPECT_EQ(form.EDKodu->text(), QStringLiteral("B-99"));
    form.action("AcVazgec")->trigger();
    EXPECT_EQ(form.EDKodu->text(), QStringLiteral("A-02"));
    EXPECT_EQ(kodu(2), QStringLiteral("A-02"));

    // A new row from the tool bar, typed into the editor, posted.
    form.action("AcYeni")->trigger();
    // The two existing rows are 0 and 1, so the appended one is row 2, and the grid's current
    // index follows it.
    EXPECT_EQ(form.QKalem.currentRow(), 2);
    EXPECT_EQ(form.GrdKalem->currentIndex().row(), 2);
    QTest::keyClicks(form.EDKodu, QStringLiteral("A-03"));
    form.action("AcKaydet")->trigger();
    // T_KALEM starts with three items, one of them in another file. The new key is therefore 4,
    // while the grid counts only the 3 rows of file 1.
    EXPECT_EQ(kodu(4), QStringLiteral("A-03"));
    EXPECT_EQ(form.model->rowCount(), 3);

    form.action("AcIlk")->trigger();
    EXPECT_EQ(form.EDKodu->text(), QStringLiteral("A-01X"));
    EXPECT_TRUE(dialogs.shown().isEmpty())
        << dialogs.messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoScreenTest, FailedPostIsShownOrLeftToTheAfterActionHandler)
{
    ScriptedDialogs dialogs;
    FrmKalemDemo form;
    form.QKalem.open();
    form.QKalem.edit();
    // The row accepts -1. The refusal comes at post time from the database constraint, whose name
    // the dialog text carries.
    form.QKalem.setValue(QStringLiteral("MIKTAR"), QVariant::fromValue(Decimal(-1)));

    form.action("AcKaydet")->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].header, QStringLiteral("Hata..!"));
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("t_kalem_miktar_pozitif")));
    // A failed post keeps the row in edit state with its value, so the second trigger below fails
    // in the same way.
    EXPECT_EQ(form.QKalem.state(), SqlDataSet::State::Edit);

    bool sawError = false;
    // The handler is told of the failure through error and clears it. That suppresses the dialog,
    // and the count below stays at the one from the first attempt.
    form.action("AcKaydet")->OnAfterAction = [&](TacDsCustom &, bool &error) {
        sawError = error;
        error = false;
    };
    form.action("AcKaydet")->trigger();
    EXPECT_TRUE(sawError);
    EXPECT_EQ(dialogs.shown().size(), 1) << "the handler swallowed the failure";
}

TEST_F(DemoScreenTest, HandlersAndManualSwitchOverrideTheAction)
{
    FrmKalemDemo form;
    form.QKalem.open();
    TacDsCustom *next = form.action("AcSonraki");
    bool after = false;
    // Setting done replaces the action's own work: the cursor stays on row 0, and OnAfterAction is
    // not called either.
    next->OnBeforeAction = [](TacDsCustom &, bool &done) { done = true; };
    next->OnAfterAction = [&](TacDsCustom &, bool &) { after = true; };
    next->trigger();
    EXPECT_EQ(form.QKalem.currentRow(), 0);
    EXPECT_FALSE(after);

    next->setManuelEnabled(false);
    EXPECT_FALSE(next->isEnabled());
    // The cursor is on row 0 with another row after it, where this action is normally enabled. The
    // manual switch must outlast the dataset's own updates.
    form.QKalem.first();
    EXPECT_FALSE(next->isEnabled());

    next->setText(QStringLiteral("İleri"));
    next->setDBButtonType(TacDsCustom::nbLast);
    EXPECT_EQ(next->text(), QStringLiteral("İleri")) << "a caption of the developer's own stays";
    // This action still has its default caption, so it takes the caption of its new type, unlike
    // the one above whose text was set by hand.
    TacDsCustom *edit = form.action("AcDuzelt");
    edit->setDBButtonType(TacDsCustom::nbPost);
    EXPECT_EQ(edit->text(), QStringLiteral("&Kaydet"));

    form.QKalem.setReadOnly(true);
    EXPECT_FALSE(form.action("AcYeni")->isEnabled());
    EXPECT_FALSE(form.action("AcSil")->isEnabled());
    // Lifted again before the empty case, because a read-only dataset would keep AcYeni off and
    // hide the difference checked there.
    form.QKalem.setReadOnly(false);
    // No item belongs to file 99. The new parameter value takes effect when the query runs again,
    // hence the reopening. An empty result leaves nothing to delete, but a row can still be added.
    form.QKalem.setParam(QStringLiteral(":PrmDosyaID"), 99);
    ReopenDataSet(form.QKalem);
    EXPECT_TRUE(form.QKalem.isEmpty());
    EXPECT_FALSE(form.action("AcSil")->isEnabled()) << "empty";
    EXPECT_TRUE(form.action("AcYeni")->isEnabled());
}

TEST_F(DemoScreenTest, EachEditorKindShowsAndWritesItsField)
{
    ScriptedDialogs dialogs;
    SqlDataSet q(QStringLiteral("SELECT * FROM T_KALEM ORDER BY KALEM_ID"));
    q.setUpdateTable(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID"));
    QSpinBox miktar;
    miktar.setRange(0, 1000);
    DateEdit tarih;
    QCheckBox kilitli;
    // This local hides the kodu() function for the rest of the test, so stored values are read
    // through QueryScalar below.
    QComboBox kodu;
    kodu.addItems({QStringLiteral("A-01"), QStringLiteral("A-02"), QStringLiteral("Z-9")});
    QComboBox dosya;
    // Each entry carries a file number as its data. The field holds that number while the user
    // sees the name, whereas the kodu box above has no data and stores its text.
    dosya.addItem(QStringLiteral("Temizlik"), 1);
    dosya.addItem(QStringLiteral("Yemek"), 2);
    bindField(&miktar, &q, QStringLiteral("MIKTAR"));
    bindField(&tarih, &q, QStringLiteral("TARIH"));
    bindField(&kilitli, &q, QStringLiteral("KILITLI"));
    bindField(&kodu, &q, QStringLiteral("KODU"));
    bindField(&dosya, &q, QStringLiteral("DOSYA_ID"));
    q.open();
    // The second item has a NULL date, which the first checks need. All the editors refill from
    // the new row.
    q.next();
    EXPECT_EQ(miktar.value(), 3);
    EXPECT_TRUE(tarih.date().isNull()) << "NULL date";
    EXPECT_TRUE(tarih.text().isEmpty());
    EXPECT_FALSE(kilitli.isChecked());
    EXPECT_EQ(kodu.currentText(), QStringLiteral("A-02"));
    EXPECT_EQ(dosya.currentText(), QStringLiteral("Temizlik"));
    EXPECT_EQ(q.state(), SqlDataSet::State::Browse) << "showing a row is no edit";

    // A value set from code counts as a change and starts an edit. The values the binding filled
    // in on open() and next() did not, as the Browse check above shows.
    miktar.setValue(7);
    EXPECT_EQ(q.state(), SqlDataSet::State::Edit);
    tarih.setFocus();
    // The digits are read as day, month and year: 01 03 2024 is stored as 2024-03-01.
    QTest::keyClicks(&tarih, QStringLiteral("01032024"));
    kilitli.click();
    // One step down goes from A-02 to Z-9 here, and in the next box from Temizlik (1) to Yemek
    // (2).
    QTest::keyClick(&kodu, Qt::Key_Down);
    QTest::keyClick(&dosya, Qt::Key_Down);
    PostChecked(q);
    // The cast to int keeps decimal places of the quantity out of the joined text. In SQL, joining
    // with NULL gives NULL, so a single column left unwritten, such as the date that was NULL
    // before, fails the whole comparison.
    EXPECT_EQ(QueryScalar(QStringLiteral("SELECT MIKTAR::int || '|' || TARIH || '|' || KILITLI || "
                                         "'|' || KODU || '|' || DOSYA_ID FROM T_KALEM "
                                         "WHERE KALEM_ID = 2")),
              QStringLiteral("7|2024-03-01|1|Z-9|2"));
    q.first();
    EXPECT_EQ(miktar.value(), 10);
    EXPECT_EQ(kodu.currentText(), QStringLiteral("A-01"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(DemoScreenTest, AnEditorIsEmptyByItsBindingOrByItsText)
{
    SqlDataSet q(QStringLiteral("SELECT * FROM T_KALEM ORDER BY KALEM_ID"));
    q.setUpdateTable(QStringLiteral("T_KALEM"), QStringLiteral("KALEM_ID"));
    QLineEdit bound;
    bindField(&bound, &q, QStringLiteral("MIKTAR"), numberTextFormat(QStringLiteral(",0.00")));
    q.open();
    q.edit();
    // The bound editor is judged by its field and not by its text: 0 is a stored value, and only
    // NULL makes it empty.
    q.setValue(QStringLiteral("MIKTAR"), 0);
    EXPECT_FALSE(EditorIsEmpty(&bound)) << "a stored 0 is a value";
    q.setValue(QStringLiteral("MIKTAR"), QVariant());
    EXPECT_TRUE(EditorIsEmpty(&bound));
    q.cancel();

    AmountEdit amount;
    amount.setAllowNegative(true);
    struct Case
    {
        std::optional<Decimal> value;
        bool empty;
    };
    // An amount counts as filled only above zero in these cases: 0, -1.5 and NULL are empty, 1250
    // is not. This holds even though negative amounts are allowed in this editor.
    for (const Case &c : {Case{Decimal(0), true}, Case{*Decimal::parse(u"-1.5"), true}, Case{std::nullopt, true},
                          Case{Decimal(1250), false}}) {
        SCOPED_TRACE(c.value ? c.value->toString().toStdString() : "NULL");
        amount.setValue(c.value);
        EXPECT_EQ(EditorIsEmpty(&amount), c.empty);
    }
    QLineEdit plain;
    EXPECT_TRUE(EditorIsEmpty(&plain));
    plain.setText(QStringLiteral("0"));
    EXPECT_FALSE(EditorIsEmpty(&plain)) << "a text editor is empty only without text";
}
