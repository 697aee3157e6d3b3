/*
 * Runs the monthly timesheet on which each row is a person and each day cell holds hours or a
 * code. loadStep reads the item's hours, prices and unit first, because the row calculation, the
 * cell rules and the totals depend on them. A typed day goes through dayTyped, is posted, and may
 * then be spread over the selected cells by applyToCells, which writes to the database and reads
 * the sheet again. PuantajSatirHesaplari turns the days of the current row into its totals, and
 * dayTotals sums the rows for the panel, the print and the transfer. The flags in posting_ are
 * shared by the methods that write to the row and the posting wired up in the constructor.
 */
#include "TfrmPuantajCetveliP02.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "BandedHeader.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosyaServices.h"
#include "FormHelpers.h"
#include "HourlyFollowUp.h"
#include "HourlySheetStore.h"
#include "MemTable.h"
#include "NumberDisplay.h"
#include "NumberFormat.h"
#include "PuantajTransfer.h"
#include "ReportCall.h"
#include "RoundDigits.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmProgress.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The table has day fields up to G_31 whatever the month's length. Loops over the real period run
// to PuantajSonGunFarki + 1 instead.
constexpr int DayCount = 31;

// Days count from 1, so the first day of the period is G_1.
QString dayField(int day)
{
    return QStringLiteral("G_%1").arg(day);
}

// Reverses dayField by dropping the two characters of the prefix: "G_17" gives 17. It expects a
// day field.
int dayNumber(const QString &field)
{
    return field.mid(2).toInt();
}

// The same dd.MM.yyyy pattern is used to parse the dates typed for start and leave, so the two
// must change together.
QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The order is shared with the two lists of figures in refreshIndicators, which match the headings
// by position only. A new heading needs a new figure in both lists at the same place.
const QStringList PanelRows{QStringLiteral("Eksik Gün"), QStringLiteral("Eksik Yemek"),
                            QStringLiteral("Eksik Yol"), QStringLiteral("Eksik F.F. Kesintisi"),
                            QStringLiteral("Kişi")};

} // namespace

// Creates the widgets and actions and wires the data set's events; no item is known yet. The
// handlers read state, unit_ and hours_ when they run, so they work with what loadStep sets later.
TfrmPuantajCetveliP02::TfrmPuantajCetveliP02(QWidget *parent)
    : TifrmPuantajCetveli(parent),
      MMesaiTur(new MemTable({QStringLiteral("ID"), QStringLiteral("KOD"),
                              QStringLiteral("ACIKLAMA"), QStringLiteral("SAAT")},
                             this)),
      lblIsciSayisi(new QLabel(QStringLiteral("Pozun İşçi sayısını aştınız."), clientArea())),
      pnlEksikGun(new QFrame(clientArea())),
      lblEksikGunUyari(new QLabel(QStringLiteral("Ayın tamamında çalışmayan personel "
                                                 "mevcuttur.        Yeşil deftere aktarılacak "
                                                 "miktarları görmek için tıklayınız."),
                                  pnlEksikGun))
{
    setObjectName(QStringLiteral("FrmPuantajCetveliP02"));
    const QString caption =
        QStringLiteral("Puantaj Cetveli - P02 - Genel Personel - Saatlik Çalışma");
    setWindowTitle(caption);
    LblCapt->setText(caption);
    MMesaiTur->setObjectName(QStringLiteral("MMesaiTur"));
    lblIsciSayisi->setObjectName(QStringLiteral("lblIsciSayisi"));
    lblIsciSayisi->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblIsciSayisi->hide();

    // Makes an action, names it, connects it to its handler and adds it to the form, so its seven
    // uses below can't differ in one of these steps.
    auto action = [this](const char *name, const QString &text,
                         void (TfrmPuantajCetveliP02::*handler)()) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        addAction(a);
        return a;
    };
    AcIseBaslama = action("AcIseBaslama", QStringLiteral("İşe Başlama Tarihini Belirtiniz"),
                          &TfrmPuantajCetveliP02::AcIseBaslamaExecute);
    AcIstenAyrilis = action("AcIstenAyrilis", QStringLiteral("İşten Ayrılış Tarihini Belirtiniz"),
                            &TfrmPuantajCetveliP02::AcIstenAyrilisExecute);
    AcHakedisKopyala =
        action("AcHakedisKopyala", QStringLiteral("Önceki Hakediş Miktarını Kopyala"),
               &TfrmPuantajCetveliP02::AcHakedisKopyalaExecute);
    AcMesaiTuru = action("AcMesaiTuru", QStringLiteral("Mesai Türü"),
                         &TfrmPuantajCetveliP02::AcMesaiTuruExecute);
    AcSatirBosalt = action("AcSatirBosalt", QStringLiteral("Satır Boşalt"),
                           &TfrmPuantajCetveliP02::AcSatirBosaltExecute);
    AcSatirDoldur = action("AcSatirDoldur", QStringLiteral("Satır Doldur"),
                           &TfrmPuantajCetveliP02::AcSatirDoldurExecute);
    AcPuantajIcmali = action("AcPuantajIcmali", QStringLiteral("Puantaj İcmali Hesapla"),
                             &TfrmPuantajCetveliP02::AcPuantajIcmaliExecute);
    connect(AcYazdir, &QAction::triggered, this, &TfrmPuantajCetveliP02::AcYazdirExecute);
    connect(AcPuantajAktar, &QAction::triggered, this,
            &TfrmPuantajCetveliP02::AcPuantajAktarExecute);
    addSheetMenuActions({AcIseBaslama, AcIstenAyrilis, AcHakedisKopyala, AcMesaiTuru, AcSatirBosalt,
                         AcSatirDoldur, AcSatiriTekrarEt, AcPuantajIcmali});
    // A repeated row takes the next number; the label follows the rows.
    connect(AcSatiriTekrarEt, &QAction::triggered, this, [this] {
        RenumberHourlyRows(gHakedisID, state.PuantajDosyaPozId);
        refreshIndicators();
    });

    // On a locked or archived sheet the new row gets no keys, unit or days from here.
    QPuantaj->on.newRecord = [this](SqlDataSet &rows) {
        if (!PuantajLockedOrArchived())
            initRow(rows);
    };
    // A deletion leaves a gap in the row numbers and may bring the row count back within the
    // allowed number of workers, so both are brought up to date.
    QPuantaj->on.afterDelete = [this](SqlDataSet &) {
        RenumberHourlyRows(gHakedisID, state.PuantajDosyaPozId);
        refreshIndicators();
    };
    // A typed day follows the sheet's rules before it is kept.
    WirePuantajPosting(*this, *this,
                       {QStringLiteral("ACIKLAMA"), QStringLiteral("YEMEK_GUN"),
                        QStringLiteral("YOL_GUN"), QStringLiteral("FFKESINTI_GUN")},
                       posting_, [this](const QString &field) { dayTyped(field); });
    grid->header()->setSectionFill(
        [this](int column) { return PuantajDayHeaderColour(*this, column); });
    // Colours the two marks the date actions write: "-" for days before the start is blue, "--"
    // for days after leaving is red. An empty result leaves the other cells and roles as they are.
    grid->setCellStyle([this](const QModelIndex &cell, int role) -> QVariant {
        if (role != Qt::ForegroundRole || cell.column() < state.PuantajIlkGunSutunu)
            return {};
        const QString text = cell.data(Qt::EditRole).toString();
        if (text == QLatin1String("-"))
            return QColor(Qt::blue);
        if (text == QLatin1String("--"))
            return QColor(Qt::red);
        return {};
    });
    // Sends the view's events through eventFilter below, where the sheet's keys are handled.
    grid->view()->installEventFilter(this);
    // The overtime type applies to day cells only, so its action is hidden while the current cell
    // lies left of the first day column.
    connect(grid->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                AcMesaiTuru->setVisible(current.column() >= state.PuantajIlkGunSutunu);
            });
    buildPanel();
}

