/*
 * Shows lists of rows in a modal window with one grid per kind of list. A single memory table,
 * holding the union of the fields of all pages, feeds every grid through its own proxy, which
 * supplies that page's captions and says which columns stay visible. ShowUyariListesi picks the
 * page, copies the matching columns of the caller's rows into that table and blocks until the
 * window closes.
 */
#include "FrmUyari.h"

#include "FormHelpers.h"
#include "GridColumns.h"
#include "MemTable.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPointer<TfrmUyari> frmUyari;

struct Column
{
    const char *field;
    QString caption;
};

struct Page
{
    QString caption;
    QList<Column> columns;
};

// The position in this list is the mode number, so its order must match TfrmUyari::Mode; the
// grids, setMode and the bounds check all index it. A new page belongs at the end, together with a
// new enum value.
const QList<Page> &pages()
{
    static const QList<Page> list = {
        {QStringLiteral("Kaydedilmeyen Kişi Listesi"),
         {{"TCKIMLIKNO", QStringLiteral("TC Kimlik No")},
          {"ADISOYADI", QStringLiteral("Adı Soyadı")}}},
        {QStringLiteral("Fazla YI Girişi Yapılan Personeller"),
         {{"TCKIMLIKNO", QStringLiteral("TC Kimlik No")},
          {"ADISOYADI", QStringLiteral("Adı Soyadı")},
          {"HAKEDILENYI", QStringLiteral("Hakedilen YI")},
          {"KULLANILANYI", QStringLiteral("Kullanılan YI")},
          {"KALANYI", QStringLiteral("Kalan\r\nYI")}}},
        {QStringLiteral("Kaydedilmeyen Kalem Listesi"),
         {{"KODU", QStringLiteral("Kodu")}, {"TANIMI", QStringLiteral("Tanımı")}}},
        {QStringLiteral("Açılamayan Dosya Listesi"),
         {{"DOSYA_NO", QStringLiteral("Dosya No")}, {"ISIN_ADI", QStringLiteral("İşin Adı")}}},
    };
    return list;
}

// Collects each field once, in order of first appearance: TCKIMLIKNO and ADISOYADI occur on two
// pages but become one column each, so the four pages give nine columns.
QStringList allFields()
{
    QStringList fields;
    for (const Page &page : pages())
        for (const Column &column : page.columns)
            if (!fields.contains(QLatin1String(column.field)))
                fields << QString::fromLatin1(column.field);
    return fields;
}

// Column captions of one page over the shared memory table.
class CaptionedColumns : public QIdentityProxyModel
{
public:
    CaptionedColumns(const Page &page, MemTable *table, QObject *parent)
        : QIdentityProxyModel(parent)
    {
        // Captions are keyed by the column's index in the shared table, not by its place on the
        // page: KODU is first on its page but has index 5. The identity proxy keeps the same
        // indexes, so they can be compared with header sections directly.
        setSourceModel(table);
        for (const Column &column : page.columns)
            captions_.insert(table->columnIndex(QString::fromLatin1(column.field)),
                             LineFeedText(column.caption));
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // A column of another page yields an empty caption here; its section is hidden in this
        // grid anyway.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return captions_.value(section);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    bool shows(int column) const { return captions_.contains(column); }

private:
    QHash<int, QString> captions_;
};

} // namespace

TfrmUyari::TfrmUyari()
{
    setObjectName(QStringLiteral("frmUyari"));
    resize(560, 400);
    mUyari = new MemTable(allFields(), this);
    mUyari->setObjectName(QStringLiteral("mUyari"));

    auto *layout = new QVBoxLayout(clientArea());
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    for (int mode = 0; mode < pages().size(); ++mode) {
        auto *grid = new QTableView(PageControl);
        grid->setObjectName(QStringLiteral("GrUyari%1").arg(mode));
        auto *model = new CaptionedColumns(pages()[mode], mUyari, grid);
        grid->setModel(model);
        // Hiding needs the model in place, because the header has sections only once setModel has
        // run.
        for (int column = 0; column < mUyari->columnCount(); ++column)
            grid->setColumnHidden(column, !model->shows(column));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        FitGridColumns(grid);
        PageControl->addWidget(grid);
    }
    layout->addWidget(PageControl, 1);
    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("BtnKapat"));
    connect(close, &QPushButton::clicked, acClose, &QAction::trigger);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void TfrmUyari::setMode(int mode)
{
    if (mode < 0 || mode >= pages().size())
        return;
    PageControl->setCurrentIndex(mode);
    setWindowTitle(pages()[mode].caption);
}

QTableView *TfrmUyari::grid(int mode) const
{
    // A number without a page gives nullptr, since widget() returns null for it and the cast
    // passes that on.
    return qobject_cast<QTableView *>(PageControl->widget(mode));
}

void ShowUyariListesi(int mode, const MemTable &rows)
{
    TfrmUyari *form = OpenFormOnce(frmUyari);
    form->setMode(mode);
    // Columns the shared table does not know are dropped, and names are matched without regard to
    // case. Rows are appended, so the form's table must start empty for the list to hold only the
    // caller's rows.
    const QStringList fields = form->mUyari->columns();
    for (int row = 0; row < rows.rowCount(); ++row) {
        QVariantMap values;
        for (const QString &column : rows.columns())
            if (fields.contains(column, Qt::CaseInsensitive))
                values.insert(column, rows.value(row, column));
        form->mUyari->appendRow(values);
    }
    form->exec();
    FreeFormVar(frmUyari);
}

void ShowUyariListesi(int mode, const SqlDataSet &dataSet)
{
    // The local copy can live on the stack because the call below returns only after the window
    // has closed.
    MemTable rows;
    rows.loadFrom(dataSet);
    ShowUyariListesi(mode, rows);
}
