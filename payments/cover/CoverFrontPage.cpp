/*
 * Lays out the cover's front page: read-only fields of the file and the payment, and below them
 * either two lists of decisions or two buttons for entering the first one. The constructor
 * installs the page layout, then buildFields reads one row and fills the form, and buildLists
 * opens the data sets and ends in ReopenLists. That method decides between lists and buttons, and
 * it also runs after the supplementary applications have been opened from here. The page itself
 * runs no statement that writes.
 */
#include "CoverFrontPage.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "AppError.h"
#include "ContractIncreases.h"
#include "CoverSheet.h"
#include "CoverWidgets.h"
#include "DbHelpers.h"
#include "DmDosya.h"
#include "FormRows.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "NumberDisplay.h"
#include "SessionHost.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "SqlRunner.h"
#include "TimeExtensions.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kServices = 3;
// The supplementary applications' pages.
constexpr int kExtensionsPage = 0;
constexpr int kIncreasesPage = 1;

// A read-only list of the file's decisions, its amounts in the cover's format.
QTableView *listGrid(QWidget *parent, const QString &name, SqlDataSet *dataSet,
                     const QStringList &amounts = {})
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    SqlDataSetModel *model = SqlDataSetModel::attach(grid, dataSet);
    for (const QString &amount : amounts)
        model->setDisplayFormat(amount, numberDisplay(QStringLiteral(",0.00")));
    return grid;
}

} // namespace

CoverFrontPage::CoverFrontPage(const CoverSheet &cover, QWidget *parent)
    : QWidget(parent), cover_(cover)
{
    setObjectName(QStringLiteral("TSSayfa1"));
    // Installed first and owned by the page: both builders fetch it through layout() and cast it
    // without a check.
    new QVBoxLayout(this);
    buildFields();
    buildLists();
}

