/*
 * Runs the daily staff sheet on screen: names, 31 day columns and the figures worked out from
 * them. loadStep builds the calculator for one item, opens the rows, reads the item's settings and
 * then lays out the columns; relayout repeats the layout whenever the rows are opened anew. A
 * posted change goes through afterPost, where the calculator writes the row's figures to the
 * database and a queued refresh brings them back on screen. ownChange_ marks edits made by the
 * sheet itself, which must not start that round. Colours, warnings and totals are drawn from the
 * rows, the calculator's code table and the settings in values and state.
 */
#include "TfrmPuantajCetveliP01.h"

#include "AppError.h"
#include "BandedGrid.h"
#include "BandedHeader.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "EditorDelegates.h"
#include "FormHelpers.h"
#include "ImageComboDelegate.h"
#include "NumberDisplay.h"
#include "P01Aids.h"
#include "P01DayColours.h"
#include "P01InKind.h"
#include "P01FocusedRowFrame.h"
#include "P01SheetLoader.h"
#include "PuantajCaptions.h"
#include "PuantajSheetActions.h"
#include "ReportCall.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"
#include "TFrmMesaiTurTanim.h"
#include "TFrmProgress.h"
#include "TdmStyles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QFontMetrics>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int DayCount = 31;

// Day fields count from 1, while the offsets used elsewhere count from 0: offset k belongs to
// dayField(k + 1).
QString dayField(int day)
{
    return QStringLiteral("G_%1").arg(day);
}

bool lockedOrArchived()
{
    return gHakedisKilitli || gArsivde;
}

// The row's own columns, fixed at the left.
const QStringList NameFields{QStringLiteral("calcUyari"), QStringLiteral("SIRA_NO"),
                             QStringLiteral("TCKIMLIKNO"), QStringLiteral("AD_SOYAD")};

// The row's figures, after the days.
const QStringList FigureFields{
    QStringLiteral("GUN"),           QStringLiteral("TOPLAM"),          QStringLiteral("TOPLAM_"),
    QStringLiteral("FAZLA"),         QStringLiteral("FAZLA_M_TATIL"),   QStringLiteral("RT_GUN_CALISMA"),
    QStringLiteral("RT_SAAT_CALISMA"), QStringLiteral("HT_CALISMASI"),  QStringLiteral("TATIL_CALISMASI"),
    QStringLiteral("EKSIK_GUN"),     QStringLiteral("YEMEK_GUN"),       QStringLiteral("YOL_GUN"),
    QStringLiteral("FFKESINTI_GUN"), QStringLiteral("YEMEK"),           QStringLiteral("YOL"),
    QStringLiteral("IKRAMIYE"),      QStringLiteral("TEDIYE"),          QStringLiteral("SILAH"),
    QStringLiteral("DIREKSIYON"),    QStringLiteral("YIPRANMA"),        QStringLiteral("SORUMLULUK")};

// The figures the footer sums.
const QStringList SummedFields{
    QStringLiteral("TOPLAM"),        QStringLiteral("FAZLA"),          QStringLiteral("FAZLA_M_TATIL"),
    QStringLiteral("YEMEK_GUN"),     QStringLiteral("YOL_GUN"),        QStringLiteral("EKSIK_GUN"),
    QStringLiteral("FFKESINTI_GUN"), QStringLiteral("HT_CALISMASI"),   QStringLiteral("RT_GUN_CALISMA"),
    QStringLiteral("RT_SAAT_CALISMA")};

// A value that yields no number, such as null, counts as zero, so sums and comparisons need no
// null test.
Decimal decimalOf(const QVariant &value)
{
    return Decimal::fromVariant(value).value_or(Decimal());
}

// Flag columns may arrive as booleans, which are turned into 1 or 0 here; other values go through
// Decimal.
int intOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    return int(decimalOf(value).toInt64());
}

bool isOne(const QVariant &value)
{
    return intOf(value) == 1;
}

// Looks through the fields prefix1 to prefix31 and stops at the first that is not zero. A mark
// other than 1 counts here too, unlike in dayCellStyle, which asks for exactly 1.
bool anyMark(const std::function<QVariant(const QString &)> &value, const QString &prefix)
{
    for (int day = 1; day <= DayCount; ++day)
        if (intOf(value(prefix + QString::number(day))) != 0)
            return true;
    return false;
}

// Two decimals give ",0.00"; zero or fewer give ",0" without a decimal point.
QString amountMask(int decimals)
{
    return decimals > 0 ? QStringLiteral(",0.") + QString(decimals, u'0') : QStringLiteral(",0");
}

} // namespace

