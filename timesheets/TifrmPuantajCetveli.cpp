/*
 * Common ground of the timesheet forms: one data set of rows, a banded grid over it, and the
 * actions that add, delete, copy, import and export rows. loadSheet comes first: it finds the
 * item, picks the row table by kind, opens the rows and orders the columns. GridBaslikAyarlari
 * then writes the captions and copies them into the in-memory report tables. The dates, the first
 * day column and the table name lie in the shared state, which the holiday marking and the day
 * captions read, so they depend on that order. Derived sheets add their own actions and replace
 * the data set's handlers.
 */
#include "TifrmPuantajCetveli.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "EditorDelegates.h"
#include "FileDialogs.h"
#include "GridExport.h"
#include "ImageComboDelegate.h"
#include "MemTable.h"
#include "PuantajCaptions.h"
#include "PuantajImport.h"
#include "PuantajLastRow.h"
#include "Session.h"
#include "SpreadsheetReader.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmPuantajBaslikTanim.h"
#include "TdmStyles.h"
#include "TimesheetDispatcher.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The row tables hold a field for each day of the longest month, G_1 to G_31, whatever the length
// of the period.
constexpr int DayCount = 31;

QString dayField(int day)
{
    return QStringLiteral("G_%1").arg(day);
}

// Accepts 1 to 31 without a leading zero, in upper or lower case: G_7 and g_31 are day fields,
// G_07 and G_32 are not.
bool isDayField(const QString &field)
{
    static const QRegularExpression day(QStringLiteral("^G_([1-9]|[12][0-9]|3[01])$"),
                                        QRegularExpression::CaseInsensitiveOption);
    return day.match(field).hasMatch();
}

bool askTitled(const QString &title, const QString &text)
{
    return BuildDialog(title, {}, text, IconQuestion, 2, 1, 0) == mrYes;
}

// Null when the style module does not exist; the delegate then has no pictures to draw.
const ImageList *sharedImages()
{
    return TdmStyles::instance() ? &TdmStyles::instance()->cxSmallImages : nullptr;
}

const QString DeleteTail = QStringLiteral("\nBu silme işlemi geri alınamaz, ONAYLIYOR MUSUNUZ ?");

} // namespace