// Reads the whole form in one query and adds it line by line. The values are a snapshot: nothing
// here refreshes them after construction.
void CoverFrontPage::buildFields()
{
    auto *grid = new QGridLayout;
    static_cast<QVBoxLayout *>(layout())->addLayout(grid);
    // The LEFT JOIN keeps the file's fields when the cover function returns no row; the three
    // advance columns are then null and shown as zero. The plain join on the payment decides
    // whether there is a row at all.
    QSqlQuery q = runSql(
        QStringLiteral("SELECT d.ISIN_ADI, d.IHALE_TARIHI, d.IHALE_KARAR_TARIHI, d.IHALE_KARAR_NO, "
                       "d.PROJE_NO, d.YUKLENICI_UNVANI, d.SOZLESME_TARIHI, d.SOZLESME_NO, "
                       "d.SOZLESME_BEDELI, d.TESLIM_TARIHI, d.ISIN_SURESI, d.SURE_BIRIMI, "
                       "d.IS_BITIS_TARIHI, h.HAKEDIS_NO, h.KAPAK_TARIHI, k.C_AVANS_TOPLAM, "
                       "k.AVANS_TOPLAMI, k.M_A_MIKTAR_TOPLAMI FROM DOSYA d JOIN DOSYA_HAKEDIS h "
                       "ON h.DOSYA_ID = d.DOSYA_ID LEFT JOIN FN_HAKEDIS_KAPAK_HESAPLA(d.DOSYA_ID, "
                       "h.HAKEDIS_ID, 2, 2) k ON true WHERE h.HAKEDIS_ID = :PrmHakedisID"),
        {{QStringLiteral(":PrmHakedisID"), cover_.context().hakedisId}});
    if (!q.next())
        throw AppError(QStringLiteral("Hakediş kaydı bulunamadı."));
    // Fields are read by name, so the order of the SELECT may change, but a renamed column has to
    // be renamed in both places.
    const auto v = [&](const char *field) { return q.value(QLatin1String(field)); };
    // A null amount becomes 0, so a file without a contract price still shows a number.
    const auto amount = [this](const char *name, const QVariant &value) {
        AmountEdit *edit = ShownAmount(this, QString::fromLatin1(name));
        edit->setValue(Decimal::fromVariant(value).value_or(Decimal()));
        return edit;
    };
    hakedisNo_ = v("HAKEDIS_NO").toString();
    int row = 0;
    // Captions hold Turkish letters and are decoded as UTF-8, so this source has to stay saved in
    // UTF-8. The row counter moves on with each call, so the order of the calls is the order on
    // the page.
    const auto line = [&](const char *caption, QWidget *editor) {
        AddFormRow(grid, row++, QString::fromUtf8(caption), editor);
    };
    // Puts two editors in one form line; the stretch takes the spare width, so they stay side by
    // side.
    const auto pair = [this](QWidget *first, QWidget *second) {
        auto *box = new QWidget(this);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(first);
        h->addWidget(second);
        h->addStretch(1);
        return box;
    };
    line("İşin Adı", ShownText(this, v("ISIN_ADI").toString()));
    line("Yüklenici", ShownText(this, v("YUKLENICI_UNVANI").toString()));
    line("İhale Tarihi", ShownText(this, CoverDateText(v("IHALE_TARIHI")), 10));
    line("İhale Karar Tarihi / No",
         pair(ShownText(this, CoverDateText(v("IHALE_KARAR_TARIHI")), 10),
              ShownText(this, v("IHALE_KARAR_NO").toString(), 12)));
    line("Proje No", ShownText(this, v("PROJE_NO").toString(), 20));
    line("Sözleşme Tarihi / No", pair(ShownText(this, CoverDateText(v("SOZLESME_TARIHI")), 10),
                                      ShownText(this, v("SOZLESME_NO").toString(), 12)));
    line("Sözleşme Bedeli", amount("edSozlesmeBedeli", v("SOZLESME_BEDELI")));
    // Services (3) name this date by the handing over of the site, other kinds by the start of
    // work; the value comes from the same column.
    line(cover_.context().teminTuru == kServices ? "Yer Teslim Tarihi" : "İşe Başlama Tarihi",
         ShownText(this, CoverDateText(v("TESLIM_TARIHI")), 10));
    line("İşin Süresi", pair(ShownText(this, v("ISIN_SURESI").toString(), 8),
                             ShownText(this, v("SURE_BIRIMI").toString(), 8)));
    line("İşin Bitiş Tarihi", ShownText(this, CoverDateText(v("IS_BITIS_TARIHI")), 10));
    line("Hakediş No", ShownText(this, hakedisNo_, 10));
    line("Hakediş Düzenleme Tarihi", ShownText(this, CoverDateText(v("KAPAK_TARIHI")), 10));
    // Earlier payments' advances beside this payment's own.
    line("Verilen Avanslar Toplamı", pair(amount("edCAvansToplam", v("C_AVANS_TOPLAM")),
                                          amount("edAvansToplami", v("AVANS_TOPLAMI"))));
    line("Mahsubu Yapılan Avansın Miktarı", amount("edMAMiktarToplami", v("M_A_MIKTAR_TOPLAMI")));
    CloseFormLayout(grid);
}