TfrmPuantajCetveliP01::TfrmPuantajCetveliP01(QWidget *parent) : TifrmPuantajCetveli(parent)
{
    setObjectName(QStringLiteral("FrmPuantajCetveliP01"));
    const QString caption =
        QStringLiteral("Puantaj Cetveli - P01 - Genel Personel - Günlük Çalışma");
    setWindowTitle(caption);
    LblCapt->setText(caption);
    buildActions();
    wireRowActions();
    wireEntryActions();
    wireInKindActions();
    wireUnionAidAction();
    // The panels copy the caption and enabled state of AcHavuzdanPersonelEkle, so that action has
    // to exist by now.
    buildPanels();
    wirePersonActions();
    wireSubstituteAction();
    wireAidActions();
    // FormClose is asked before the sheet is left; its false keeps the sheet open.
    setLeaveCheck([this] { return FormClose(); });

    // Works out the same warning as warningOf, but reads the fields from the row being calculated
    // instead of by row number, and keeps just the state that picks the picture.
    QPuantaj->addCalculatedField(QStringLiteral("calcUyari"),
                                 [this](const DataRow &row) {
        return P01RowWarning(warningFacts([&row](const QString &field) {
                                 return row.value(field);
                             }))
            .state;
    });
    QPuantaj->addCalculatedField(QStringLiteral("c_KISMI_CALISMA"), [](const DataRow &row) {
        return QVariant((decimalOf(row.value(QStringLiteral("KISMI_CALISMA_Y"))) +
                         decimalOf(row.value(QStringLiteral("KISMI_CALISMA_A"))))
                            .toDouble());
    });
    // Hours shown as the days they make, rounded up (hourly items only).
    QPuantaj->addCalculatedField(QStringLiteral("GUN"), [](const DataRow &row) {
        static const Decimal day = *Decimal::parse(u"7.5");
        const Decimal days = decimalOf(row.value(QStringLiteral("TOPLAM"))) / day;
        // 47 hours make 6.27 days, which rounds to 6; that is less than 6.27, so one is added and
        // 7 is shown. 45 hours make exactly 6 and stay 6.
        Decimal whole = days.rounded(0);
        if (whole < days)
            whole += 1;
        return QVariant(whole.toDouble());
    });

    QPuantaj->on.newRecord = [this](SqlDataSet &rows) { QPuantajNewRecord(rows); };
    QPuantaj->on.afterOpen = [this](SqlDataSet &) {
        // The persons in unionLeave_ are read once per opening; warningFacts then merely looks
        // each row's person up in that set.
        readUnionLeave();
        testWorkerCount();
        updateDayTotals();
    };
    QPuantaj->on.afterPost = [this](SqlDataSet &) {
        // Posts made by the sheet itself skip the recalculation and the queued refresh; whoever
        // sets the flag takes care of what follows.
        if (!ownChange_)
            afterPost();
    };
    QPuantaj->on.afterDelete = [this](SqlDataSet &) {
        testWorkerCount();
        updateDayTotals();
        // "Seçilenleri Sil" deletes row by row: the numbers are given once,
        // after the last.
        if (!renumberQueued_) {
            renumberQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                renumberQueued_ = false;
                SiraNoYenile();
            });
        }
    };
    // The grid posts each change of the user at once; the sheet's own
    // changes post when they are done.
    QPuantaj->on.fieldChanged = [this](SqlDataSet &rows, const QString &field) {
        typedCell(rows, field);
    };

    grid->header()->setSectionFill(
        [this](int column) { return PuantajDayHeaderColour(*this, column); });
    // The tests run from strongest to weakest, and the first valid answer wins: identity number,
    // warning hint, in-kind marks, colour of the day's code, substitute row, then bold for rows
    // counted by real days. Moving one changes which style shows where several apply.
    grid->setCellStyle([this](const QModelIndex &source, int role) -> QVariant {
        try {
            if (const QVariant identity = identityNumberStyle(source.row(), source.column(), role);
                identity.isValid())
                return identity;
            if (role == Qt::ToolTipRole &&
                source.column() == QPuantaj->fieldIndex(QStringLiteral("calcUyari")))
                return warningOf(source.row()).hint;
            // Offset from the first day column: with that column at 20, column 22 gives 2, the
            // third day, held in G_3. Columns outside the days give values below 0 or above 30,
            // which the range tests turn away.
            const int day = source.column() - state.PuantajIlkGunSutunu;
            if (const QVariant inKind = dayCellStyle(source.row(), day, role); inKind.isValid())
                return inKind;
            if (role == Qt::BackgroundRole && calculator_ && day >= 0 && day < DayCount) {
                const QColor colour = P01DayCellColour(
                    calculator_->context().codes,
                    QPuantaj->valueAt(source.row(), source.column()).toString());
                if (colour.isValid())
                    return colour;
            }
            // ASIL holds the ID of the principal's row, so a value above 0 marks this row as a
            // substitute.
            const int asil = intOf(
                QPuantaj->valueAt(source.row(), QPuantaj->fieldIndex(QStringLiteral("ASIL"))));
            if (asil > 0)
                return styArac1().styled(role);
            auto flag = [&](const char *field) {
                return isOne(
                    QPuantaj->valueAt(source.row(), QPuantaj->fieldIndex(QLatin1String(field))));
            };
            // A start or leaving within the period makes a row count by real days unless fixed
            // days are set; GERCEK_GUN_HESABI does so by itself, even with fixed days set.
            const bool realDays =
                (flag("ISEBASLAMABITISVAR") && !flag("SABIT_GUN_HESABI")) ||
                flag("GERCEK_GUN_HESABI");
            if (values.PuantajBirim == QLatin1String("Ay") && realDays)
                return cxStyleBoldSatir().styled(role);
        } catch (const AppError &) {
            // A row being read again has no style for the moment.
        }
        return {};
    });
    // Without the shared pictures a warning shows as its mark.
    const QString warning = QStringLiteral("!"), info = QStringLiteral("i"),
                  typed = QStringLiteral("✎");
    auto *warnings = new ImageComboDelegate({{99, 20, warning},
                                             {5, 21, info},
                                             {7, 20, warning},
                                             {4, 20, warning},
                                             {6, 20, warning},
                                             {3, 22, typed},
                                             {0, 20, warning},
                                             {1, 21, info}},
                                            this);
    const ImageList *pictures =
        TdmStyles::instance() ? &TdmStyles::instance()->cxSmallImages : nullptr;
    warnings->setImages(pictures && pictures->count() > 20 ? pictures : nullptr);
    warningPictures_ = warnings;
    grid->view()->installEventFilter(this);
    new P01FocusedRowFrame(grid);
    // The names stand in the fixed band, whose header is its own.
    for (QTableView *view : {grid->view(), grid->fixedView()}) {
        view->horizontalHeader()->setSectionsClickable(true);
        // The header hands over the logical column, which matches the dataset's field index even
        // after relayout has moved the sections. One comparison therefore serves both views.
        connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
            if (column == QPuantaj->fieldIndex(QStringLiteral("AD_SOYAD")))
                sortByName();
        });
    }
}