TifrmPuantajCetveli::TifrmPuantajCetveli(QWidget *parent)
    : TFormDxSkinModal1(ParentRule::Given, parent),
      LQHakedisPozList(new SqlDataSet(
          QStringLiteral("SELECT * FROM SP_HAKEDIS_SOZLESME_POZLARI(:PrmDosyaID, :PrmHakedisID)"),
          this)),
      QPuantaj(new SqlDataSet({}, this)), grid(new BandedGrid(this)),
      MPuantajBaslik(new MemTable({}, this)), MPuantaj(new MemTable({}, this))
{
    MPuantajBaslik->setObjectName(QStringLiteral("MPuantajBaslik"));
    MPuantaj->setObjectName(QStringLiteral("MPuantaj"));
    LblCapt->setText(QStringLiteral("Puantaj Cetveli"));
    LQHakedisPozList->setObjectName(QStringLiteral("LQHakedisPozList"));
    LQHakedisPozList->setReadOnly(true);
    // The parameters are set at each opening and not once here, so a reopened list follows the
    // file and payment that are active then.
    LQHakedisPozList->on.beforeOpen = [](SqlDataSet &list) {
        list.setParam(QStringLiteral("PrmDosyaID"), gDosyaID);
        list.setParam(QStringLiteral("PrmHakedisID"), gHakedisID);
    };
    QPuantaj->setObjectName(QStringLiteral("QPuantaj"));
    // Each post stamps the row with the active payment, whatever the row held before. The field
    // check is there because not every row table has USER_ID.
    QPuantaj->on.beforePost = [](SqlDataSet &rows) {
        rows.setValue(QStringLiteral("HAKEDIS_ID"), gHakedisID);
        if (rows.hasField(QStringLiteral("USER_ID")))
            rows.setValue(QStringLiteral("USER_ID"), gUserID);
    };
    // Reads the item when a row is made, not when the form is built, so the same form can be
    // loaded for another item. A derived sheet that assigns its own handler replaces this one
    // completely.
    QPuantaj->on.newRecord = [this](SqlDataSet &rows) {
        rows.setValue(QStringLiteral("DOSYA_POZ_ID"), state.PuantajDosyaPozId);
    };
    grid->setObjectName(QStringLiteral("PuantajGridView"));
    state.PuantajGridView = grid;

    // Takes the member by reference, so creating the action and storing it are one step. A null
    // handler leaves the action unconnected, for the derived form to connect.
    auto action = [this](QAction *&target, const char *name, const QString &text,
                         void (TifrmPuantajCetveli::*handler)()) {
        target = new QAction(text, this);
        target->setObjectName(QLatin1String(name));
        if (handler)
            connect(target, &QAction::triggered, this, handler);
        addAction(target);
    };
    action(AcEkle, "AcEkle", QStringLiteral("&Ekle"), &TifrmPuantajCetveli::AcEkleExecute);
    action(AcSil, "AcSil", QStringLiteral("Sil"), &TifrmPuantajCetveli::AcSilExecute);
    action(AcSecSil, "AcSecSil", QStringLiteral("Seçilenleri Sil"),
           &TifrmPuantajCetveli::AcSecSilExecute);
    action(AcTumSil, "AcTumSil", QStringLiteral("Tümünü Sil"),
           &TifrmPuantajCetveli::AcTumSilExecute);
    action(AcSatiriTekrarEt, "AcSatiriTekrarEt", QStringLiteral("Satırı Tekrar Et"),
           &TifrmPuantajCetveli::AcSatiriTekrarEtExecute);
    action(AcPuantajBaslikTanimlari, "AcPuantajBaslikTanimlari",
           QStringLiteral("Puantaj Başlık Tanımları"),
           &TifrmPuantajCetveli::AcPuantajBaslikTanimlariExecute);
    action(AcExceleGonder, "AcExceleGonder", QStringLiteral("Excel'e Aktar"),
           &TifrmPuantajCetveli::AcExceleGonderExecute);
    action(AcExceldenAl, "AcExceldenAl", QStringLiteral("Excelden Al"),
           &TifrmPuantajCetveli::AcExceldenAlExecute);
    action(AcYazdir, "AcYazdir", QStringLiteral("Yazdır"), nullptr);
    action(AcPuantajAktar, "AcPuantajAktar",
           QStringLiteral("Puantaj Cetvelini Yeşil Deftere Aktar"), nullptr);
    action(AcKapat, "AcKapat", QStringLiteral("Kapat"), &TifrmPuantajCetveli::AcKapatExecute);

    // Derived sheets reach into this layout by position: the item line first, the grid second, the
    // button row last. A line added here moves what they find.
    auto *layout = new QVBoxLayout(clientArea());
    PNPozSec = new QWidget(clientArea());
    PNPozSec->setObjectName(QStringLiteral("PNPozSec"));
    auto *itemLine = new QHBoxLayout(PNPozSec);
    itemLine->setContentsMargins(0, 0, 0, 0);
    auto *itemLabel = new QLabel(QStringLiteral("Kalem No"), PNPozSec);
    auto *itemText = new QLabel(PNPozSec);
    itemText->setObjectName(QStringLiteral("PEPozList"));
    itemLine->addWidget(itemLabel);
    itemLine->addWidget(itemText, 1);
    layout->addWidget(PNPozSec);
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {AcEkle, AcSil, AcYazdir, AcPuantajBaslikTanimlari}) {
        auto *button = new QPushButton(a->text(), clientArea());
        connect(button, &QPushButton::clicked, a, &QAction::trigger);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *close = new QPushButton(AcKapat->text(), clientArea());
    connect(close, &QPushButton::clicked, AcKapat, &QAction::trigger);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built anew at each request, so actions that a derived form registers after this
    // constructor still appear in it.
    connect(grid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu;
        menu.addAction(AcEkle);
        menu.addAction(AcYazdir);
        QMenu *remove = menu.addMenu(QStringLiteral("Sil"));
        remove->addActions({AcSil, AcSecSil, AcTumSil});
        menu.addActions({AcPuantajBaslikTanimlari, AcExceleGonder, AcExceldenAl});
        if (!sheetMenuActions_.isEmpty()) {
            menu.addSeparator();
            menu.addActions(sheetMenuActions_);
        }
        // A scroll area reports the click in the coordinates of its viewport, so the viewport has
        // to translate it.
        menu.exec(grid->view()->viewport()->mapToGlobal(at));
    });
    // With the label as context, the connection ends when the label is destroyed.
    connect(LQHakedisPozList, &SqlDataSet::currentChanged, itemText, [this, itemText] {
        itemText->setText(LQHakedisPozList->value(QStringLiteral("POZSTR")).toString());
    });
}

