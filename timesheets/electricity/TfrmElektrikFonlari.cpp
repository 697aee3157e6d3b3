/*
 * Lists the funds as rows with one column per rate date and, in mode 1, lets the user pick one.
 * The constructor builds the grid and actions, then fills the model once. Adding stores chosen_
 * and accepts, while closing clears it and rejects. ShowElektrikFonlari reads chosen_ after the
 * modal show returns, so that field, not the dialog result, carries the answer.
 */
#include "TfrmElektrikFonlari.h"

#include "BandedGrid.h"
#include "ElectricityRows.h"

#include <QAction>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A static inside the function is built on first use, whatever the initialisation order of other
// files. While it is empty, the form runs its own exec().
std::function<void(TfrmElektrikFonlari &)> &modalShow()
{
    static std::function<void(TfrmElektrikFonlari &)> show;
    return show;
}

QStandardItem *centred(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

} // namespace

TfrmElektrikFonlari::TfrmElektrikFonlari(int mode, const QList<int> &excludedIds,
                                         QWidget *parent)
    : TZQModalForm(parent), mode_(mode), model_(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("FrmElektrikFonlari"));
    setWindowTitle(QStringLiteral("Elektrik Fonları (%)"));
    grElektrikTW = new BandedGrid(this);
    grElektrikTW->setObjectName(QStringLiteral("grElektrikTW"));
    grElektrikTW->setModel(model_);

    AcPuantajaEkle = new QAction(QStringLiteral("Puantaja Ekle"), this);
    AcPuantajaEkle->setObjectName(QStringLiteral("AcPuantajaEkle"));
    AcKapat = new QAction(QStringLiteral("Kapat"), this);
    AcKapat->setObjectName(QStringLiteral("AcKapat"));
    // Escape goes through the action, so it clears chosen_ just as the button does.
    AcKapat->setShortcut(Qt::Key_Escape);
    addActions({AcPuantajaEkle, AcKapat});
    connect(AcPuantajaEkle, &QAction::triggered, this, [this] { AcPuantajaEkleExecute(); });
    connect(AcKapat, &QAction::triggered, this, [this] {
        chosen_.reset();
        reject();
    });
    // The view reports double clicks in both modes; in the plain list they do nothing.
    connect(grElektrikTW->view(), &QTableView::doubleClicked, this, [this] {
        if (mode_ == 1)
            AcPuantajaEkleExecute();
    });

    BtnPuantajaEkle = new QPushButton(AcPuantajaEkle->text(), this);
    BtnKapat = new QPushButton(AcKapat->text(), this);
    connect(BtnPuantajaEkle, &QPushButton::clicked, AcPuantajaEkle, &QAction::trigger);
    connect(BtnKapat, &QPushButton::clicked, AcKapat, &QAction::trigger);
    // Hiding the button alone would leave the action live, as it is also attached to the window.
    BtnPuantajaEkle->setVisible(mode == 1);
    AcPuantajaEkle->setEnabled(mode == 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnPuantajaEkle);
    buttons->addWidget(BtnKapat);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grElektrikTW);
    layout->addLayout(buttons);

    // Loading comes last because it needs the grid and model and sets the window's size.
    loadFunds(mode, excludedIds);
}

void TfrmElektrikFonlari::loadFunds(int mode, const QList<int> &excludedIds)
{
    const ElectricityRateTable table = ElectricityFundRateTable(mode, excludedIds);
    QStringList captions{QStringLiteral("Fon Kodu"), QStringLiteral("Fon Adı")};
    // Captions and cells share one order: code, name, then the dates from column 2 on. Three dates
    // give five columns.
    for (const QDate &date : table.dates)
        captions.append(date.toString(QStringLiteral("dd.MM.yyyy")));
    model_->setColumnCount(int(captions.size()));
    model_->setHorizontalHeaderLabels(captions);
    for (const ElectricityFundRates &fund : table.funds) {
        QList<QStandardItem *> row{centred(fund.code), new QStandardItem(fund.name)};
        // The fund id is kept on the first cell under UserRole, where currentFundId() looks for
        // it.
        row.first()->setData(fund.id, Qt::UserRole);
        row.at(1)->setEditable(false);
        // Walking the table's dates, not the fund's own rates, keeps the cells under their
        // headings; a missing rate becomes an empty cell.
        for (const QDate &date : table.dates) {
            const auto rate = fund.rates.constFind(date);
            row.append(centred(rate == fund.rates.cend()
                                   ? QString()
                                   : rate->toString(2).replace(QLatin1Char('.'), QLatin1Char(','))));
        }
        model_->appendRow(row);
    }
    QTableView *view = grElektrikTW->view();
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The narrow columns of the list, widened where the font needs it.
    const QFontMetrics metrics = view->horizontalHeader()->fontMetrics();
    // The given width is a minimum: a caption 70 pixels wide gets 86 instead of 60.
    const auto fit = [&](int column, int width) {
        view->setColumnWidth(column,
                             qMax(width, metrics.horizontalAdvance(captions.at(column)) + 16));
    };
    fit(0, 67);
    view->setColumnWidth(1, view->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 18);
    int width = view->columnWidth(0) + view->columnWidth(1);
    for (int column = 2; column < captions.size(); ++column) {
        fit(column, 60);
        width += view->columnWidth(column);
    }
    // Making the first row current lets the user add it without clicking a row first.
    if (model_->rowCount() > 0)
        view->setCurrentIndex(view->model()->index(0, 0));
    resize(width + 70, 420);
}

int TfrmElektrikFonlari::currentFundId() const
{
    const QModelIndex current = grElektrikTW->view()->currentIndex();
    if (!current.isValid())
        return 0;
    return model_->index(current.row(), 0).data(Qt::UserRole).toInt();
}

void TfrmElektrikFonlari::AcPuantajaEkleExecute()
{
    // Without a current fund the form stays open and chosen_ stays empty.
    if (mode_ != 1 || currentFundId() == 0)
        return;
    chosen_ = currentFundId();
    accept();
}

std::optional<int> ShowElektrikFonlari(int mode, const QList<int> &excludedIds)
{
    // The form lives only for this call, so the choice is returned by value. Closing the window by
    // other means also returns nothing, since only AcPuantajaEkleExecute sets chosen_.
    TfrmElektrikFonlari form(mode, excludedIds);
    if (modalShow())
        modalShow()(form);
    else
        form.exec();
    return form.chosenFund();
}

void SetElektrikFonlariModalShow(std::function<void(TfrmElektrikFonlari &)> show)
{
    // The function stays in force for later pickers until replaced; passing an empty one brings
    // exec() back.
    modalShow() = std::move(show);
}