// The code list is a global form. It is freed here just when this sheet has it docked, so a list
// opened elsewhere is left alone.
TfrmPuantajCetveliP01::~TfrmPuantajCetveliP01()
{
    if (dockedCodes_)
        FreeFormVar(FrmMesaiTurTanim);
}

void TfrmPuantajCetveliP01::buildPanels()
{
    auto *layout = qobject_cast<QVBoxLayout *>(clientArea()->layout());

    auto *header = new QHBoxLayout;
    edAra = new QLineEdit(clientArea());
    edAra->setObjectName(QStringLiteral("edAra"));
    edAra->setPlaceholderText(QStringLiteral("Adı Soyadı veya TC Kimlik No"));
    edAra->setMinimumWidth(220);
    edAra->setMaximumWidth(300);
    cbKilit = new QCheckBox(QStringLiteral("Cetvel Kilitli"), clientArea());
    cbKilit->setObjectName(QStringLiteral("cbKilit"));
    cbKilit->setEnabled(false);
    auto *pool = new QPushButton(AcHavuzdanPersonelEkle->text(), clientArea());
    pool->setObjectName(QStringLiteral("btnHavuz"));
    // Caption and state are copied once; the button is not bound to the action. A click triggers
    // the action, and Qt ignores the trigger while the action is disabled.
    pool->setEnabled(AcHavuzdanPersonelEkle->isEnabled());
    // The shared button style pads the caption; give it room for all of it.
    pool->setMinimumWidth(pool->fontMetrics().horizontalAdvance(pool->text()) + 32);
    connect(pool, &QPushButton::clicked, AcHavuzdanPersonelEkle, &QAction::trigger);
    LblisciUyari = new QLabel(QStringLiteral("Pozun İşçi sayısını aştınız."), clientArea());
    LblisciUyari->setObjectName(QStringLiteral("LblisciUyari"));
    LblisciUyari->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    LblisciUyari->setVisible(false);
    header->addWidget(edAra);
    header->addWidget(cbKilit);
    header->addWidget(pool);
    header->addWidget(LblisciUyari);
    header->addStretch();
    // Goes in before the grid's position is looked up below; the other way round, that position
    // would be one too small.
    layout->insertLayout(1, header);

    // The grid and the docked code list share the splitter.
    const int gridAt = layout->indexOf(grid);
    layout->removeWidget(grid);
    spBolme = new QSplitter(Qt::Horizontal, clientArea());
    spBolme->setObjectName(QStringLiteral("spBolme"));
    spBolme->addWidget(grid);
    pnlMesaiTur = new QWidget(spBolme);
    pnlMesaiTur->setObjectName(QStringLiteral("pnlMesaiTur"));
    new QVBoxLayout(pnlMesaiTur);
    pnlMesaiTur->layout()->setContentsMargins(0, 0, 0, 0);
    spBolme->addWidget(pnlMesaiTur);
    // Extra width goes to the grid at index 0. The code list at index 1 may collapse, which
    // setDockedCodes relies on.
    spBolme->setStretchFactor(0, 1);
    spBolme->setCollapsible(1, true);
    layout->insertWidget(gridAt, spBolme, 1);

    PnlEksik = new P01ComparisonPanel(clientArea());
    // The edits belong to the comparison panel; these members are just further names for them.
    edKisi = PnlEksik->edKisi;
    EdGun = PnlEksik->EdGun;
    EdYemek = PnlEksik->EdYemek;
    EdYol = PnlEksik->EdYol;
    EdFFKesinti = PnlEksik->EdFFKesinti;
    layout->insertWidget(gridAt + 1, PnlEksik);
}