// Loads the rows of one item and arranges the columns. Returns false when the item is not in the
// payment's list or its kind has no table; the shared item id has changed by then, while the rows
// of the sheet loaded before are still open.
bool TifrmPuantajCetveli::loadSheet(int dosyaPozId, const QStringList &sheetFields)
{
    state.PuantajDosyaPozId = dosyaPozId;
    state.PuantajTatilHazir = false;
    ReopenDataSet(*LQHakedisPozList);
    // The id is captured by value, because the list keeps the filter after this method has
    // returned.
    LQHakedisPozList->setFilter([dosyaPozId](const DataRow &row) {
        return row.value(QStringLiteral("DOSYA_POZ_ID")).toInt() == dosyaPozId;
    });
    if (LQHakedisPozList->isEmpty())
        return false;
    // The row table comes from the kind table only, so nothing typed reaches
    // the statement's text.
    state.PuantajTablo =
        PuantajTableName(LQHakedisPozList->asInt(QStringLiteral("PUANTAJ_CETVEL_ID")));
    // An empty name would leave the statement below without a table.
    if (state.PuantajTablo.isEmpty())
        return false;
    state.PuantajBasTarihi = LQHakedisPozList->value(QStringLiteral("BAS_TARIHI")).toDate();
    state.PuantajBitTarihi = LQHakedisPozList->value(QStringLiteral("BIT_TARIHI")).toDate();
    // The distance between the dates, so a period of one day gives 0. It serves as the zero-based
    // index of the last day shown.
    state.PuantajSonGunFarki = int(state.PuantajBasTarihi.daysTo(state.PuantajBitTarihi));
    state.PuantajAyGunSayisi = state.PuantajBitTarihi.daysInMonth();

    sheetFields_ = sheetFields;
    // Closed first, because the statement and its table change from one item to the next.
    QPuantaj->close();
    QPuantaj->setSql(
        QStringLiteral("SELECT * FROM ") + state.PuantajTablo +
        QStringLiteral(" WHERE HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p ORDER BY ") + rowOrder());
    QPuantaj->setParam(QStringLiteral("h"), gHakedisID);
    QPuantaj->setParam(QStringLiteral("p"), dosyaPozId);
    // Changes are written back to the same table by its ID key.
    QPuantaj->setUpdateTable(state.PuantajTablo, QStringLiteral("ID"));
    OpenChecked(*QPuantaj);
    // The model is made once and follows the data set through later loads. A second setModel would
    // give the view a new selection model and cut connections made to the old one.
    if (!model_) {
        model_ = new SqlDataSetModel(QPuantaj, this);
        grid->setModel(model_);
        SqlDataSetModel::keepCursorTogether(grid->view(), QPuantaj);
    }
    // The sheet's own columns first, in its order, then the days; the rest
    // of the row stays out of sight.
    QHeaderView *header = grid->view()->horizontalHeader();
    const QStringList fields = QPuantaj->fieldNames();
    int fixed = 0;
    for (const QString &name : sheetFields) {
        const int logical = QPuantaj->fieldIndex(name);
        // Each field moves to the next place from the left, and those already placed stay put.
        // With sheet fields at logical 5 and 2, the screen starts with 5, then 2.
        header->moveSection(header->visualIndex(logical), fixed++);
    }
    for (int column = 0; column < fields.size(); ++column) {
        const bool own = sheetFields.contains(fields[column], Qt::CaseInsensitive);
        const bool day = isDayField(fields[column]);
        // Keys and other fields stay in the data set, where the code still needs them, and are
        // only hidden.
        grid->setColumnHidden(column, !own && !day);
    }
    grid->setFixedColumnCount(fixed);
    return true;
}

void TifrmPuantajCetveli::addSheetMenuActions(const QList<QAction *> &actions)
{
    sheetMenuActions_ += actions;
}

QString TifrmPuantajCetveli::columnCaption(int column) const
{
    return grid->view()->model()->headerData(column, Qt::Horizontal).toString();
}

// Needs the model that loadSheet creates, so it cannot be used before the first load.
void TifrmPuantajCetveli::setCaption(int column, const QString &caption)
{
    model_->setColumnTitle(QPuantaj->fieldNames().at(column), caption);
}