// Adds the warning label and the summary panel to the layout the base form already made, which
// must be a QVBoxLayout. Both start hidden; loadStep and refreshIndicators show them.
void TfrmPuantajCetveliP02::buildPanel()
{
    auto *layout = qobject_cast<QVBoxLayout *>(clientArea()->layout());
    layout->insertWidget(1, lblIsciSayisi);
    // Position 3 counts the label just inserted at 1, so the order of these two calls matters.
    layout->insertWidget(3, pnlEksikGun);
    pnlEksikGun->setObjectName(QStringLiteral("pnlEksikGun"));
    pnlEksikGun->setFrameShape(QFrame::StyledPanel);
    // This local grid hides the member of the same name: inside this method it is the panel's
    // layout, not the timesheet.
    auto *grid = new QGridLayout(pnlEksikGun);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(1);
    auto *title = new QLabel(
        QStringLiteral("Eksik Gün, Yemek, Yol, Fiyat Farkı Kesintisi Hesapları"), pnlEksikGun);
    grid->addWidget(title, 0, 0, 1, 6);
    const QStringList lines{QStringLiteral("Puantaj Verileri"),
                            QStringLiteral("Yeşil Deftere Aktarılacak"),
                            QStringLiteral("Hesaba Katılmayacak Miktar")};
    for (int column = 0; column < PanelRows.size(); ++column) {
        auto *head = new QLabel(PanelRows[column], pnlEksikGun);
        head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(head, 1, column + 1);
    }
    // The value labels are appended line by line, five to a line. The label for line L and column
    // C is therefore panelValues_[5 * L + C], which refreshIndicators relies on.
    for (int line = 0; line < lines.size(); ++line) {
        grid->addWidget(new QLabel(lines[line], pnlEksikGun), line + 2, 0);
        for (int column = 0; column < PanelRows.size(); ++column) {
            auto *value = new QLabel(pnlEksikGun);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(value, line + 2, column + 1);
            panelValues_.append(value);
        }
    }
    lblEksikGunUyari->setObjectName(QStringLiteral("lblEksikGunUyari"));
    panelToggle_ = new QPushButton(QStringLiteral("Göster"), pnlEksikGun);
    panelToggle_->setObjectName(QStringLiteral("btnEksikGun"));
    grid->addWidget(lblEksikGunUyari, 5, 0, 1, 5);
    grid->addWidget(panelToggle_, 5, 5);
    // The panel folds to its first lines; the link opens it to twice that.
    connect(panelToggle_, &QPushButton::clicked, this, [this] {
        // The height limit also serves as the open or folded state: it starts at 120, a click
        // makes it 60 and the next click 120 again.
        const int height = pnlEksikGun->maximumHeight();
        pnlEksikGun->setMaximumHeight(height == 60 ? 120 : qMax(60, height / 2));
    });
    pnlEksikGun->setMaximumHeight(120);
    pnlEksikGun->hide();
}