// Gathers the settings from three places: the calculator's context, the item's row in
// LQHakedisPozList and the file's flags. It needs calculator_ to be set already, and has to run
// before the columns are shown, since they follow columnFlags_.
void TfrmPuantajCetveliP01::readItemValues()
{
    auto item = [this](const char *field) { return LQHakedisPozList->value(QLatin1String(field)); };
    const P01FileFlags file = LoadP01FileFlags(gDosyaID, gHakedisID);
    const P01SheetContext &c = calculator_->context();
    values.PuantajBirim = c.birim;
    values.PuantajAyDisiGun = c.ayDisiGun;
    values.PuantajRTGunCalismaVar = c.rtGunCalismaVar;
    values.PuantajRTSaatCalismaVar = c.rtSaatCalismaVar;
    values.PuantajArtikGunCalismaVar = c.artikGunCalismaVar;
    // The item's own setting wins when it has one: a 0 there turns weekly-rest work off even if
    // the file allows it. A null falls back to the file.
    values.PuantajHaftaTatiliCalismaVar = item("HAFTA_TATILI_CALISMA_VAR").isNull()
                                              ? file.haftaTatili
                                              : item("HAFTA_TATILI_CALISMA_VAR").toInt() == 1;
    values.PuantajTatilCalismasiVar = file.tatilCalismasi;
    values.resmiTatilCalisma = c.resmiTatilCalisma;
    values.iscisay = item("ISCISAY").toInt();
    values.aPjYemekGunSayisi = c.yemekGunSayisi;
    values.aPjYOLGunSayisi = c.yolGunSayisi;
    values.saturday = LoadP01Saturday(state.PuantajDosyaPozId);
    state.PuantajAyGunSayisi = c.ayGunSayisi;
    // Overtime needs both the item's flag and the global switch; either one alone leaves it off.
    state.PuantajFazlaMesaiVar = item("FAZLA_MESAI_VAR").toInt() == 1 && gFazlaMesaiVar;
    state.PuantajTatilFazlaMesaiVar = c.tatilFazlaMesaiVar;

    P01ColumnFlags flags;
    flags.birim = values.PuantajBirim;
    flags.resmiTatilCalisma = values.resmiTatilCalisma;
    flags.artikGunCalisma = values.PuantajArtikGunCalismaVar;
    flags.fazlaMesai = state.PuantajFazlaMesaiVar;
    flags.tatilFazlaMesai = state.PuantajTatilFazlaMesaiVar;
    flags.haftaTatili = values.PuantajHaftaTatiliCalismaVar;
    flags.tatilCalismasi = values.PuantajTatilCalismasiVar;
    flags.rtGunCalisma = values.PuantajRTGunCalismaVar;
    flags.rtSaatCalisma = values.PuantajRTSaatCalismaVar;
    flags.ikramiye = file.ikramiye;
    flags.tediye = file.tediye;
    flags.silah = file.silah;
    flags.direksiyon = file.direksiyon;
    flags.yipranma = file.yipranma;
    flags.sorumluluk = file.sorumluluk;
    // Kept in a member so that showColumns can run again after a reopening without reading the
    // settings anew.
    columnFlags_ = flags;
}

// Returns false when the sheet's data or its rows cannot be loaded. The order matters: settings
// come from the calculator, and the layout depends on the settings and on the opened rows.
bool TfrmPuantajCetveliP01::loadStep()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard brings the cursor back on the early returns and on an exception as well.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Stays false until the holidays of this item are read, including when the load ends early.
    state.PuantajTatilHazir = false;
    const std::optional<P01Sheet> sheet =
        LoadP01Sheet(P01FileValuesOfSession(), state.PuantajDosyaPozId);
    if (!sheet)
        return false;
    P01RowSteps steps = P01InKindSteps(sheet->key);
    steps.bonusAndTediye =
        P01AidStep({gDosyaID, gHakedisID, gHakedisBasTarihi.date(), gHakedisBitTarihi.date()});
    // Replaced just after LoadP01Sheet has succeeded; a failure there leaves the earlier
    // calculator in place. The steps carry the in-kind part, with the bonus and tediye step added
    // above for this payment's dates.
    calculator_ = std::make_unique<P01RowCalculator>(sheet->key, sheet->context, steps);
    // A fresh load starts in row-number order, whatever order the sheet had before.
    byName_ = false;
    if (!loadSheet(state.PuantajDosyaPozId, NameFields))
        return false;
    readItemValues();
    arrangeColumns();
    // Hourly sheets take their holidays from the calendar, the others from the item's list. Both
    // must be in place before PuantajTatilHazir is raised.
    if (values.hourly())
        TatilGunleriTakvimden();
    else
        TatilGunleriListesi(state.PuantajDosyaPozId, true);
    state.PuantajTatilHazir = true;
    relayout();
    arrangeEntry();
    const bool hourly = values.hourly();
    for (QAction *a : {AcSatirDoldur, AcSutunMesaiTur, AcIseBaslama, AcIstenAyrilma,
                       miGorevDegisim->menuAction(), miAyniYemekYol->menuAction()})
        a->setVisible(!hourly);
    spBolme->setVisible(true);
    pnlMesaiTur->setVisible(!hourly);
    if (FrmProgress && !state.PuantajSessiz) {
        FrmProgress->setStayOnTop(true);
        CloseProgress();
    }
    return true;
}

void TfrmPuantajCetveliP01::relayout()
{
    // The names, the days, the figures; the rest of the row out of sight.
    QStringList order = NameFields;
    for (int day = 1; day <= DayCount; ++day)
        order.append(dayField(day));
    order += FigureFields;
    QHeaderView *header = grid->view()->horizontalHeader();
    // Moves columns from left to right. Positions before "at" are already settled, and a move from
    // further right shifts just the ones behind it.
    for (int at = 0; at < order.size(); ++at)
        header->moveSection(header->visualIndex(QPuantaj->fieldIndex(order[at])), at);
    const QStringList fields = QPuantaj->fieldNames();
    // Names are compared without regard to case, because PostgreSQL folds unquoted column names to
    // lower case while the lists here are in capitals.
    for (int column = 0; column < fields.size(); ++column)
        grid->setColumnHidden(column, !order.contains(fields[column], Qt::CaseInsensitive));
    grid->setFixedColumnCount(int(NameFields.size()));
    // Rows opened again come with the default widths.
    const QList<QPair<QString, int>> widths{{QStringLiteral("calcUyari"), 24},
                                            {QStringLiteral("TCKIMLIKNO"), 100},
                                            {QStringLiteral("AD_SOYAD"), 180}};
    // Set before applyCaptions, which may widen a name column from this starting width but does
    // not narrow it.
    for (const auto &[field, width] : widths)
        grid->view()->setColumnWidth(QPuantaj->fieldIndex(field), width);
    GridBaslikAyarlari(true);
    applyCaptions();
    showColumns();
    // applyCaptions has just set the titles anew without blanks. padded_ is still false during the
    // first load, where screenSetup does the padding afterwards.
    if (padded_)
        padCaptions();
}