void TifrmPuantajCetveli::GridBaslikAyarlari(bool aPuantajdaGunVar)
{
    // Caps the index of the last day at 30: a period of 40 days has a distance of 39 and shows the
    // first 31 days.
    state.PuantajSonGunFarki = qMin(state.PuantajSonGunFarki, DayCount - 1);
    // Without day fields the first day column is one past the last field, so each column counts as
    // lying before the days.
    state.PuantajIlkGunSutunu = aPuantajdaGunVar && QPuantaj->hasField(dayField(1))
                                    ? QPuantaj->fieldIndex(dayField(1))
                                    : QPuantaj->fieldCount();
    PuantajBasliklariniYaz();
    if (aPuantajdaGunVar)
        showDays();
    // Comes last because it copies the captions from the grid; run earlier, it would carry the old
    // titles into the reports.
    rebuildReportTables();
}

void TifrmPuantajCetveli::rebuildReportTables()
{
    const QStringList fields = QPuantaj->fieldNames();
    MPuantajBaslik->setColumns(fields + QStringList{QStringLiteral("M_ID")});
    MPuantaj->setColumns(fields + QStringList{QStringLiteral("D_ID"), QStringLiteral("SIRA_ID")});
    // The captions form a single row with the key 1, each under the name of its field, so a
    // heading can be read like data.
    QVariantMap captions{{QStringLiteral("M_ID"), 1}};
    for (int column = 0; column < fields.size(); ++column)
        captions.insert(fields[column], columnCaption(column));
    MPuantajBaslik->appendRow(captions);
}

void TifrmPuantajCetveli::showDays()
{
    const bool staffSheet = state.PuantajTablo == QLatin1String("PUANTAJ_1");
    const bool hourly = staffSheet && LQHakedisPozList->value(QStringLiteral("BIRIM")).toString() ==
                                          QLatin1String("Saat");
    for (int k = 0; k < DayCount; ++k) {
        // Counts on G_1 to G_31 standing side by side in the table, in the order of the days.
        const int column = state.PuantajIlkGunSutunu + k;
        // For 16 to 30 April the distance is 14, so k from 0 to 14 is shown and the other 16
        // columns are hidden with an empty caption.
        const bool shown = k <= state.PuantajSonGunFarki;
        grid->setColumnHidden(column, !shown);
        setCaption(column, shown ? DayCaption(state.PuantajBasTarihi.addDays(k)) : QString());
        // Only the staff sheet measured in "Saat" takes amounts in its day cells; other sheets
        // keep the delegate they have.
        if (shown && hourly)
            grid->setColumnDelegate(column, new AmountItemDelegate(2, grid));
    }
    if (staffSheet) {
        state.PuantajBaslikUzunlugu = 0;
        for (const QString &field : std::as_const(sheetFields_))
            state.PuantajBaslikUzunlugu =
                qMax(state.PuantajBaslikUzunlugu,
                     int(columnCaption(QPuantaj->fieldIndex(field)).size()));
        // Captions stand upright here, so the height grows with the longest one: 20 characters
        // give 5 * 20 + 5 = 105, while 10 give 55 and are raised to the minimum of 85.
        grid->header()->setVerticalCaptions(true, qMax(85, 5 * state.PuantajBaslikUzunlugu + 5));
    }
}

void TifrmPuantajCetveli::PuantajBasliklariniYaz()
{
    // The grid's columns before the days are the sheet's own fields.
    const QHash<QString, QString> captions = ReadItemCaptions(state.PuantajDosyaPozId);
    for (const QString &field : std::as_const(sheetFields_)) {
        const QString caption = ColumnCaption(captions, state.PuantajTablo, field);
        // An empty caption means that none is defined, and the column keeps the title it has.
        if (!caption.isEmpty())
            setCaption(QPuantaj->fieldIndex(field), caption);
    }
}

// Empties the day cells of the current row: 0 and 2 set them to null, 1 sets them to false, and
// any other value leaves them alone. In PUANTAJ_7 each day has a second field, B_1 to B_31, which
// is blanked in every case. The row stays in edit, so the caller has to post it.
void TifrmPuantajCetveli::SatirBosalt(int aAlanTip)
{
    EnsureEdit(*QPuantaj);
    for (int day = 1; day <= DayCount; ++day) {
        if (aAlanTip == 0 || aAlanTip == 2)
            QPuantaj->setValue(dayField(day), QVariant());
        else if (aAlanTip == 1)
            QPuantaj->setValue(dayField(day), false);
        if (state.PuantajTablo == QLatin1String("PUANTAJ_7"))
            QPuantaj->setValue(QStringLiteral("B_%1").arg(day), QString());
    }
}

