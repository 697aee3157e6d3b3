/*
 * Shows three signature lists, each a data set with its own toolbar and grid, over either the live
 * table or a scratch copy. openLive or openCopies picks the source and the scope, and writeCopies
 * carries the scratch rows to a target. Name cells are edited through a delegate that calls back
 * into SignatureLists, which fills the matching title as well. Focus changes are watched
 * application-wide to post a list's open row when its grid is left and to know which list an
 * official picked in the dialog belongs to.
 */
#include "SignatureLists.h"

#include "AppError.h"
#include "AppExceptionHandler.h"
#include "BandedHeader.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "GridColumns.h"
#include "Permissions.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TacDsCustom.h"
#include "TfrmPersonelDetay.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kPrincipalName = QStringLiteral("PERS_ADI_ASIL");
const QString kDeputyName = QStringLiteral("PERS_ADI_YEDEK");
const QString kYedekBasilsin = QStringLiteral("YEDEK_BASILSIN");

// Every column other than the principal's name maps to the deputy's title, so callers pass one of
// the two name columns only.
QString titleColumnOf(const QString &nameColumn)
{
    return nameColumn.compare(kPrincipalName, Qt::CaseInsensitive) == 0
               ? QStringLiteral("PERS_UNV_ASIL")
               : QStringLiteral("PERS_UNV_YEDEK");
}

// The columns the grids show, in screen order, with their captions.
const std::pair<const char *, const char *> kColumns[] = {
    {"SIRA_NO", "Sıra No"},         {"YEDEK_BASILSIN", "Yedek Basılsın"}, {"GRV_ASIL", "Görevi"},
    {"PERS_ADI_ASIL", "Ad Soyad"},  {"PERS_UNV_ASIL", "Ünvan"},           {"GRV_YEDEK", "Görevi"},
    {"PERS_ADI_YEDEK", "Ad Soyad"}, {"PERS_UNV_YEDEK", "Ünvan"},
};