// True if either kind of overtime counts. Row prices and the transfer's holiday flag use this,
// while unitTotal looks at normal overtime alone.
bool TfrmPuantajCetveliP02::overtime() const
{
    return state.PuantajFazlaMesaiVar || state.PuantajTatilFazlaMesaiVar;
}

// Gives the text form in which full and half day hours are written into day cells, by initRow and
// updateFebruaryDays alike.
QString TfrmPuantajCetveliP02::hoursText(const Decimal &hours) const
{
    return hours.toString();
}

// Collects what the hour rules need for one day of the current row: its text, whether it is a
// holiday and whether it is a Saturday. With no rows the text is empty, but the two flags are
// still worked out.
HourlyDay TfrmPuantajCetveliP02::dayOf(int day) const
{
    // Day 1 is the first day column and the start date itself. If the first day column is 11, day
    // 3 is column 13 and the start date plus 2 days.
    const int column = state.PuantajIlkGunSutunu + day - 1;
    const QDate date = state.PuantajBasTarihi.addDays(day - 1);
    return {QPuantaj->isEmpty() ? QString() : QPuantaj->value(dayField(day)).toString(),
            TatilGunIsaretle(columnCaption(column)), date.dayOfWeek() == Qt::Saturday};
}

// Gives a row its keys and unit and a starting value for each day of the period. It serves both
// new rows and the fill action, so a change here affects existing rows too.
void TfrmPuantajCetveliP02::initRow(SqlDataSet &rows)
{
    // Marks the writes below as the sheet's own. The former value is put back rather than false,
    // so a caller that had already set the flag keeps it.
    const bool own = std::exchange(posting_.ownChange, true);
    const auto restore = qScopeGuard([&] { posting_.ownChange = own; });
    PuantajNewRowKeys(*this, rows);
    rows.setValue(QStringLiteral("BIRIM"), unit_);
    // With RESMITATILCALISMA set, the days are left for the user to enter.
    if (resmiTatil_)
        return;
    // PuantajSonGunFarki is the distance from the first to the last day, so a period of 30 days
    // has 29 here and the loop fills G_1 to G_30.
    for (int day = 1; day <= state.PuantajSonGunFarki + 1; ++day) {
        const HourlyDay cell = dayOf(day);
        QString value = hoursText(hours_.tamMesai);
        // The Saturday test comes first: with half days in use, a Saturday that is also a holiday
        // gets the half day's hours, not "T". Without half days, a Saturday is treated like the
        // other days.
        if (cell.saturday && hours_.yarimGun)
            value = hoursText(hours_.yarimMesai);
        else if (cell.holiday)
            value = QStringLiteral("T");
        rows.setValue(dayField(day), value);
    }
}