void TfrmPuantajCetveliP01::applyCaptions()
{
    // The item's own caption where it has one, else the sheet's.
    const QHash<QString, QString> &designed = P01DesignedCaptions();
    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    const QHash<QString, QString> own = ReadItemCaptions(state.PuantajDosyaPozId);
    const QFontMetrics metrics(grid->view()->horizontalHeader()->font());
    for (auto it = designed.cbegin(); it != designed.cend(); ++it) {
        // The warning column keeps the sheet's caption even if the item has one for it. Other
        // captions are looked up by the field name in lower case.
        const QString caption = it.key() == QLatin1String("calcUyari")
                                    ? it.value()
                                    : own.value(it.key().toLower(), it.value());
        model->setColumnTitle(it.key(), caption);
        // A name column grows to its caption plus 16 pixels. If the padded caption measures 90,
        // the identity column goes from 100 to 106, while the name column stays at 180.
        if (NameFields.contains(it.key()))
            grid->view()->setColumnWidth(
                QPuantaj->fieldIndex(it.key()),
                qMax(grid->view()->columnWidth(QPuantaj->fieldIndex(it.key())),
                     metrics.horizontalAdvance(QStringLiteral("  ") + caption +
                                               QStringLiteral("  ")) +
                         16));
    }
}

// Sets delegates, bands, footers and number formats. relayout does not repeat this, so anything
// that is lost when the rows are opened again belongs there instead.
void TfrmPuantajCetveliP01::arrangeColumns()
{
    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    grid->setColumnDelegate(QPuantaj->fieldIndex(QStringLiteral("calcUyari")), warningPictures_);

    QList<int> names, days, figures;
    for (const QString &field : NameFields)
        names.append(QPuantaj->fieldIndex(field));
    for (int day = 1; day <= DayCount; ++day)
        days.append(QPuantaj->fieldIndex(dayField(day)));
    for (const QString &field : FigureFields)
        figures.append(QPuantaj->fieldIndex(field));
    grid->setBands({{QStringLiteral("Personel"), names},
                    {QStringLiteral("Günler"), days},
                    {QStringLiteral("Toplamlar"), figures}});

    const DisplayFormat number = numberDisplay(QStringLiteral(",0.##"));
    // Cell and footer share one format, so a column's sum reads like the values above it.
    for (const QString &field : SummedFields) {
        const int column = QPuantaj->fieldIndex(field);
        grid->setSummary(column, BandedGrid::Summary::Sum);
        grid->setFooterFormat(column, number);
        model->setDisplayFormat(field, number);
    }
    const int name = QPuantaj->fieldIndex(QStringLiteral("AD_SOYAD"));
    grid->setSummary(name, BandedGrid::Summary::Count);
    // The footer under the names counts rows instead of summing: twelve rows show "12 Kayıt".
    grid->setFooterFormat(
        name, [](const QVariant &count) { return QStringLiteral("%1 Kayıt").arg(count.toInt()); });
    grid->setColumnDelegate(name, new EllipsisItemDelegate(AcPersonelOzlukCall, grid));
    grid->setColumnDelegate(QPuantaj->fieldIndex(QStringLiteral("TCKIMLIKNO")),
                            identityNumberDelegate());

    // Bonus and tediye are amounts with the file's own decimals.
    const QList<QPair<QString, int>> amounts{{QStringLiteral("TEDIYE"), gDosyaDecimalTediye},
                                             {QStringLiteral("IKRAMIYE"), gDosyaDecimalIkramiye}};
    // The same number of decimals goes to the editor and to the display, so an amount is typed and
    // shown with equal precision.
    for (const auto &[field, decimals] : amounts) {
        grid->setColumnDelegate(QPuantaj->fieldIndex(field), new AmountItemDelegate(decimals, grid));
        model->setDisplayFormat(field, numberDisplay(amountMask(decimals)));
    }
}

void TfrmPuantajCetveliP01::showColumns()
{
    // The figures are shown first and then hidden by the flags, so a column hidden by an earlier
    // layout comes back, and one the visibility table does not name stays visible.
    for (const QString &field : FigureFields)
        grid->setColumnHidden(QPuantaj->fieldIndex(field), false);
    const QHash<QString, bool> shown = P01ColumnVisibility(columnFlags_);
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        // This key stands for the comparison panel, not for a field, so it must not be looked up
        // as a column.
        if (it.key() == QLatin1String("PnlEksik"))
            PnlEksik->setVisible(it.value());
        else
            grid->setColumnHidden(QPuantaj->fieldIndex(it.key()), !it.value());
    }
    // Comes after the table's settings so that the hourly rule has the last word on GUN.
    grid->setColumnHidden(QPuantaj->fieldIndex(QStringLiteral("GUN")), !values.hourly());
    // PuantajSonGunFarki is the offset of the period's last day: 27 for a period of 28 days, which
    // sets the width of G_1 to G_28.
    for (int k = 0; k <= state.PuantajSonGunFarki; ++k)
        grid->view()->setColumnWidth(QPuantaj->fieldIndex(dayField(k + 1)), 40);
    // Day cells of hourly sheets hold hours, shown with two decimals; on other sheets they hold
    // codes and get no number format.
    if (values.hourly()) {
        auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
        for (int day = 1; day <= DayCount; ++day)
            model->setDisplayFormat(dayField(day), numberDisplay(QStringLiteral("0.00")));
    }
}

void TfrmPuantajCetveliP01::screenSetup()
{
    // From here on relayout pads the captions again after each reopening.
    padded_ = true;
    padCaptions();
    restoreSheetLock();
    grid->view()->setFocus();
}

