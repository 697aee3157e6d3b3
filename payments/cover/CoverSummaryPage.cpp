/*
 * Shows a payment's deduction figures and its HAKEDIS_ICMAL rows, and passes what the user types
 * on to the cover. Fill copies the cover's record into the amount boxes and reads the grid from
 * the database; while it runs, filling_ keeps the change signals from being taken for typing. A
 * typed deduction goes to CoverSheet through deductionTyped, whereas a grid edit, addition,
 * deletion or refresh goes through changeRows, which also reloads the cover and rewrites the own
 * row. Both paths end in coverChanged and leave the refilling of the page to whoever receives it.
 */
#include "CoverSummaryPage.h"

#include "ActionButton.h"
#include "AmountEdit.h"
#include "CoverSheet.h"
#include "CoverSummaryRows.h"
#include "CoverWidgets.h"
#include "Dialogs.h"
#include "FormRows.h"
#include "FrmAciklama.h"
#include "HakedisKapak.h"
#include "MainWindowGlobals.h"
#include "NumberFormat.h"
#include "Session.h"
#include "SettingsStore.h"
#include "SqlRunner.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kEkKesintiTanim = QStringLiteral("EK_KESINTI_TANIM");
constexpr int kGeneralScope = 1;
// Compared with CoverContext::teminTuru, where 3 means services.
constexpr int kServices = 3;
constexpr int kExtraDeductionTopic = 15;

} // namespace