// Loads the item's sheet, reads the settings the calculations use and then sets up the grid. It
// returns false if loadSheet fails, before this method has changed the sheet's own settings.
bool TfrmPuantajCetveliP02::loadStep()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on the early return and on an exception as well.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const QStringList own{
        QStringLiteral("GRUP_ID"),       QStringLiteral("ACIKLAMA"),  QStringLiteral("BIRIM"),
        QStringLiteral("TOPLAM"),        QStringLiteral("N_M_SAAT"),  QStringLiteral("FAZLA"),
        QStringLiteral("FAZLA_M_TATIL"), QStringLiteral("YEMEK_GUN"), QStringLiteral("YOL_GUN"),
        QStringLiteral("FFKESINTI_GUN"), QStringLiteral("ID")};
    if (!loadSheet(state.PuantajDosyaPozId, own))
        return false;
    const SqlDataSet &item = *LQHakedisPozList;
    const bool fileOvertime = gFazlaMesaiVar;
    // Overtime counts only if both the item and the file allow it. The flags are set before the
    // columns are hidden and before a row can be calculated.
    state.PuantajFazlaMesaiVar =
        item.value(QStringLiteral("FAZLA_MESAI_VAR")).toInt() == 1 && fileOvertime;
    state.PuantajTatilFazlaMesaiVar =
        item.value(QStringLiteral("TATIL_FAZLA_MESAI_VAR")).toInt() == 1 && fileOvertime;
    hours_ = {item.asDecimal(QStringLiteral("TAM_MESAI")),
              item.asDecimal(QStringLiteral("YARIM_MESAI")),
              item.value(QStringLiteral("YARIM_GUN")).toInt() == 1};
    // The overtime prices don't come from the item's own record but are looked up by the item's id
    // and code.
    const HourlyOvertimePrices subItems = ReadHourlyOvertimePrices(
        state.PuantajDosyaPozId, item.value(QStringLiteral("KODU")).toString());
    prices_ = {item.asDecimal(QStringLiteral("BIRIM_FIYATI")), subItems.normal, subItems.holiday,
               gDosyaDecimalOnBas};
    unit_ = item.value(QStringLiteral("BIRIM")).toString();
    resmiTatil_ = item.value(QStringLiteral("RESMITATILCALISMA")).toInt() == 1;
    isciSay_ = item.value(QStringLiteral("ISCISAY")).toInt();
    // Clears the deduction left by an earlier transfer; AcPuantajAktarExecute fills it and
    // afterOpenTransfer reads it.
    deductionDays_ = Decimal();
    TatilGunleriListesi(state.PuantajDosyaPozId, true);
    // The list of codes depends on the item's hours, so it is emptied and built again at each
    // load.
    MMesaiTur->clear();
    for (const HourlyCode &code : HourlyCodes(hours_))
        MMesaiTur->appendRow({{QStringLiteral("ID"), code.id},
                              {QStringLiteral("KOD"), code.code},
                              {QStringLiteral("ACIKLAMA"), code.meaning},
                              {QStringLiteral("SAAT"), code.hours.toDouble()}});

    const auto column = [this](const char *field) {
        return QPuantaj->fieldIndex(QLatin1String(field));
    };
    // These columns stay in the data set because calculations and keys use them; they are only
    // kept from view.
    for (const char *hidden : {"GRUP_ID", "ID", "N_M_SAAT", "FFKESINTI_GUN"})
        grid->setColumnHidden(column(hidden), true);
    grid->setColumnHidden(column("FAZLA"), !state.PuantajFazlaMesaiVar);
    grid->setColumnHidden(column("FAZLA_M_TATIL"), !state.PuantajTatilFazlaMesaiVar);
    // Meal days show only if the file pays for meals and the item is not one of holiday work;
    // travel days below follow the same rule.
    grid->setColumnHidden(column("YEMEK_GUN"), !(gYemekBedeliVar && !resmiTatil_));
    grid->setColumnHidden(column("YOL_GUN"), !(gYolBedeliVar && !resmiTatil_));
    GridBaslikAyarlari(true);
    QList<int> fixedColumns, days;
    for (const QString &field : own)
        fixedColumns.append(QPuantaj->fieldIndex(field));
    for (int day = 1; day <= DayCount; ++day)
        days.append(QPuantaj->fieldIndex(dayField(day)));
    // Bands are given as field indexes. The first band also lists the hidden columns, so its order
    // follows the own list and not what is visible.
    grid->setBands(
        {{QStringLiteral("Personel"), fixedColumns}, {QStringLiteral("Tarihler"), days}});
    grid->header()->setVerticalCaptions(true, 80);
    for (int day : days)
        grid->view()->setColumnWidth(day, 30);
    grid->view()->setColumnWidth(column("ACIKLAMA"), 180);

    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    // The totals are missing here because PuantajSatirHesaplari writes them; the user can type
    // only the description, the three day counts and the days themselves.
    QStringList editable{QStringLiteral("ACIKLAMA"), QStringLiteral("YEMEK_GUN"),
                         QStringLiteral("YOL_GUN"), QStringLiteral("FFKESINTI_GUN")};
    for (int day = 1; day <= DayCount; ++day)
        editable.append(dayField(day));
    model->setEditableFields(editable);
    const DisplayFormat shown = numberDisplay(QStringLiteral(",0.00"));
    for (const char *summed : {"TOPLAM", "N_M_SAAT", "FAZLA", "FAZLA_M_TATIL", "YEMEK_GUN",
                               "YOL_GUN", "FFKESINTI_GUN"}) {
        model->setDisplayFormat(QLatin1String(summed), shown);
        grid->setSummary(column(summed), BandedGrid::Summary::Sum);
        grid->setFooterFormat(column(summed), shown);
    }
    grid->setSummary(column("ACIKLAMA"), BandedGrid::Summary::Count);
    grid->setFooterFormat(column("ACIKLAMA"), [](const QVariant &count) {
        return QStringLiteral("%1 Kayıt").arg(count.toInt());
    });
    state.PuantajTatilHazir = true;
    // The norm covers the whole month, even when the period starts within it: a start on the 15th
    // is moved back to the 1st. It needs hours_ to be set, and unitTotal uses it later.
    norm_ = MonthNormOf(QDate(state.PuantajBasTarihi.year(), state.PuantajBasTarihi.month(), 1),
                        state.PuantajAyGunSayisi, hours_,
                        [this](const QDate &date) { return TatilGunIsaretle(dateText(date)); });
    updateFebruaryDays();
    // The panel compares monthly figures, so it shows only for items measured in "Ay".
    pnlEksikGun->setVisible(unit_ == QLatin1String("Ay"));
    refreshIndicators();
    if (FrmProgress && !state.PuantajSessiz) {
        FrmProgress->setStayOnTop(true);
        CloseProgress();
    }
    return true;
}