void TfrmPuantajCetveliP01::padCaptions()
{
    // Captions breathe two blanks on each side.
    auto *model = qobject_cast<SqlDataSetModel *>(grid->sourceModel());
    for (int column = 0; column < QPuantaj->fieldCount(); ++column) {
        const QString caption = columnCaption(column);
        // The test for leading blanks makes a repeated call harmless: "Ad" becomes the padded
        // title once and is skipped the next time. Empty captions stay empty.
        if (!caption.isEmpty() && !caption.startsWith(QLatin1String("  ")))
            model->setColumnTitle(QPuantaj->fieldNames().at(column),
                                  QStringLiteral("  ") + caption + QStringLiteral("  "));
    }
}

void TfrmPuantajCetveliP01::setDockedCodes(TFrmMesaiTurTanim *codes)
{
    dockedCodes_ = codes;
    // Gives the whole width to the grid and starts the code list collapsed; the user can pull it
    // open at the splitter.
    spBolme->setSizes({1, 0});
}

// The calculator works on the stored rows, so they are opened again afterwards, in the order the
// user last chose. Locked and archived payments are left untouched.
void TfrmPuantajCetveliP01::recomputeAll()
{
    if (!calculator_ || lockedOrArchived())
        return;
    calculator_->TumSatirlariHesapla();
    openRows(byName_ ? QStringLiteral("AD_SOYAD COLLATE \"tr-TR-x-icu\", ID")
                     : QStringLiteral("SIRA_NO, ID"));
}

void TfrmPuantajCetveliP01::openRows(const QString &order)
{
    // The order is one of the sheet's own two, never typed.
    QPuantaj->close();
    // ORDER BY cannot take a bound parameter, so the order is joined in as text. Closing and
    // opening resets the layout, hence the relayout at the end.
    QPuantaj->setSql(QStringLiteral("SELECT * FROM PUANTAJ_1 WHERE HAKEDIS_ID = :h AND "
                                    "DOSYA_POZ_ID = :p ORDER BY ") +
                     order);
    OpenChecked(*QPuantaj);
    relayout();
}

// An open edit has to be stored before the rows close; if that fails, the order stays as it was.
// byName_ makes recomputeAll keep this order, and a second click sorts the same way again. ID as
// second key keeps equal names in a steady order, and the ICU collation sorts by the Turkish
// alphabet, with Ç after C.
void TfrmPuantajCetveliP01::sortByName()
{
    if (!PostBeforeClose(*QPuantaj))
        return;
    byName_ = true;
    openRows(QStringLiteral("AD_SOYAD COLLATE \"tr-TR-x-icu\", ID"));
}

// Goes through the period's day cells and writes the code that fits each date's kind of day after
// the holiday list or the Saturday rule has been applied. Official-holiday sheets are left out.
void TfrmPuantajCetveliP01::remarkHolidays()
{
    if (lockedOrArchived() || values.resmiTatilCalisma || !calculator_)
        return;
    const P01CodeTable &codes = calculator_->context().codes;
    // With the flag up, the posts below do not recalculate their rows, so the figures stay as they
    // were until a recalculation is run.
    ownChange_ = true;
    const auto restore = qScopeGuard([this] { ownChange_ = false; });
    QPuantaj->disableControls();
    // Guards end in reverse order, so the grid wakes up while ownChange_ is still set.
    const auto enable = qScopeGuard([this] { QPuantaj->enableControls(); });
    for (int row = 0; row < QPuantaj->recordCount(); ++row) {
        QPuantaj->moveTo(row);
        for (int k = 0; k <= state.PuantajSonGunFarki; ++k) {
            // Offset 0 is the period's first day. With a start on 15 March, offset 16 is 31 March
            // and its cell is G_17.
            const QDate date = state.PuantajBasTarihi.addDays(k);
            const QString cell = QPuantaj->value(dayField(k + 1)).toString();
            const QString remarked = P01RemarkedCell(
                cell, P01DayKindOf(date, values.saturday, TatilGunIsaretle(DayCaption(date))),
                codes);
            // An edit is opened just for a cell that really changes, so rows without changes are
            // not posted at all.
            if (remarked == cell)
                continue;
            EnsureEdit(*QPuantaj);
            QPuantaj->setValue(dayField(k + 1), remarked);
        }
        if (QPuantaj->isEditing())
            PostChecked(*QPuantaj);
    }
}

void TfrmPuantajCetveliP01::QPuantajNewRecord(SqlDataSet &rows)
{
    if (lockedOrArchived())
        return;
    // The number is sought within this payment and item, so each sheet counts its rows by itself.
    rows.setValue(QStringLiteral("SIRA_NO"),
                  NextId(QStringLiteral("PUANTAJ_1"), QStringLiteral("SIRA_NO"),
                         QStringLiteral("HAKEDIS_ID = :h AND DOSYA_POZ_ID = :p"),
                         {{QStringLiteral(":h"), gHakedisID},
                          {QStringLiteral(":p"), state.PuantajDosyaPozId}}));
    applyNewRowDefaults(rows.value(QStringLiteral("BORDRO_KISI_ID")).toInt());
    const int name = QPuantaj->fieldIndex(QStringLiteral("AD_SOYAD"));
    // Runs once control is back in the event loop, when the insert is finished and the grid's
    // current index can be read; the cursor then goes to the name.
    QTimer::singleShot(0, this, [this, name] {
        const QModelIndex current = grid->view()->currentIndex();
        if (current.isValid())
            grid->view()->setCurrentIndex(current.sibling(current.row(), name));
    });
}