// Builds the widgets but loads no figures; the boxes and the grid stay empty until Fill is called.
CoverSummaryPage::CoverSummaryPage(CoverSheet &cover, QWidget *parent)
    : QWidget(parent), cover_(cover)
{
    setObjectName(QStringLiteral("TSSayfa3"));
    auto *lines = new QGridLayout;
    // Object name and caption of each line. Fill finds the boxes by these same names, so a name
    // changed here must change there too. Line C of this page is the record's icmalToplam, which
    // the cover counts as its own line A.
    const char *const captions[][2] = {
        {"edHizmetToplam", "A) Toplam"},
        {"edOncekiKesinti", "- Bir Evvelki Hakedişten Yapılan Kesinti"},
        {"edKesintiTutari", "- Bu Hakedişten Yapılan Kesinti"},
        {"edEkKesinti", "- Ek Kesinti"},
        {"edToplamKesinti", "B) Toplam Kesinti Tutarı"},
        {"edIcmalToplam", "C) Toplam Hakediş Tutarı : ( A - B )"},
    };
    int row = 0;
    for (const auto &line : captions) {
        auto *amount = ShownAmount(this, QString::fromLatin1(line[0]));
        if (amount->objectName() != QLatin1String("edEkKesinti")) {
            AddFormRow(lines, row++, QString::fromUtf8(line[1]), amount);
            continue;
        }
        // The extra deduction's caption is the user's, kept for every file.
        txtEkKesintiTanim =
            new QLineEdit(ReadSettingStr(kEkKesintiTanim, QString(), kGeneralScope, 0, 0), this);
        txtEkKesintiTanim->setObjectName(QStringLiteral("txtEkKesintiTanim"));
        txtEkKesintiTanim->setPlaceholderText(QStringLiteral("- Ek Kesinti default"));
        // The caption is a setting and not part of the payment, so it is saved without asking
        // writable_ and can still be edited when the payment is locked.
        connect(txtEkKesintiTanim, &QLineEdit::editingFinished, this, [this] {
            WriteSettingStr(kEkKesintiTanim, txtEkKesintiTanim->text(), kGeneralScope, 0, 0);
        });
        auto *explain = new QToolButton(this);
        explain->setObjectName(QStringLiteral("btnEkKesintiAciklama"));
        explain->setText(QStringLiteral("?"));
        connect(explain, &QToolButton::clicked, this, [] { ShowAciklama(kExtraDeductionTopic); });
        lines->addWidget(txtEkKesintiTanim, row, 0);
        lines->addWidget(amount, row, 1);
        lines->addWidget(explain, row++, 2);
    }
    lines->setColumnStretch(3, 1);
    // The lookup works only after the loop has created the boxes, and setWritable below needs both
    // pointers.
    edKesintiTutari = findChild<AmountEdit *>(QStringLiteral("edKesintiTutari"));
    edEkKesinti = findChild<AmountEdit *>(QStringLiteral("edEkKesinti"));
    connect(edKesintiTutari, &AmountEdit::valueChanged, this, [this] { deductionTyped(true); });
    connect(edEkKesinti, &AmountEdit::valueChanged, this, [this] { deductionTyped(false); });

    GrdIcmal = new QTableWidget(0, 3, this);
    GrdIcmal->setObjectName(QStringLiteral("GrdIcmal"));
    GrdIcmal->setHorizontalHeaderLabels({QStringLiteral("İşin Cinsi"),
                                         QStringLiteral("İşin Tutarı"),
                                         QStringLiteral("Fiyat Farkı Dahil Tutar")});
    GrdIcmal->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GrdIcmal->verticalHeader()->hide();
    // The view does not take ownership of a delegate, hence the grid as its parent.
    GrdIcmal->setItemDelegateForColumn(1, new AmountCellDelegate(GrdIcmal));
    connect(GrdIcmal, &QTableWidget::itemChanged, this, &CoverSummaryPage::rowEdited);
    AcHIEkle = NamedAction(QStringLiteral("AcHIEkle"), QStringLiteral("Ekle"), this);
    AcHISil = NamedAction(QStringLiteral("AcHISil"), QStringLiteral("Sil"), this);
    connect(AcHIEkle, &QAction::triggered, this, &CoverSummaryPage::AcHIEkleExecute);
    connect(AcHISil, &QAction::triggered, this, &CoverSummaryPage::AcHISilExecute);
    // The own row takes the cover's figures again.
    AcHIYenile = NamedAction(QStringLiteral("AcHIYenile"), QStringLiteral("Yenile"), this);
    // With an empty change, changeRows still reloads the cover and updates the own row, which is
    // the whole refresh.
    connect(AcHIYenile, &QAction::triggered, this, [this] { changeRows([] {}); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lines, 0);
    layout->addWidget(GrdIcmal, 1);
    layout->addLayout(ActionRow({AcHIEkle, AcHISil, AcHIYenile}, {}, this));
    // Stays last, because setWritable uses the boxes, the actions and the grid made above.
    setWritable(cover_.mayWrite());
}

// The slots test the stored writable_, not the cover's lock, so after CoverSheet::SetLocked the
// page has to be told again through this method.
void CoverSummaryPage::setWritable(bool writable)
{
    writable_ = writable;
    edKesintiTutari->setReadOnly(!writable);
    edEkKesinti->setReadOnly(!writable);
    AcHIEkle->setEnabled(writable);
    AcHISil->setEnabled(writable);
    AcHIYenile->setEnabled(writable);
    GrdIcmal->setEditTriggers(writable ? QAbstractItemView::DoubleClicked |
                                             QAbstractItemView::EditKeyPressed |
                                             QAbstractItemView::AnyKeyPressed
                                       : QAbstractItemView::NoEditTriggers);
}

void CoverSummaryPage::Fill()
{
    // Without the guard a half-filled page would be stored: if the record goes from 100 and 20 to
    // 150 and 30, setting the first box leaves 150 beside the old 20, which differs from the
    // record and looks typed. The rollback restores the flag on leaving the scope, also by an
    // exception.
    const QScopedValueRollback filling(filling_, true);
    const CoverRecord &r = cover_.record();
    const auto set = [this](const char *name, const Decimal &value) {
        findChild<AmountEdit *>(QString::fromLatin1(name))->setValue(value);
    };
    set("edHizmetToplam", r.hizmetToplam);
    set("edOncekiKesinti", r.oncekiKesinti);
    set("edKesintiTutari", r.kesintiTutari);
    set("edEkKesinti", r.ekKesinti);
    set("edToplamKesinti", r.toplamKesinti);
    set("edIcmalToplam", r.icmalToplam);
    fillRows();
}

// Must run with filling_ set, since placing items in the grid emits itemChanged. Column 0 keeps
// the row's ID in UserRole, where editing and deleting look for it.
void CoverSummaryPage::fillRows()
{
    GrdIcmal->setRowCount(0);
    // Amounts are cast to text so that they reach Decimal without passing through floating point.
    // In the combined amount a missing part counts as 0: 1000.00 without a price difference gives
    // 1000.00, not NULL.
    QSqlQuery q =
        runSql(QStringLiteral(
                   "SELECT ID, ISIN_CINSI, ISIN_TUTARI::numeric(24,2)::text, "
                   "(coalesce(HIZMET_TOPLAM, 0) + coalesce(TOPLAM_FIYAT_FARKI, 0))::numeric(24,2)"
                   "::text AS HIZMET_TOPLAM_FF, coalesce(SAHIP, 0) FROM HAKEDIS_ICMAL "
                   "WHERE HAKEDIS_ID = :PrmHakedisID ORDER BY SIRA_NO, ID"),
               {{QStringLiteral(":PrmHakedisID"), cover_.context().hakedisId}});
    while (q.next()) {
        const int row = GrdIcmal->rowCount();
        GrdIcmal->insertRow(row);
        // A row whose SAHIP is NULL is read as 0 and so stays editable.
        const bool own = q.value(4).toInt() == 1;
        auto *text = ShownCell(q.value(1).toString());
        text->setData(Qt::UserRole, q.value(0));
        auto *amount = ShownCell(QString(), true);
        amount->setData(Qt::EditRole,
                        QVariant::fromValue(Decimal::fromVariant(q.value(2)).value_or(Decimal())));
        // The own row carries the cover's figures.
        if (!own) {
            text->setFlags(text->flags() | Qt::ItemIsEditable);
            amount->setFlags(amount->flags() | Qt::ItemIsEditable);
        }
        GrdIcmal->setItem(row, 0, text);
        GrdIcmal->setItem(row, 1, amount);
        GrdIcmal->setItem(
            row, 2,
            ShownCell(FormatNumber(QStringLiteral(",0.00"),
                                   Decimal::fromVariant(q.value(3)).value_or(Decimal())),
                      true));
    }
    GrdIcmal->resizeColumnToContents(1);
    GrdIcmal->resizeColumnToContents(2);
}

// Either box sends both values, because SetSummaryDeductions takes the pair; kesinti tells which
// one was typed. An emptied box counts as 0.
void CoverSummaryPage::deductionTyped(bool kesinti)
{
    if (filling_ || !writable_)
        return;
    const CoverRecord &r = cover_.record();
    const Decimal typedKesinti = edKesintiTutari->value().value_or(Decimal());
    const Decimal typedEk = edEkKesinti->value().value_or(Decimal());
    // Values equal to the record change nothing, so clearing a box that held 0 causes no write and
    // no price difference warning.
    if (typedKesinti == r.kesintiTutari && typedEk == r.ekKesinti)
        return;
    RunCoverStep(
        [this, typedKesinti, typedEk] { cover_.SetSummaryDeductions(typedKesinti, typedEk); });
    emit coverChanged();
    // The price difference of articles 1 and 3 is computed on what the
    // payment earns: a changed deduction asks for it again.
    if (kesinti && cover_.context().teminTuru == kServices && gFiyatFarkiVar &&
        (gFFMadde == 1 || gFFMadde == 3)) {
        DlgWarning(QStringLiteral("Fiyat Farkına Esas Hakediş Tutarı Değişmiştir.\nFiyat Farkı "
                                  "Kesintisi Yeniden Hesaplanacaktır..!"));
        // Set before the signal, so that its receivers already find the flag raised.
        gFiyatFarkiYenidenHesapla = true;
        emit priceDifferenceOutdated();
    }
}

// The order matters: the change is stored first, Reload then reads the record again, and the own
// row is written from that fresh record. Updating it earlier would give it the old figures.
void CoverSummaryPage::changeRows(const std::function<void()> &change)
{
    RunCoverStep([this, change] {
        change();
        cover_.Reload();
        UpdateOwnIcmalRow(cover_.context().hakedisId, cover_.record());
    });
    emit coverChanged();
}

// Whichever cell was edited, the ID comes from column 0 and both text and amount are sent, as
// SetSummaryRow takes the two together. They are copied now because a refill deletes the items
// before the queued call could read them.
void CoverSummaryPage::rowEdited(QTableWidgetItem *item)
{
    if (filling_ || !writable_)
        return;
    const int id = GrdIcmal->item(item->row(), 0)->data(Qt::UserRole).toInt();
    const QString text = GrdIcmal->item(item->row(), 0)->text();
    const Decimal amount = Decimal::fromVariant(GrdIcmal->item(item->row(), 1)->data(Qt::EditRole))
                               .value_or(Decimal());
    // The grid is filled again once its editor has closed.
    QMetaObject::invokeMethod(
        this, [this, id, text, amount] { changeRows([=] { SetSummaryRow(id, text, amount); }); },
        Qt::QueuedConnection);
}

void CoverSummaryPage::AcHIEkleExecute()
{
    changeRows([this] { AddSummaryRow(cover_.context()); });
    // Reaches the new row only if a receiver of coverChanged has refilled the grid by now and the
    // row sorts last.
    const int last = GrdIcmal->rowCount() - 1;
    GrdIcmal->setFocus();
    GrdIcmal->setCurrentCell(last, 0);
}

void CoverSummaryPage::AcHISilExecute()
{
    // With no current row the index is -1 and item() returns null, so nothing happens.
    const QTableWidgetItem *current = GrdIcmal->item(GrdIcmal->currentRow(), 0);
    if (!current)
        return;
    // The ID is copied out because the item may be gone once the grid is refilled. A refusal is
    // shown before the user is asked to confirm.
    const int id = current->data(Qt::UserRole).toInt();
    const QString refusal = SummaryRowDeleteRefusal(id);
    if (!refusal.isEmpty()) {
        DlgWarning(refusal);
        return;
    }
    if (DlgConfirm(QStringLiteral("Bu İcmali Silmek İstediğinizden Emin misiniz?")) != mrYes)
        return;
    changeRows([id] { DeleteSummaryRow(id); });
}