// A short February keeps 30 days on the server: its 29th and 30th columns
// hold the full day, or "T" on a holiday, once the item's days changed.
void TfrmPuantajCetveliP02::updateFebruaryDays()
{
    // Skipped for months of other lengths, when the working days are unchanged, and on a sheet
    // that may not be written.
    if ((state.PuantajAyGunSayisi != 28 && state.PuantajAyGunSayisi != 29) ||
        !gKalemCalismaGunuDegisti || PuantajLockedOrArchived())
        return;
    for (int day : {29, 30}) {
        const QDate date = state.PuantajBasTarihi.addDays(day - 1);
        SetHourlyDays(gHakedisID, state.PuantajDosyaPozId, {day},
                      TatilGunIsaretle(dateText(date)) ? QStringLiteral("T")
                                                       : hoursText(hours_.tamMesai));
    }
    // SetHourlyDays writes past the data set, so the rows must be read again to show the new
    // values.
    ReopenDataSet(*QPuantaj);
}

// Works out the current row from its day cells and stores the totals. The day values are collected
// first and the fields written afterwards in one edit, followed by one post.
void TfrmPuantajCetveliP02::PuantajSatirHesaplari()
{
    if (QPuantaj->isEmpty())
        return;
    QList<HourlyDay> days;
    for (int day = 1; day <= state.PuantajSonGunFarki + 1; ++day)
        days.append(dayOf(day));
    // Prices are passed only when some overtime counts; otherwise the calculation gets a null
    // pointer. MAAS_KATSAYI is read here, before the block below may set it to 1.
    const HourlyRowTotals row =
        HourlyRowTotalsOf(days, hours_, overtime() ? &prices_ : nullptr,
                          QPuantaj->asDecimal(QStringLiteral("MAAS_KATSAYI")));
    const bool own = std::exchange(posting_.ownChange, true);
    EnsureEdit(*QPuantaj);
    QPuantaj->setValue(QStringLiteral("CIKTI"), row.cikti ? 1 : 0);
    // A row without normal hours keeps its former coefficient and MESAI_DEGER.
    if (row.norm > Decimal()) {
        QPuantaj->setValue(QStringLiteral("MAAS_KATSAYI"), 1);
        QPuantaj->setValue(QStringLiteral("MESAI_DEGER"), row.norm.toDouble());
    }
    QPuantaj->setValue(QStringLiteral("TOPLAM"), row.toplam.toDouble());
    // Without overtime these four fields are not touched, so they keep what they held.
    if (row.overtime) {
        QPuantaj->setValue(QStringLiteral("N_M_SAAT"), row.norm.toDouble());
        QPuantaj->setValue(QStringLiteral("FAZLA"), row.fazla.toDouble());
        QPuantaj->setValue(QStringLiteral("FAZLA_M_TATIL"), row.fazlaMTatil.toDouble());
        QPuantaj->setValue(QStringLiteral("TOPLAM_MAAS"), row.toplamMaas.toDouble());
    }
    posting_.ownChange = own;
    // Tells the posting code that this post stores a calculated result and not a user's edit. The
    // flag must be cleared again right after it.
    posting_.recalculating = true;
    PostChecked(*QPuantaj);
    posting_.recalculating = false;
    refreshIndicators();
}

// Handles a day the user has just typed: it refuses a dot, posts the row, checks the value against
// the hour rules and, if several cells are selected, spreads it. The text is read first, since the
// field may be emptied below.
void TfrmPuantajCetveliP02::dayTyped(const QString &field)
{
    const QString text = QPuantaj->value(field).toString();
    {
        // The block ends before the post further down, so that post runs with the flag as it was
        // on entry. Only the post that clears a refused value runs with it set.
        const bool own = std::exchange(posting_.ownChange, true);
        const auto restore = qScopeGuard([&] { posting_.ownChange = own; });
        if (text.contains(QLatin1Char('.'))) {
            QPuantaj->setValue(field, QVariant());
            PostChecked(*QPuantaj);
            ErrorBox(HourlyDotRefusedText());
            return;
        }
        if (state.PuantajAyGunSayisi == 28 || state.PuantajAyGunSayisi == 29) {
            for (int day = 29; day <= DayCount; ++day)
                QPuantaj->setValue(dayField(day), QVariant());
        }
    }
    PostChecked(*QPuantaj);
    // Stop and Refused end here, so the value is not spread. Unknown and TooLong show a message
    // and then go on to the selection like Go.
    switch (HourlyEditOf(text, dayOf(dayNumber(field)), hours_, gAzamiMesai)) {
    case HourlyEdit::Stop:
    case HourlyEdit::Refused:
        return;
    case HourlyEdit::Unknown:
        WarningBox(HourlyUnknownText());
        break;
    case HourlyEdit::TooLong:
        InfoBox(HourlyTooLongText());
        break;
    case HourlyEdit::Go:
        break;
    }
    // A value typed over a selection goes into each of its days; the grid
    // is read again once it has closed its editor.
    const QModelIndexList cells = grid->view()->selectionModel()->selectedIndexes();
    if (cells.size() > 1)
        QMetaObject::invokeMethod(
            this, [this, text, cells] { applyToCells(text, cells); }, Qt::QueuedConnection);
}