void CoverFrontPage::buildLists()
{
    const int dosyaId = cover_.context().dosyaId;
    QSozlesmeArtislari = new SqlDataSet(IncreaseListSql(), this);
    QSozlesmeArtislari->setObjectName(QStringLiteral("QSozlesmeArtislari"));
    QSureUzatim = new SqlDataSet(TimeExtensionListSql(), this);
    QSureUzatim->setObjectName(QStringLiteral("QSureUzatim"));
    for (SqlDataSet *q : {QSozlesmeArtislari, QSureUzatim}) {
        q->setReadOnly(true);
        // The file's key has to be set before OpenChecked runs the query.
        q->setParam(QStringLiteral("PrmDosyaID"), dosyaId);
        OpenChecked(*q);
    }

    // The group boxes below become its panes by taking it as parent, so the increases come first
    // and the extensions second.
    lists_ = new QSplitter(Qt::Horizontal, this);
    lists_->setObjectName(QStringLiteral("SplitterListeler"));
    auto *increases = new QGroupBox(QStringLiteral("Sözleşme Artışları"), lists_);
    GrdSozlesmeArtislari = listGrid(
        increases, QStringLiteral("GrdSozlesmeArtislari"), QSozlesmeArtislari,
        {QStringLiteral("EK_SOZLESME_BEDELI"), QStringLiteral("EK_SOZLESME_ORANI"),
         QStringLiteral("ONCEKI_TOPLAM_ORANLAR"), QStringLiteral("TOPLAM_SOZLESME_BEDELI")});
    (new QVBoxLayout(increases))->addWidget(GrdSozlesmeArtislari);
    ShowOnlyFields(
        GrdSozlesmeArtislari,
        {{QStringLiteral("ONAY_TARIHI"), QStringLiteral("Onay Tarihi")},
         {QStringLiteral("ONAY_NO"), QStringLiteral("Onay No")},
         {QStringLiteral("EK_SOZLESME_BEDELI"), QStringLiteral("Artış Tutarı")},
         {QStringLiteral("EK_SOZLESME_ORANI"), QStringLiteral("Artış Oranı")},
         {QStringLiteral("ONCEKI_TOPLAM_ORANLAR"), QStringLiteral("Toplam Oran")},
         {QStringLiteral("TOPLAM_SOZLESME_BEDELI"), QStringLiteral("Toplam Sözleşme Bedeli")}});
    auto *extensions = new QGroupBox(QStringLiteral("Süre Uzatım Kararları"), lists_);
    GrdSureUzatim = listGrid(extensions, QStringLiteral("GrdSureUzatim"), QSureUzatim);
    (new QVBoxLayout(extensions))->addWidget(GrdSureUzatim);
    ShowOnlyFields(GrdSureUzatim,
                   {{QStringLiteral("OLURUN_TARIHI"), QStringLiteral("Olur Tarihi")},
                    {QStringLiteral("OLURUN_SAYISI"), QStringLiteral("Olur Sayısı")},
                    {QStringLiteral("VERILEN_SURE"), QStringLiteral("Verilen Süre")},
                    {QStringLiteral("BIRONCEKITARIH"), QStringLiteral("Önceki Bitim Tarihi")},
                    {QStringLiteral("YENITARIH"), QStringLiteral("Yeni Bitim Tarihi")}});
    FitGridColumns(GrdSozlesmeArtislari);
    FitGridColumns(GrdSureUzatim);

    AcSAEkle =
        NamedAction(QStringLiteral("AcSAEkle"), QStringLiteral("Sözleşme Artışı Ekle"), this);
    AcSUEkle = NamedAction(QStringLiteral("AcSUEkle"), QStringLiteral("Süre Uzatımı Ekle"), this);
    // Both buttons lead to the same screen, each on its own page through the indexes above.
    connect(AcSAEkle, &QAction::triggered, this, [this] { openSupplementary(kIncreasesPage); });
    connect(AcSUEkle, &QAction::triggered, this, [this] { openSupplementary(kExtensionsPage); });
    // The buttons sit in a widget of their own so that ReopenLists can hide the row as a whole.
    buttons_ = new QWidget(this);
    auto *buttonRow = ActionRow({AcSAEkle, AcSUEkle}, {}, buttons_);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttons_->setLayout(buttonRow);

    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addWidget(lists_, 1);
    layout->addWidget(buttons_);
    layout->addStretch(0);
    // Sets the first visibility of lists and buttons, so it comes after all of them have been
    // built.
    ReopenLists();
}

// Runs both queries again and shows the lists as soon as either has a row. One increase and no
// extension shows both lists, the second one empty, and hides both buttons.
void CoverFrontPage::ReopenLists()
{
    for (SqlDataSet *q : {QSozlesmeArtislari, QSureUzatim})
        q->refresh();
    const bool any = !QSozlesmeArtislari->isEmpty() || !QSureUzatim->isEmpty();
    lists_->setVisible(any);
    buttons_->setVisible(!any);
    // Hiding the widget alone would leave the actions themselves enabled.
    for (QAction *action : {AcSAEkle, AcSUEkle}) {
        action->setVisible(!any);
        action->setEnabled(!any);
    }
}

void CoverFrontPage::openSupplementary(int page)
{
    TdmDosya::instance()->host().openSupplementary(cover_.context().hakedisId, true, page);
    // Read again afterwards, as a decision may have been added there; the lists then take the
    // place of the buttons.
    ReopenLists();
}