// Fills a new row with the item's values, empty dates, cleared flags and its day codes. It leaves
// the row in edit, so the caller or the user still has to post it.
void TfrmPuantajCetveliP01::applyNewRowDefaults(int bordroKisiId)
{
    SqlDataSet &rows = *QPuantaj;
    EnsureEdit(rows);
    // The defaults post with the row, not one by one.
    const bool own = ownChange_;
    ownChange_ = true;
    // Puts the earlier value back instead of false, so a caller that raised the flag itself keeps
    // it.
    const auto restore = qScopeGuard([this, own] { ownChange_ = own; });
    rows.setValue(QStringLiteral("GRUP_ID"), -1);
    rows.setValue(QStringLiteral("BIRIM"), values.PuantajBirim);
    rows.setValue(QStringLiteral("DOSYA_POZ_ID"), state.PuantajDosyaPozId);
    for (const char *date : {"GOREVBASLAMA", "GOREVBITIS", "ISE_BASLAMA_TARIHI",
                             "ISTEN_AYRILMA_TARIHI", "ISEYENIDENBASLAMA"})
        rows.setValue(QLatin1String(date), QVariant());
    for (const char *flag :
         {"ISEBASLAMABITISVAR", "CIKTI", "GERCEK_GUN_HESABI", "SABIT_GUN_HESABI"})
        rows.setValue(QLatin1String(flag), false);
    P01NewRowPlan plan;
    plan.basTarihi = state.PuantajBasTarihi;
    // An offset becomes a count: a last day 30 days after the first makes a period of 31 days.
    plan.periodDays = state.PuantajSonGunFarki + 1;
    // Hourly and official-holiday sheets start with blank days.
    plan.fillsDays = !values.hourly() && !values.resmiTatilCalisma;
    plan.saturday = values.saturday;
    plan.listed = [this](const QDate &date) { return TatilGunIsaretle(DayCaption(date)); };
    // Has to follow the loop that clears the dates. When no valid start is found, GOREVBASLAMA
    // stays null.
    const QDate taskStart = P01TaskStart(gHakedisBitTarihi.date(), bordroKisiId);
    if (taskStart.isValid())
        rows.setValue(QStringLiteral("GOREVBASLAMA"), taskStart.startOfDay());
    const P01DayCells cells = P01NewRowDays(plan, calculator_->context().codes, taskStart);
    // Writes the full 31 cells, cells[0] going to G_1. An empty cell is stored as null rather than
    // as an empty text.
    for (int day = 1; day <= DayCount; ++day) {
        const QString &cell = cells[size_t(day - 1)];
        rows.setValue(dayField(day), cell.isEmpty() ? QVariant() : QVariant(cell));
    }
}

// Lets the calculator work out the row just posted and queues one refresh. A failed calculation is
// shown, but the refresh still follows, so the screen matches what is stored.
void TfrmPuantajCetveliP01::afterPost()
{
    const int id = QPuantaj->value(QStringLiteral("ID")).toInt();
    if (calculator_ && id > 0 && !lockedOrArchived()) {
        try {
            calculator_->QPuantajAfterPost(id);
        } catch (const AppError &error) {
            ErrorBox(error.message());
        }
    }
    // The figures were written past the rows on screen: read them again
    // once the grid is done with the edit that posted.
    if (!refreshQueued_) {
        refreshQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshQueued_ = false;
            // A refresh would disturb an edit begun in the meantime, so it is left out then. The
            // worker count and the totals are brought up to date either way.
            if (QPuantaj->isActive() && !QPuantaj->isEditing())
                QPuantaj->refresh();
            testWorkerCount();
            updateDayTotals();
        });
    }
}

void TfrmPuantajCetveliP01::testWorkerCount()
{
    // A worker count of 0 means no limit. With a limit of 10, the tenth row is still quiet and the
    // eleventh brings the warning up.
    LblisciUyari->setVisible(values.iscisay > 0 && QPuantaj->isActive() &&
                             QPuantaj->recordCount() > values.iscisay);
}

// Sums the rows on screen into dayTotals, which the comparison panel shows and the transfer and
// write-back take over. It must therefore run again whenever rows are opened, posted, refreshed or
// deleted.
void TfrmPuantajCetveliP01::updateDayTotals()
{
    if (!QPuantaj->isActive())
        return;
    QList<P01TotalsRow> rows;
    auto at = [this](int row, const char *field) {
        return decimalOf(QPuantaj->valueAt(row, QPuantaj->fieldIndex(QLatin1String(field))));
    };
    for (int row = 0; row < QPuantaj->recordCount(); ++row)
        rows.append({QPuantaj->valueAt(row, QPuantaj->fieldIndex(QStringLiteral("AD_SOYAD")))
                         .toString(),
                     at(row, "EKSIK_GUN"), at(row, "YEMEK_GUN"), at(row, "YOL_GUN"),
                     at(row, "FFKESINTI_GUN")});
    dayTotals = P01DayTotalsOf(rows, gDosyaDecimalOnBas);
    PnlEksik->setSheetTotals(dayTotals);
    // Hourly sheets skip the transferred side of the comparison and the database query it takes.
    if (!values.hourly())
        PnlEksik->setTransferred(LoadP01TransferSums(gHakedisID, state.PuantajDosyaPozId));
}

void TfrmPuantajCetveliP01::readUnionLeave()
{
    // The year is that of the payment's first day, so a payment running from December into January
    // is judged by the old year.
    unionLeave_ = P01UnionLeaveExceeded(gDosyaID, gHakedisID, state.PuantajDosyaPozId,
                                        gHakedisBasTarihi.date().year());
}