// Writes one value into the chosen days of the chosen rows, straight to the database, then reads
// and recalculates the sheet. Cells outside the day band add no day, but their rows still count as
// chosen.
void TfrmPuantajCetveliP02::applyToCells(const QString &value, const QModelIndexList &cells)
{
    // Days and rows are gathered separately, so the value fills the whole block they span. With 10
    // rows on the sheet, cells in rows 2 and 4 for days 3 and 5 give days 3, 5 and two ids; cells
    // touching all 10 rows give no ids, which stands for every row.
    QList<int> days, rows, ids;
    for (const QModelIndex &cell : cells) {
        const int day = cell.column() - state.PuantajIlkGunSutunu + 1;
        if (day >= 1 && day <= DayCount && !days.contains(day))
            days.append(day);
        if (!rows.contains(cell.row()))
            rows.append(cell.row());
    }
    if (days.isEmpty())
        return;
    // One cell, or every row: the days of every row; else the days of the
    // rows chosen.
    if (cells.size() != 1 && rows.size() != QPuantaj->recordCount()) {
        for (int row : rows)
            ids.append(QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("ID"))).toInt());
    }
    // Reopening loses the position, so the current row is remembered by its ID and looked up again
    // at the end.
    const QVariant current =
        QPuantaj->isEmpty() ? QVariant() : QPuantaj->value(QStringLiteral("ID"));
    SetHourlyDays(gHakedisID, state.PuantajDosyaPozId, days, value, ids);
    ReopenDataSet(*QPuantaj);
    // Only day cells were written, so the totals are recalculated, and only after the new days
    // have been read back.
    RecomputePuantajRows(*this, *this);
    if (current.isValid())
        QPuantaj->locate(QStringLiteral("ID"), current);
}

void TfrmPuantajCetveliP02::AcHakedisKopyalaExecute()
{
    PuantajCopyOnSheet(*this);
    RecomputePuantajRows(*this, *this);
}

// Asks for a code or hours and puts it into the selected day cells through applyToCells. It stops
// without a question if there is no row, the current cell is no day, the sheet is locked or the
// pending edit can't be posted.
void TfrmPuantajCetveliP02::AcMesaiTuruExecute()
{
    const QModelIndex current = grid->view()->currentIndex();
    if (QPuantaj->isEmpty() || current.column() < state.PuantajIlkGunSutunu ||
        PuantajLockedGuardRefuses() || !PostBeforeClose(*QPuantaj))
        return;
    // The cells are taken before the question is asked. Without a selection the current cell
    // stands in for it.
    QModelIndexList cells = grid->view()->selectionModel()->selectedIndexes();
    if (cells.isEmpty())
        cells.append(current);
    QList<int> columns;
    for (const QModelIndex &cell : std::as_const(cells)) {
        if (!columns.contains(cell.column()))
            columns.append(cell.column());
    }
    // The caption depends on the number of different columns, not cells: five rows selected on one
    // date still name that date.
    const QString caption =
        columns.size() > 1 ? QStringLiteral("Seçilen Tarihler Arasındaki  Mesai Türünü değiştir")
                           : columnCaption(current.column()) +
                                 QStringLiteral(" Tarihindeki Mesai Türünü değiştir");
    QString value;
    if (!InputQuery(caption, QStringLiteral("Mesai Türü"), value))
        return;
    applyToCells(value.trimmed(), cells);
}

// Writes the same value into several days of the current row as one edit. The flag is restored
// before the post.
void TfrmPuantajCetveliP02::setCurrentDays(const QList<int> &days, const QVariant &value)
{
    const bool own = std::exchange(posting_.ownChange, true);
    EnsureEdit(*QPuantaj);
    for (int day : days)
        QPuantaj->setValue(dayField(day), value);
    posting_.ownChange = own;
    PostChecked(*QPuantaj);
}

// Marks the days before a person's start date with "-". The question offers the first day of the
// period as its default, and cancelling leaves the row alone.
void TfrmPuantajCetveliP02::AcIseBaslamaExecute()
{
    if (QPuantaj->isEmpty() || PuantajLockedGuardRefuses())
        return;
    QString typed = dateText(state.PuantajBasTarihi);
    if (!InputQuery(AcIseBaslama->text(), QStringLiteral("Tarih"), typed))
        return;
    const auto days = HourlyDaysBeforeStart(QDate::fromString(typed, QStringLiteral("dd.MM.yyyy")),
                                            state.PuantajBasTarihi, state.PuantajBitTarihi);
    // No result means the date was not accepted for the period; that differs from an empty list,
    // which goes on and marks nothing.
    if (!days) {
        WarningBox(HourlyStartOutsideText(state.PuantajBasTarihi, state.PuantajBitTarihi));
        return;
    }
    setCurrentDays(*days, QStringLiteral("-"));
}