// A name cell: the officials to choose from and the two officials buttons.
class NameEditor : public QWidget
{
public:
    NameEditor(bool freeText, const QStringList &choices, QWidget *parent) : QWidget(parent)
    {
        combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("cbAdSoyad"));
        combo->setEditable(freeText);
        // Typed text stays in the cell and is not added to the list of choices.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The blank entry lets a fixed list clear a name; in an editable box the user can simply
        // delete the text.
        if (!freeText)
            combo->addItem(QString());
        combo->addItems(choices);
        ekle = new QToolButton(this);
        ekle->setObjectName(QStringLiteral("btnEkle"));
        ekle->setText(QStringLiteral("…"));
        ekle->setToolTip(QStringLiteral("Ekle"));
        degistir = new QToolButton(this);
        degistir->setObjectName(QStringLiteral("btnDegistir"));
        degistir->setText(QStringLiteral("Değiştir"));
        degistir->setToolTip(QStringLiteral("Değiştir"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(combo, 1);
        layout->addWidget(ekle);
        layout->addWidget(degistir);
        // Focus given to the editor by the view goes on to the combo box, so typing works at once.
        setFocusProxy(combo);
        // Paints a background, so the cell's own text does not show through behind the editor.
        setAutoFillBackground(true);
    }

    QComboBox *combo;
    QToolButton *ekle;
    QToolButton *degistir;
};

// Picks the editor by column: none for titles, a yes/no list for the print flag, NameEditor for
// names and the standard editor for the rest. Each grid has its own instance, whose tip_ tells
// SignatureLists which list an edited row belongs to.
class SignatureCellDelegate : public QStyledItemDelegate
{
public:
    SignatureCellDelegate(SignatureLists *lists, const SqlDataSet *dataSet, int tip,
                          QObject *parent)
        : QStyledItemDelegate(parent), lists_(lists), dataSet_(dataSet), tip_(tip)
    {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        const QString field = fieldOf(index);
        // Returning no editor keeps the titles from being typed; they are written along with the
        // name.
        if (field.startsWith(QLatin1String("PERS_UNV"), Qt::CaseInsensitive))
            return nullptr;
        if (field.compare(kYedekBasilsin, Qt::CaseInsensitive) == 0) {
            auto *combo = new QComboBox(parent);
            combo->addItem(QStringLiteral("Hayır"), 0);
            combo->addItem(QStringLiteral("Evet"), 1);
            return combo;
        }
        if (!isName(field))
            return QStyledItemDelegate::createEditor(parent, option, index);
        // Only the principal's column can take a combined name and title, and only while
        // principalNameTitle() is on. That also makes the box editable.
        const bool nameTitle =
            lists_->principalNameTitle() && field.compare(kPrincipalName, Qt::CaseInsensitive) == 0;
        auto *editor = new NameEditor(nameTitle, lists_->officialChoices(nameTitle), parent);
        auto clicked = [this, editor, field](int buttonIndex) {
            // Read before the editor is told to close, because the dialog needs the cell's text
            // afterwards.
            const QString text = editor->combo->currentText();
            // The dialog's answer is written straight into the row; the open
            // cell must not write its older text over it afterwards.
            emit const_cast<SignatureCellDelegate *>(this)->closeEditor(editor, NoHint);
            RunGuarded([&] { lists_->officialsButtonClicked(field, buttonIndex, text); });
        };
        connect(editor->ekle, &QToolButton::clicked, editor, [clicked] { clicked(1); });
        connect(editor->degistir, &QToolButton::clicked, editor, [clicked] { clicked(2); });
        // Picking an entry or pressing Enter finishes the cell at once. The data must be committed
        // before the editor closes. createEditor is const while the signals are not, hence the
        // cast.
        auto commit = [this, editor] {
            auto *self = const_cast<SignatureCellDelegate *>(this);
            emit self->commitData(editor);
            emit self->closeEditor(editor, NoHint);
        };
        connect(editor->combo, &QComboBox::activated, editor, commit);
        // lineEdit() is null for a box that is not editable.
        if (QLineEdit *line = editor->combo->lineEdit())
            connect(line, &QLineEdit::returnPressed, editor, commit);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        // NameEditor has no Q_OBJECT macro, so qobject_cast could not tell it from a plain
        // QWidget.
        if (auto *name = dynamic_cast<NameEditor *>(editor)) {
            QComboBox *combo = name->combo;
            if (combo->isEditable()) {
                combo->setEditText(text);
                return;
            }
            // A name no longer in the pool stays as it is until another is chosen.
            if (combo->findText(text) < 0)
                combo->addItem(text);
            combo->setCurrentIndex(combo->findText(text));
        } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // Everything other than 1, an empty value included, shows as no.
            combo->setCurrentIndex(index.data(Qt::EditRole).toInt() == 1 ? 1 : 0);
        } else {
            QStyledItemDelegate::setEditorData(editor, index);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        if (auto *name = dynamic_cast<NameEditor *>(editor)) {
            const QString text = name->combo->currentText();
            // Opening a name cell and leaving it unchanged neither puts the row into edit nor
            // rewrites its title.
            if (text == index.data(Qt::EditRole).toString())
                return;
            // Goes through SignatureLists and not the model, because the title has to change along
            // with the name.
            RunGuarded([&] { lists_->nameEdited(tip_, index.row(), fieldOf(index), text); });
        } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            model->setData(index, combo->currentData());
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }

    // The name editor (a list with its two buttons) takes the room it needs
    // beyond a narrow cell, kept inside the grid.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &) const override
    {
        // A cell starting at 180 and 60 wide, with an editor needing 150 in an area 300 wide,
        // gives a right edge of 329. It is moved to 300, so the editor starts at 151. The left
        // edge is checked last, so an editor wider than the area keeps its beginning in view.
        QRect rect = option.rect;
        rect.setWidth(qMax(rect.width(), editor->sizeHint().width()));
        if (const QWidget *area = editor->parentWidget()) {
            if (rect.right() > area->width())
                rect.moveRight(area->width());
            if (rect.left() < 0)
                rect.moveLeft(0);
        }
        editor->setGeometry(rect);
    }

private:
    QString fieldOf(const QModelIndex &index) const
    {
        // The model column is the field's position in the query. Moving header sections changes
        // only the screen order, so this holds after configureDataSet. The name is upper-cased,
        // and a column outside the list gives an empty name.
        return dataSet_->fieldNames().value(index.column()).toUpper();
    }
    static bool isName(const QString &field)
    {
        return field.compare(kPrincipalName, Qt::CaseInsensitive) == 0 ||
               field.compare(kDeputyName, Qt::CaseInsensitive) == 0;
    }

    SignatureLists *lists_;
    const SqlDataSet *dataSet_;
    int tip_;
};

} // namespace