bool TifrmPuantajCetveli::TatilGunIsaretle(const QString &Tarih) const
{
    // Until the list is marked as ready, no day counts as a holiday, even if dates of an earlier
    // load are still held.
    if (!state.PuantajTatilHazir || holidays_.isEmpty())
        return false;
    // Captions may be padded for the eye.
    return holidays_.contains(QDate::fromString(Tarih.trimmed(), QStringLiteral("dd.MM.yyyy")));
}

void TifrmPuantajCetveli::TatilGunleriListesi(int aPozID, bool TatilTipiSecili)
{
    // Only loads the dates. TatilGunIsaretle goes on answering false until PuantajTatilHazir is
    // set as well.
    holidays_.load(aPozID, state.PuantajBasTarihi, state.PuantajBitTarihi, TatilTipiSecili);
}

void TifrmPuantajCetveli::TatilGunleriTakvimden()
{
    holidays_.loadCalendar(state.PuantajBasTarihi, state.PuantajBasTarihi);
}

void TifrmPuantajCetveli::TatilGunleriTumTurler()
{
    holidays_.loadCalendar(state.PuantajBasTarihi, state.PuantajBitTarihi);
}

void TifrmPuantajCetveli::iuTatilGunleriGuncelle()
{
    // Keeps the answer for each date, since all rows share the same days: 20 rows over 31 days ask
    // at most 31 times instead of 620.
    QHash<QDate, bool> calendar;
    QPuantaj->disableControls();
    for (int row = 0; row < QPuantaj->recordCount(); ++row) {
        // The try stands inside the loop, so a row that cannot be posted is cancelled and
        // reported, and the remaining rows are still handled.
        try {
            QPuantaj->moveTo(row);
            QPuantaj->edit();
            for (int k = 0; k <= state.PuantajSonGunFarki; ++k) {
                const int column = state.PuantajIlkGunSutunu + k;
                const QString field = dayField(k + 1);
                // Day fields are boolean in some tables and hold text codes in others, so the type
                // decides which form of the mark is written.
                const bool boolean = QPuantaj->fieldInfo(column).type == FieldType::Boolean;
                const QDate date = state.PuantajBasTarihi.addDays(k);
                // The sheet's own holiday list is asked first, through the date in the column
                // caption, and gives "2" or false. Only a day not on it is looked up in the
                // calendar, where a holiday gives "1" or true. A day found in neither keeps its
                // value.
                if (TatilGunIsaretle(columnCaption(column))) {
                    QPuantaj->setValue(field,
                                       boolean ? QVariant(false) : QVariant(QStringLiteral("2")));
                    continue;
                }
                if (!calendar.contains(date))
                    calendar.insert(date, IsCalendarHoliday(date));
                if (calendar.value(date))
                    QPuantaj->setValue(field,
                                       boolean ? QVariant(true) : QVariant(QStringLiteral("1")));
            }
            PostChecked(*QPuantaj);
        } catch (const AppError &error) {
            CancelIfEditing(*QPuantaj);
            ErrorBoxEx(QStringLiteral("Hata Oluştu "), QStringLiteral("Hata Mesajı"),
                       error.message());
        }
    }
    // Reached after failed rows too, because each AppError is caught inside the loop.
    QPuantaj->enableControls();
}

void TifrmPuantajCetveli::useDayPictures(bool use)
{
    if (!dayPictures_) {
        // The delegate is made once and shared by all day columns. The text for the value 2 comes
        // from the code list, with "T" when the list has no entry at 1.
        dayPictures_ = new ImageComboDelegate({{0, -1, QString()},
                                               {1, 0, QStringLiteral("*")},
                                               {2, 1, gMesaiKodlari.value(1, QStringLiteral("T"))}},
                                              this);
    }
    pictures_ = use;
    // The images are fetched at each call, because the style module may not have existed when the
    // delegate was made.
    dayPictures_->setImages(sharedImages());
    for (int day = 1; day <= DayCount; ++day)
        grid->setColumnDelegate(QPuantaj->fieldIndex(dayField(day)), use ? dayPictures_ : nullptr);
}