// Marks the days after a person's leaving date with "--" and flags the row as left.
void TfrmPuantajCetveliP02::AcIstenAyrilisExecute()
{
    if (QPuantaj->isEmpty() || PuantajLockedGuardRefuses())
        return;
    QString typed = dateText(state.PuantajBasTarihi);
    if (!InputQuery(AcIstenAyrilis->text(), QStringLiteral("Tarih"), typed))
        return;
    const auto days = HourlyDaysAfterLeave(QDate::fromString(typed, QStringLiteral("dd.MM.yyyy")),
                                           state.PuantajBasTarihi, state.PuantajBitTarihi);
    if (!days) {
        WarningBox(HourlyLeaveOutsideText(state.PuantajBasTarihi, state.PuantajBitTarihi));
        return;
    }
    // setCurrentDays is not used here because CIKTI has to go into the same edit and post as the
    // marks.
    const bool own = std::exchange(posting_.ownChange, true);
    EnsureEdit(*QPuantaj);
    for (int day : *days)
        QPuantaj->setValue(dayField(day), QStringLiteral("--"));
    if (state.PuantajAyGunSayisi == 28 || state.PuantajAyGunSayisi == 29) {
        for (int day = 29; day <= DayCount; ++day)
            QPuantaj->setValue(dayField(day), QVariant());
    }
    QPuantaj->setValue(QStringLiteral("CIKTI"), 1);
    posting_.ownChange = own;
    PostChecked(*QPuantaj);
}

void TfrmPuantajCetveliP02::AcSatirBosaltExecute()
{
    ForSelectedPuantajRows(*this, posting_, [this] { SatirBosalt(0); });
}

// Runs the same steps as for a new row on each selected row, so days already entered are
// overwritten, except on a sheet of holiday work, where initRow stops before the days.
void TfrmPuantajCetveliP02::AcSatirDoldurExecute()
{
    ForSelectedPuantajRows(*this, posting_, [this] { initRow(*QPuantaj); });
}

// Stores a pending edit first for monthly items, because the panel's stored figures are read from
// the database and its sheet figures from the rows.
void TfrmPuantajCetveliP02::AcPuantajIcmaliExecute()
{
    if (unit_ == QLatin1String("Ay"))
        PostChecked(*QPuantaj);
    refreshIndicators();
}

// Sums the sheet's rows. With workedOnly, rows whose TOPLAM is zero or less are left out, which
// matters most for the missing days, as these depend on the row count. Totals of 30, 0 and 25 give
// 55 either way, but over 3 rows without the filter and 2 with it.
TfrmPuantajCetveliP02::DayTotals TfrmPuantajCetveliP02::dayTotals(bool workedOnly) const
{
    DayTotals totals;
    // An empty field or one that isn't a number counts as zero, so one bad cell doesn't spoil the
    // sum.
    const auto value = [this](int row, const char *field) {
        return Decimal::fromVariant(
                   QPuantaj->valueAt(row, QPuantaj->fieldIndex(QLatin1String(field))))
            .value_or(Decimal());
    };
    for (int row = 0; row < QPuantaj->recordCount(); ++row) {
        const Decimal toplam = value(row, "TOPLAM");
        if (workedOnly && toplam <= Decimal())
            continue;
        ++totals.rows;
        totals.toplam += toplam;
        totals.fazla += value(row, "FAZLA");
        totals.fazlaMTatil += value(row, "FAZLA_M_TATIL");
        totals.meals += value(row, "YEMEK_GUN");
        totals.transport += value(row, "YOL_GUN");
        totals.deduction += value(row, "FFKESINTI_GUN");
    }
    totals.missing =
        HourlyMissingDays(totals.rows, state.PuantajAyGunSayisi, totals.toplam, gDosyaDecimalOnBas);
    return totals;
}

// Turns the summed days into the item's quantity in its own unit. The print passes the totals of
// all rows, the transfer those of the worked rows.
Decimal TfrmPuantajCetveliP02::unitTotal(const DayTotals &totals) const
{
    return HourlyUnitTotal(unit_, totals.toplam, totals.fazla, state.PuantajFazlaMesaiVar, norm_,
                           state.PuantajAyGunSayisi, gDosyaDecimalOnBas);
}