// Collects what P01RowWarning judges. Fields come through the value function, so one method serves
// both the row being calculated and a row picked by its number.
P01WarningFacts TfrmPuantajCetveliP01::warningFacts(const FieldValue &value) const
{
    auto flag = [&value](const char *field) { return isOne(value(QLatin1String(field))); };
    P01WarningFacts f;
    f.asil = intOf(value(QStringLiteral("ASIL")));
    // A substitute's warning names the principal, whose row is found by its ID among the rows on
    // screen. If it is not there, the number and name stay empty.
    if (f.asil > 0) {
        const int ids = QPuantaj->fieldIndex(QStringLiteral("ID"));
        for (int r = 0; r < QPuantaj->recordCount(); ++r) {
            if (QPuantaj->valueAt(r, ids).toInt() != f.asil)
                continue;
            f.asilTc = QPuantaj->valueAt(r, QPuantaj->fieldIndex(QStringLiteral("TCKIMLIKNO")))
                           .toString();
            f.asilAdSoyad =
                QPuantaj->valueAt(r, QPuantaj->fieldIndex(QStringLiteral("AD_SOYAD"))).toString();
        }
    }
    f.unionLeaveExceeded = unionLeave_.contains(intOf(value(QStringLiteral("BORDRO_KISI_ID"))));
    f.ayniYemek = anyMark(value, QStringLiteral("AYEMEK_"));
    f.ayniYol = anyMark(value, QStringLiteral("AYOL_"));
    f.elleGiris = flag("ELLE_GIRIS_FLG");
    f.iseBaslamaBitisVar = flag("ISEBASLAMABITISVAR");
    f.gercekGunHesabi = flag("GERCEK_GUN_HESABI");
    f.sabitGunHesabi = flag("SABIT_GUN_HESABI");
    f.eksikGun = decimalOf(value(QStringLiteral("EKSIK_GUN")));
    f.eksikMaxGun = gEksikYYMaxGun;
    f.artikGunCalisma = values.PuantajArtikGunCalismaVar;
    return f;
}

// The day cell's in-kind and ruled styles; invalid where they leave the
// cell alone.
QVariant TfrmPuantajCetveliP01::dayCellStyle(int row, int day, int role) const
{
    // The day is an offset from 0; other columns come in here too and leave at this test.
    if (!calculator_ || day < 0 || day >= DayCount)
        return {};
    auto value = [this, row](const QString &field) {
        return QPuantaj->valueAt(row, QPuantaj->fieldIndex(field));
    };
    // The in-kind fields count from 1 like the day fields: offset 0 reads AYEMEK_1 and AYOL_1.
    const QString number = QString::number(day + 1);
    const GridRowStyle *style = P01DayCellStyle(
        calculator_->context().codes, value(dayField(day + 1)).toString(),
        intOf(value(QStringLiteral("AYEMEK_") + number)) == 1,
        intOf(value(QStringLiteral("AYOL_") + number)) == 1);
    // An invalid answer tells the cell style to go on with the colour of the day's code.
    return style ? style->styled(role) : QVariant();
}

P01Warning TfrmPuantajCetveliP01::warningOf(int row) const
{
    return P01RowWarning(warningFacts([this, row](const QString &field) {
        return QPuantaj->valueAt(row, QPuantaj->fieldIndex(field));
    }));
}

// A print goes quietly: a failure only ends it, and the codes met stay
// listed for the next one.
void TfrmPuantajCetveliP01::AcYazdirExecute()
{
    try {
        postPendingMonthlyRow();
    } catch (const AppError &) {
        return;
    }
    // Drops calcUyari, the first of the name fields, from the printed columns.
    QStringList fields = NameFields.mid(1);
    for (int day = 1; day <= DayCount; ++day)
        fields.append(dayField(day));
    // Figures hidden on screen stay out of the print, while the 31 day columns go in regardless.
    for (const QString &field : FigureFields)
        if (!grid->isColumnHidden(QPuantaj->fieldIndex(field)))
            fields.append(field);
    QVariantMap &left = gReportValues.LeftValues;
    // The report reads these two through the shared report values. They are taken out again after
    // the print, so the next report does not find them.
    left.insert(QStringLiteral("MesaiTurKodlari"),
                calculator_ ? calculator_->PuantajKullanilanKodlar() : QStringList());
    left.insert(QStringLiteral("PuantajDosyaPozID"), state.PuantajDosyaPozId);
    const bool printed = PrintPuantajSheet(*this, PuantajReportFields(*this, fields), false);
    left.remove(QStringLiteral("MesaiTurKodlari"));
    left.remove(QStringLiteral("PuantajDosyaPozID"));
    if (printed && calculator_)
        calculator_->clearKullanilanKodlar();
}

// "Puantaj İcmali Hesapla": a monthly sheet's row still open is posted, so
// its figures are in the stored rows the summary reads.
void TfrmPuantajCetveliP01::postPendingMonthlyRow()
{
    // On sheets with another unit an open row stays open and its typed values are not yet stored.
    if (values.PuantajBirim == QLatin1String("Ay") && QPuantaj->isEditing())
        PostChecked(*QPuantaj);
}

bool TfrmPuantajCetveliP01::eventFilter(QObject *watched, QEvent *event)
{
    // The sheet's own keys come first; the base class sees just the events that PuantajGridKey
    // does not use up.
    return PuantajGridKey(*this, watched, event) ||
           TifrmPuantajCetveli::eventFilter(watched, event);
}

void TfrmPuantajCetveliP01::showEvent(QShowEvent *event)
{
    TifrmPuantajCetveli::showEvent(event);
    if (maximised_)
        return;
    // Raised at the first show, before the timer fires, so hiding and showing the form again does
    // not maximise it a second time.
    maximised_ = true;
    QTimer::singleShot(2000, this, [this] { showMaximized(); });
}