bool TifrmPuantajCetveli::refusedAsLocked() const
{
    // Without a file module there is no lock to ask about, and the action goes ahead.
    return TdmDosya::instance() && TdmDosya::instance()->WarnIfLockedOrArchived();
}

// AcKapatExecute saves the row and FormShow looks for it; both ask here, so a table added to this
// list gets the two halves together.
bool TifrmPuantajCetveli::remembersLastRow() const
{
    return state.PuantajTablo == QLatin1String("PUANTAJ_1") ||
           state.PuantajTablo == QLatin1String("PUANTAJ_2");
}

void TifrmPuantajCetveli::AcEkleExecute()
{
    if (refusedAsLocked())
        return;
    grid->view()->setFocus();
    // The new row gets its first values from the newRecord handler and the payment only when it is
    // posted.
    QPuantaj->append();
}

bool TifrmPuantajCetveli::confirmDelete(const QString &firstLine, const QString &title)
{
    return askTitled(title, firstLine + DeleteTail);
}

void TifrmPuantajCetveli::deleteRows(const QList<int> &rows)
{
    // All keys are read before the first deletion, because row numbers shift: with rows 2 and 3
    // selected, the old row 3 becomes row 2 once the first is gone. A key that is no longer found
    // is passed over.
    QList<QVariant> keys;
    for (int row : rows)
        keys.append(QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("ID"))));
    for (const QVariant &key : keys) {
        if (QPuantaj->locate(QStringLiteral("ID"), key))
            QPuantaj->remove();
    }
}

void TifrmPuantajCetveli::AcSilExecute()
{
    if (refusedAsLocked())
        return;
    // An open edit is settled first, so that the test for an empty sheet and the deletion work on
    // posted rows.
    PostChecked(*QPuantaj);
    if (QPuantaj->isEmpty())
        return;
    // In the staff table a row with ASIL above 0 is refused here; the message sends the user to
    // the menu meant for such rows.
    if (state.PuantajTablo == QLatin1String("PUANTAJ_1") &&
        QPuantaj->value(QStringLiteral("ASIL")).toInt() > 0) {
        ErrorBox(
            QStringLiteral("Joker Personel buradan silinemez, lütfen ilgili menüden siliniz !"));
        return;
    }
    if (confirmDelete(QStringLiteral("Seçili Bilgiler Silinecektir"),
                      QStringLiteral("Kayıt Silme İşlemi")))
        QPuantaj->remove();
}

void TifrmPuantajCetveli::AcSecSilExecute()
{
    if (refusedAsLocked() || QPuantaj->isEmpty())
        return;
    if (confirmDelete(QStringLiteral("Seçili Bilgiler Silinecektir"),
                      QStringLiteral("Kayıt Silme İşlemi")))
        deleteRows(grid->selectedRows());
}

void TifrmPuantajCetveli::AcTumSilExecute()
{
    if (refusedAsLocked() || QPuantaj->isEmpty())
        return;
    if (confirmDelete(QStringLiteral("Bu Puantajdaki Tüm Bilgiler Silinecektir"),
                      QStringLiteral("Kayıt Silme İşlemi")))
        grid->view()->selectAll();
    if (confirmDelete(QStringLiteral("Seçili Bilgiler Silinecektir"),
                      QStringLiteral("Kayıt Silme Son Onay")))
        deleteRows(grid->selectedRows());
}

void TifrmPuantajCetveli::AcSatiriTekrarEtExecute()
{
    if (refusedAsLocked())
        return;
    try {
        DuplicateRecord(*QPuantaj, true);
        PostChecked(*QPuantaj);
        QPuantaj->last();
    } catch (const AppError &) {
        // A copy that cannot be posted is dropped without a message, and the sheet stays as it
        // was.
        CancelIfEditing(*QPuantaj);
    }
}

void TifrmPuantajCetveli::AcPuantajBaslikTanimlariExecute()
{
    if (refusedAsLocked())
        return;
    ShowPuantajBaslikTanim(state.PuantajDosyaPozId, this);
    PuantajBasliklariniYaz();
    // The report tables hold copies of the captions, so they are rebuilt after the grid has its
    // new ones.
    rebuildReportTables();
}