// Updates the worker warning and, for monthly items, the panel. It is called after loading,
// calculating, deleting and repeating rows, so it must not change the rows itself.
void TfrmPuantajCetveliP02::refreshIndicators()
{
    // Having exactly the allowed number is fine: with 10 workers the label appears at the 11th
    // row.
    lblIsciSayisi->setVisible(QPuantaj->recordCount() > isciSay_);
    if (unit_ != QLatin1String("Ay") || panelValues_.isEmpty())
        return;
    const DayTotals sheet = dayTotals(false);
    const HourlyStoredFigures stored = ReadHourlyStoredFigures(gHakedisID, state.PuantajDosyaPozId);
    const QList<Decimal> sheetFigures{sheet.missing, sheet.meals, sheet.transport, sheet.deduction,
                                      Decimal(QPuantaj->recordCount())};
    const QList<Decimal> storedFigures{stored.eksikGun, stored.yemekGun, stored.yolGun,
                                       stored.ffKesintiGun, Decimal(stored.kisi)};
    const int columns = int(PanelRows.size());
    for (int k = 0; k < columns; ++k) {
        panelValues_[k]->setText(FormatNumber(QStringLiteral(",0.00"), sheetFigures[k]));
        panelValues_[columns + k]->setText(FormatNumber(QStringLiteral(",0.00"), storedFigures[k]));
        panelValues_[2 * columns + k]->setText(
            QString::number((sheetFigures[k] - storedFigures[k]).toInt64()));
    }
    // The warning and its button depend on the number of persons alone; differences in the other
    // figures show only in the panel's third line.
    const bool personsDiffer = QPuantaj->recordCount() != stored.kisi;
    lblEksikGunUyari->setVisible(personsDiffer);
    panelToggle_->setVisible(personsDiffer);
}

void TfrmPuantajCetveliP02::screenSetup()
{
    grid->view()->setFocus();
}

// Brings the summary up to date, hands the item's prices and total to the report through
// gReportValues and prints. The values must be in place before PrintPuantajSheet is called.
void TfrmPuantajCetveliP02::AcYazdirExecute()
{
    if (!QPuantaj->isEmpty())
        AcPuantajIcmaliExecute();
    gReportValues.Item.ResmiTatilCalisma = resmiTatil_;
    gReportValues.Item.MesaiBirimFiyat = prices_.unit;
    gReportValues.Item.FMNBirimFiyat = prices_.normalOvertime;
    gReportValues.Item.FMTBirimFiyat = prices_.holidayOvertime;
    gReportValues.LeftValues.insert(QStringLiteral("PuantajBirimToplami"),
                                    QVariant::fromValue(unitTotal(dayTotals(false))));
    PrintPuantajSheet(
        *this, [](int) { return QVariantMap(); }, false);
}

// Moves the sheet's quantities to the item. The pending edit is posted before the sums are taken,
// so that the last typed value is included, and only worked rows count.
void TfrmPuantajCetveliP02::AcPuantajAktarExecute()
{
    if (PuantajLockedGuardRefuses())
        return;
    PostChecked(*QPuantaj);
    const DayTotals worked = dayTotals(true);
    PuantajTransferValues values = PuantajSheetTransferValues(*this);
    values.total = unitTotal(worked);
    values.missingDays = worked.missing;
    values.missingMeals = worked.meals;
    values.missingTransport = worked.transport;
    values.overtime = state.PuantajFazlaMesaiVar;
    // This flag is set if either kind of overtime counts, while the one above stands for normal
    // overtime alone.
    values.holidayOvertime = overtime();
    values.normalOvertime = worked.fazla;
    values.holidayOvertimeAmount = worked.fazlaMTatil;
    // The deduction isn't part of the transfer values; it is kept for afterOpenTransfer.
    deductionDays_ = worked.deduction;
    TransferPuantajSheet(*this, values);
}

// Plans the updates that follow a transfer and writes them. Nothing is done in mode 1 or on a
// locked or archived sheet.
void TfrmPuantajCetveliP02::afterOpenTransfer(int mode)
{
    if (mode == 1 || PuantajLockedOrArchived())
        return;
    HourlyFollowUpInput input;
    input.hakedisId = gHakedisID;
    input.dosyaPozId = state.PuantajDosyaPozId;
    input.mode = mode;
    input.deductionDays = deductionDays_;
    // Price difference takes part only if the file has it and gFFMadde is 2 or 3.
    input.priceDifference = gFiyatFarkiVar && (gFFMadde == 2 || gFFMadde == 3);
    input.monthlyMeals = gYemekBedeliVar && unit_ == QLatin1String("Ay");
    // The plan is made without writing, so the user can still decline. An empty question means it
    // is written without asking.
    const HourlyFollowUp plan = PlanHourlyFollowUp(input);
    if (!plan.question.isEmpty() &&
        !AskYesNo(plan.question + QStringLiteral(" dir.\rGüncellensin Mi?")))
        return;
    WriteHourlyFollowUp(plan);
}

// The sheet's own keys are tried first; an event they handle goes no further, and the rest pass to
// the base form.
bool TfrmPuantajCetveliP02::eventFilter(QObject *watched, QEvent *event)
{
    return PuantajGridKey(*this, watched, event) ||
           TifrmPuantajCetveli::eventFilter(watched, event);
}

void ShowPuantajCetveliP02(int dosyaPozId, int mode)
{
    // The pointer outlives the call, so the form can be found again next time. QPointer turns null
    // when the form is destroyed, so it never points to a deleted one.
    static QPointer<TfrmPuantajCetveliP02> form;
    OpenPuantajSheet(form, dosyaPozId, mode);
}