SignatureLists::SignatureLists(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SignatureLists"));
    // COALESCE keeps officials without a title: in SQL, joining a NULL would make the whole
    // name-and-title text NULL.
    qTumPersonel = new SqlDataSet(QStringLiteral("SELECT \n"
                                                 "   PERSADI || '-' || COALESCE(UNVAN, '') AS "
                                                 "PERSADUNVAN, * \n"
                                                 "FROM KURUMPERS\n"
                                                 "ORDER BY PERSADI"),
                                  this);
    qTumPersonel->setObjectName(QStringLiteral("qTumPersonel"));
    qTumPersonel->setReadOnly(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The order here is the order of the lists on the page, since buildList appends each box to
    // the layout.
    const struct
    {
        int tip;
        const char *caption;
        const char *name;
    } lists[3] = {
        {KaseTipKontrolMuhendisi, "Kontrol Mühendisleri/Teşkilatı", "Kase"},
        {KaseTipKontrolAmiri, "Kontrol Amirleri", "KaseAmir"},
        {KaseTipOnayMakami, "Onay Makamı", "KaseYetkili"},
    };
    for (int i = 0; i < 3; ++i) {
        // Must be set before buildList, which copies the number into its handlers.
        lists_[i].tip = lists[i].tip;
        buildList(lists_[i], QString::fromUtf8(lists[i].caption), QLatin1String(lists[i].name));
    }
    // Connected to the whole application, because focus moves inside cell editors do not reach
    // this widget as events of its own.
    connect(qApp, &QApplication::focusChanged, this, &SignatureLists::focusMoved);
}

// An exception leaving a destructor would end the program, so a failed drop stops here. Without
// copies there is no table to drop.
SignatureLists::~SignatureLists()
{
    if (copyTable_.isEmpty())
        return;
    try {
        DropSignatureScratch(copyTable_);
    } catch (const AppError &) {
        // The session is gone and took its scratch table with it.
    }
}

void SignatureLists::buildList(ListPart &list, const QString &caption, const QString &objectName)
{
    auto *box = new QGroupBox(caption, this);
    box->setObjectName(QStringLiteral("gb") + objectName);
    layout()->addWidget(box);
    auto *boxLayout = new QVBoxLayout(box);

    list.dataSet = new SqlDataSet(QString(), this);
    list.dataSet->setObjectName(QStringLiteral("q") + objectName);
    const int tip = list.tip;
    SqlDataSet *dataSet = list.dataSet;
    // The handlers read scope_ when they run, so a later openLive or openCopies applies without
    // connecting them again. The tip is copied, as it stays fixed for the list.
    dataSet->on.newRecord = [this, tip](SqlDataSet &q) { SetNewSignatureRow(q, scope_, tip); };
    dataSet->on.beforePost = [this](SqlDataSet &q) { SetSignatureRowBeforePost(q, scope_); };
    // Runs after every post, the automatic one on leaving the grid included, so a row can
    // disappear as soon as it is saved.
    dataSet->on.afterPost = [](SqlDataSet &q) { RemoveSignatureRowWithoutNames(q); };

    auto *bar = new QToolBar(box);
    const std::pair<const char *, TacDsCustom::TDBButtonType> actions[] = {
        {"Yeni", TacDsCustom::nbAppend},   {"Sil", TacDsCustom::nbDelete},
        {"Duzelt", TacDsCustom::nbEdit},   {"Kaydet", TacDsCustom::nbPost},
        {"Vazgec", TacDsCustom::nbCancel},
    };
    for (const auto &[name, type] : actions) {
        auto *action = new TacDsCustom(dataSet, type, bar);
        action->setObjectName(QStringLiteral("ac") + objectName + QLatin1String(name));
        if (type == TacDsCustom::nbDelete)
            action->OnBeforeAction = [](TacDsCustom &, bool &done) {
                // The answer is reversed: done becomes true when the user does not confirm.
                done = !ConfirmDeleteRecord();
            };
        bar->addAction(action);
    }
    boxLayout->addWidget(bar);

    list.grid = new QTableView(box);
    list.grid->setObjectName(QStringLiteral("grd") + objectName);
    list.grid->setHorizontalHeader(new BandedHeader(list.grid));
    SqlDataSetModel *model = SqlDataSetModel::attach(list.grid, dataSet);
    for (const auto &[field, title] : kColumns)
        model->setColumnTitle(QLatin1String(field), QString::fromUtf8(title));
    model->setDisplayFormat(kYedekBasilsin, [](const QVariant &value) {
        return fieldToInt(value) == 1 ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    });
    list.grid->setItemDelegate(new SignatureCellDelegate(this, dataSet, tip, list.grid));
    FitGridColumns(list.grid);
    // The record is as tall as this page needs: under its two title lines
    // (band and column) each list shows two signers at least, more when the
    // window is made taller.
    const int line = list.grid->fontMetrics().height() + 8;
    // Two title lines and two rows make four lines. With a font height of 16 a line is 24, so the
    // minimum is 96 plus the frame.
    list.grid->setMinimumHeight(4 * line + 2 * list.grid->frameWidth());
    // Columns are known only once a query has run, so the header is arranged again at each reset.
    // The reference is kept, so list must be an element of lists_ and not a temporary.
    connect(dataSet, &SqlDataSet::reset, list.grid, [this, &list] { configureDataSet(list); });
    boxLayout->addWidget(list.grid);
}

void SignatureLists::configureDataSet(ListPart &list)
{
    // A data set that is not open has no columns to arrange.
    if (!list.dataSet->isActive())
        return;
    auto *header = static_cast<BandedHeader *>(list.grid->horizontalHeader());
    const SqlDataSet &q = *list.dataSet;
    // All columns are hidden first, so that keys and other fields of the query stay out of sight
    // and only those in kColumns come back.
    for (int section = 0; section < q.fieldCount(); ++section)
        header->setSectionHidden(section, true);
    int visual = 0;
    for (const auto &[field, title] : kColumns) {
        const int section = q.fieldIndex(QLatin1String(field));
        header->setSectionHidden(section, false);
        // moveSection works with screen positions, so the logical section is translated first.
        // Filling from the left leaves the columns already placed where they are: the first goes
        // to 0, the next to 1.
        header->moveSection(header->visualIndex(section), visual++);
    }
    // The bands name logical sections, which do not change when columns move, so this may follow
    // the moves.
    auto sections = [&q](std::initializer_list<const char *> fields) {
        QList<int> result;
        for (const char *field : fields)
            result << q.fieldIndex(QLatin1String(field));
        return result;
    };
    header->setBands({
        {QString(), sections({"SIRA_NO", "YEDEK_BASILSIN"})},
        {QStringLiteral("Asil"), sections({"GRV_ASIL", "PERS_ADI_ASIL", "PERS_UNV_ASIL"})},
        {QStringLiteral("Yedek"), sections({"GRV_YEDEK", "PERS_ADI_YEDEK", "PERS_UNV_YEDEK"})},
    });
}

SignatureLists::ListPart &SignatureLists::part(int tip)
{
    for (ListPart &list : lists_)
        if (list.tip == tip)
            return list;
    // Callers use the returned reference without a test, so an unknown number has to end here. The
    // 0 that tipOfWidget gives for no list must not be passed in.
    throw AppError(QStringLiteral("Kaşe listesi yok: %1").arg(tip));
}

const SignatureLists::ListPart &SignatureLists::part(int tip) const
{
    // Shares the search with the other overload; the result is const again on return.
    return const_cast<SignatureLists *>(this)->part(tip);
}

SqlDataSet &SignatureLists::list(int tip) const
{
    return *part(tip).dataSet;
}

QTableView *SignatureLists::grid(int tip) const
{
    return part(tip).grid;
}

void SignatureLists::openLive(const SignatureScope &scope)
{
    // Set before the lists open, as both the queries and the row handlers use it.
    scope_ = scope;
    copies_ = false;
    for (ListPart &list : lists_)
        SetSignatureListQuery(*list.dataSet, QStringLiteral("BIRIM_KASE"), scope_, list.tip);
    openLists();
}

void SignatureLists::openCopies(const SignatureScope &source)
{
    scope_ = source;
    copies_ = true;
    // The scratch table is created once and filled again on later calls; the destructor drops it.
    if (copyTable_.isEmpty())
        copyTable_ = CreateSignatureScratch();
    // The lists are closed before the table they may be reading from is refilled, and get their
    // queries again afterwards.
    for (ListPart &list : lists_)
        list.dataSet->close();
    FillSignatureScratch(copyTable_, source);
    for (ListPart &list : lists_)
        SetSignatureListQuery(*list.dataSet, copyTable_, scope_, list.tip);
    openLists();
}

void SignatureLists::writeCopies(const SignatureScope &target)
{
    // Live lists have no scratch rows to write, so calling this without openCopies is an error.
    if (!copies_)
        throw AppError(QStringLiteral("Kaşe listeleri kopya olarak açılmadı."));
    // A row still being edited must reach the scratch table first, or its latest values would be
    // missing from the target.
    postPending();
    WriteSignatureCopies(copyTable_, target);
}

// The officials are reopened along with the lists, so the name choices are as fresh as the rows.
void SignatureLists::openLists()
{
    ReopenDataSet(*qTumPersonel);
    for (ListPart &list : lists_)
        ReopenDataSet(*list.dataSet);
}

void SignatureLists::reopen()
{
    openLists();
}

void SignatureLists::postPending()
{
    for (ListPart &list : lists_)
        PostChecked(*list.dataSet);
}

QStringList SignatureLists::officialChoices(bool nameTitle) const
{
    QStringList choices;
    // Before the first open there is nothing to offer, and the editor starts with an empty list.
    if (!qTumPersonel->isActive())
        return choices;
    const QString field = nameTitle ? QStringLiteral("PERSADUNVAN") : QStringLiteral("PERSADI");
    const int column = qTumPersonel->fieldIndex(field);
    for (int row = 0; row < qTumPersonel->recordCount(); ++row)
        choices << fieldToString(qTumPersonel->valueAt(row, column));
    return choices;
}

// Writes a name and its title into one row and posts it. A combined principal text is split into
// both parts; for other names the title is looked up from the name.
void SignatureLists::nameEdited(int tip, int row, const QString &column, const QString &text)
{
    SqlDataSet &q = list(tip);
    // The edited cell's row need not be the current one, so the data set is moved there before the
    // edit begins.
    q.moveTo(row);
    EnsureEdit(q);
    const QString titleColumn = titleColumnOf(column);
    if (principalNameTitle_ && column.compare(kPrincipalName, Qt::CaseInsensitive) == 0) {
        const NameTitle split = SplitPrincipalName(text);
        q.setValue(column, split.name);
        q.setValue(titleColumn, split.title);
    } else {
        q.setValue(column, text);
        q.setValue(titleColumn, OfficialTitle(text));
    }
    // Posting at once runs the list's beforePost and afterPost handlers, so the row may be gone
    // when this returns.
    PostChecked(q);
}

void SignatureLists::officialsButtonClicked(const QString &nameColumn, int index,
                                            const QString &cellText)
{
    if (index != 1 && index != 2)
        return;
    CheckPermission(36);
    // Button 1 opens the dialog empty, button 2 with the official named in the cell.
    ShowPersonelDetay(index == 1 ? QString() : cellText);
    // Reopened even when nobody was picked, since the dialog may have changed the officials
    // offered in the cells.
    ReopenDataSet(*qTumPersonel);
    // Without a chosen name, or with no grid last in focus, no row is touched.
    if (gPersDetayAdi.isEmpty() || focusedTip_ == 0)
        return;
    SqlDataSet &q = list(focusedTip_);
    // The row stays in edit and is not posted here. That happens when the focus leaves the grid,
    // or in postPending.
    EnsureEdit(q);
    q.setValue(nameColumn, gPersDetayAdi);
    q.setValue(titleColumnOf(nameColumn), gPersDetayUnvan);
}

int SignatureLists::tipOfWidget(const QWidget *widget) const
{
    // A cell editor is a descendant of its grid and counts as part of it; the toolbar above the
    // grid does not. 0 means no list, so no list may use 0 as its number.
    for (const ListPart &list : lists_)
        if (widget && (widget == list.grid || list.grid->isAncestorOf(widget)))
            return list.tip;
    return 0;
}

// Posts the open row of a grid when the focus leaves it for another place in the same window, and
// keeps focusedTip_ on the grid in use. Because moves to other windows are ignored, focusedTip_
// still names the right list after the officials dialog closes.
void SignatureLists::focusMoved(QWidget *old, QWidget *now)
{
    // Another window taking the focus (the officials dialog, a message) is
    // no leaving of the grid.
    if (!now || now->window() != window())
        return;
    const int entered = tipOfWidget(now);
    const int left = tipOfWidget(old);
    if (entered != 0) {
        focusedTip_ = entered;
        // Moving between a grid and its own cell editor is not leaving, so the row stays open.
        if (left == entered)
            return;
    }
    if (left == 0)
        return;
    // Going from one grid to another, focusedTip_ already names the new one and stays. Going to a
    // widget outside the grids, entered is 0 and focusedTip_ is cleared.
    if (focusedTip_ == left)
        focusedTip_ = entered;
    RunGuarded([&] { PostChecked(list(left)); });
}