void TifrmPuantajCetveli::AcExceleGonderExecute()
{
    // The pictures go while the grid is written, so the day cells are written
    // as the codes they stand for; the fixed band scrolls with the rest.
    const int fixed = grid->fixedColumnCount();
    // The staff sheet alone keeps its fixed columns during the export.
    if (state.PuantajTablo != QLatin1String("PUANTAJ_1"))
        grid->setFixedColumnCount(0);
    if (dayPictures_)
        dayPictures_->setImages(nullptr);
    // The error is caught here so that the pictures and the fixed columns are put back below
    // whether or not the file was written.
    try {
        SaveGridAsExcel(*QPuantaj, *grid->view(), false);
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    if (dayPictures_)
        dayPictures_->setImages(sharedImages());
    grid->setFixedColumnCount(fixed);
}

void TifrmPuantajCetveli::AcExceldenAlExecute()
{
    // A locked payment's sheet is read-only, as its other changes are.
    if (refusedAsLocked())
        return;
    // Answering no keeps the present rows, and the import then runs with them still in the sheet.
    if (!QPuantaj->isEmpty() && askTitled(QStringLiteral("Excel Bilgi"),
                                          QStringLiteral("Üstüne yazmak istiyor musunuz ?"))) {
        grid->view()->selectAll();
        deleteRows(grid->selectedRows());
    }
    const QString path =
        ChooseSpreadsheetToImport(QStringLiteral("Verilerin Alınacağı Dosyayı Seçiniz"));
    if (path.isEmpty())
        return;
    QList<ImportColumn> columns;
    const QStringList fields = QPuantaj->fieldNames();
    const QHeaderView *header = grid->view()->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Goes by screen position and not by field order, so the import sees the columns as the
        // user does. Hidden and calculated columns are listed too, but marked as such.
        const int column = header->logicalIndex(visual);
        // The last value tells whether the column shows pictures, found by the type of its
        // delegate.
        columns.append({fields[column], columnCaption(column), grid->isColumnHidden(column),
                        QPuantaj->isCalculated(column),
                        qobject_cast<const ImageComboDelegate *>(
                            grid->view()->itemDelegateForColumn(column))});
    }
    PuantajImport import(
        {state.PuantajTablo, state.PuantajBasTarihi, gMesaiKodlari.value(1, QStringLiteral("T"))},
        columns);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPuantaj->disableControls();
    try {
        // Only the first sheet of the workbook is read. Both opening and reading are inside the
        // try, so the controls and the cursor come back after either fails.
        SpreadsheetReader book(path);
        import.run(book.sheet(0), *QPuantaj);
    } catch (const AppError &error) {
        ErrorBox(error.message());
    }
    QPuantaj->enableControls();
    QApplication::restoreOverrideCursor();
}

void TifrmPuantajCetveli::AcKapatExecute()
{
    // A row that cannot be posted keeps the form open, so what was typed is not lost.
    if (!PostBeforeClose(*QPuantaj))
        return;
    // Saved after the post, so the remembered ID is that of a posted row. An empty sheet leaves
    // the earlier memory untouched.
    if (remembersLastRow() && !QPuantaj->isEmpty())
        SaveLastRow(state.PuantajTablo, gUserID, QPuantaj->asInt(QStringLiteral("ID")));
    close();
}

void TifrmPuantajCetveli::FormShow()
{
    grid->view()->setFocus();
    if (!remembersLastRow())
        return;
    try {
        const int id = ReadLastRow(state.PuantajTablo, gUserID);
        // A remembered row that is not among the rows opened now is forgotten, so it is not looked
        // for at each opening. An id of 0 or less means that nothing was remembered.
        if (id > 0 && !QPuantaj->locate(QStringLiteral("ID"), id))
            ForgetLastRow(state.PuantajTablo, gUserID, id);
    } catch (const AppError &) {
        // The sheet opens on its first row.
    }
}

void TifrmPuantajCetveli::showEvent(QShowEvent *event)
{
    TFormDxSkinModal1::showEvent(event);
    // Runs at each showing and not once per form, so a form that is kept and shown again returns
    // to the remembered row.
    FormShow();
}

void TifrmPuantajCetveli::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        TFormDxSkinModal1::keyPressEvent(event);
        return;
    }
    // Escape works in two steps: the first press drops an open edit and keeps the form, the next
    // one closes it.
    if (QPuantaj->state() == SqlDataSet::State::Edit)
        QPuantaj->cancel();
    else
        close();
}
