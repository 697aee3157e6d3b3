/*
 * Edits the four papers of one payment on sub-tabs whose index is also the paper's place in
 * papers_. The constructor makes the queries and the bound editors; open() then sets the payment's
 * keys and reads the papers, and enter() puts the shown one into editing, appending a row when
 * none is stored. Save, cancel and delete run through finish(), which reads the paper again and
 * re-enters it. User changes leave as edited(), while a change of sub-tab emits leavingPaper() and
 * paperShown() around the switch. open() has to come first, because new papers are filled from
 * file_ and hakedisId_.
 */
#include "AcceptancePapersTab.h"

#include "AppExceptionHandler.h"
#include "DateEdit.h"
#include "DbHelpers.h"
#include "DmDosyaQuery.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "NumberDisplay.h"
#include "OfficialLookup.h"
#include "SqlDataSet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The number is both the button's id and the value stored in the column.
const QList<std::pair<QString, int>> kYesNo{{QStringLiteral("Evet"), 1},
                                            {QStringLiteral("Hayır"), 0}};

// A grid whose editors keep their own widths: the spare room goes to an
// empty last column and row.
QGridLayout *fieldGrid(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    // The callers' captions, editors and titles take columns 0 to 2, which leaves 3 as the first
    // one free to stretch.
    grid->setColumnStretch(3, 1);
    return grid;
}

void closeGrid(QGridLayout *grid)
{
    // rowCount() is read at the time of the call, so the builders call this after their last row.
    // With rows 0 to 4 filled it is 5, and the empty row 5 takes the spare height.
    grid->setRowStretch(grid->rowCount(), 1);
}

// A paper wider or taller than the screen scrolls instead of widening every
// page of the screen.
QWidget *scrolled(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow with the viewport; the scroll bars appear once the viewport is smaller
    // than the content's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which turns the content's background filling on.
    content->setAutoFillBackground(false);
    return scroll;
}

QLabel *columnTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Room above the capitals' accents.
    label->setMinimumHeight(label->sizeHint().height() + 4);
    return label;
}

} // namespace

// One binding carries the value both ways: its lambda checks the button of the value coming from
// the record, and a click writes the button's id back. The choices' values serve as button ids, so
// they must differ and must not be -1, which QButtonGroup takes as a request to number the button
// itself.
ChoiceButtons::ChoiceButtons(SqlDataSet *record, const QString &field,
                             const QList<std::pair<QString, int>> &choices, QWidget *parent)
    : QWidget(parent), group_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("rg") + field);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto &[text, value] : choices) {
        auto *button = new QRadioButton(text, this);
        group_->addButton(button, value);
        layout->addWidget(button);
    }
    layout->addStretch();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *binding = new FieldBinding(this, record, field, [this](const QVariant &v) {
        // Null becomes -1, which fits no button, so an unset column shows no choice. A stored
        // value without a button looks the same, but shown() still reports that value.
        const int value = v.isNull() ? -1 : fieldToInt(v);
        QAbstractButton *chosen = group_->button(value);
        // An exclusive group refuses to uncheck its checked button. It is therefore made
        // non-exclusive while nothing is to be chosen; otherwise going from a stored value to null
        // would leave the old button checked.
        group_->setExclusive(chosen != nullptr);
        for (QAbstractButton *button : group_->buttons())
            button->setChecked(button == chosen);
        group_->setExclusive(true);
        emit shown(value);
    });
    // idClicked comes from the user's clicks and not from setChecked(), so showing a record never
    // writes it back. The write comes before both signals, so their listeners run after the choice
    // has gone to the record.
    connect(group_, &QButtonGroup::idClicked, this, [this, binding](int value) {
        binding->write(value);
        // The binding shows nothing of its own write.
        emit shown(value);
        emit clicked();
    });
}

QRadioButton *ChoiceButtons::button(int value) const
{
    // Null for a value that none of the choices has.
    return qobject_cast<QRadioButton *>(group_->button(value));
}

AcceptancePapersTab::AcceptancePapersTab(QObject *queryParent, SqlDataSet *officials,
                                         SqlDataSet *stamps, QWidget *parent)
    : QWidget(parent), officials_(officials), stamps_(stamps)
{
    // The order must follow AcceptancePaper, since the loop turns the index into the paper whose
    // SQL and table the query gets.
    const char *names[] = {"qKabulTalep", "qKomKurulmasi", "qKabulTeklifi", "qKabulTutanagi"};
    for (int i = 0; i < AcceptancePaperCount; ++i) {
        const auto which = AcceptancePaper(i);
        SqlDataSet *q = MakeDmQuery(queryParent, names[i], AcceptancePaperSql(which));
        q->setUpdateTable(AcceptancePaperTable(which), QStringLiteral("ID"));
        // Runs when a row is appended, not here: file_ and hakedisId_ are read at that moment, so
        // a new paper gets the keys that open() set last.
        q->on.newRecord = [this, which](SqlDataSet &paper) {
            const QVariantMap values = NewAcceptancePaper(which, file_, hakedisId_);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                paper.setValue(it.key(), it.value());
        };
        papers_[i] = q;
    }
    // Second names for the same four objects. They are set before the pages are made because the
    // build functions bind their editors to them.
    qKabulTalep = papers_[0];
    qKomKurulmasi = papers_[1];
    qKabulTeklifi = papers_[2];
    qKabulTutanagi = papers_[3];

    pcMuayeneVeKabulIslemleri = new QTabWidget(this);
    pcMuayeneVeKabulIslemleri->setObjectName(QStringLiteral("pcMuayeneVeKabulIslemleri"));
    // The tabs must be added in the order of AcceptancePaper, as currentPaper() uses the tab index
    // as an index into papers_.
    tsKabulTalebi = page("tsKabulTalebi", QStringLiteral("Kabul Talebi"), qKabulTalep);
    tsKomisyonKurulmasi =
        page("tsKomisyonKurulmasi", QStringLiteral("Komisyon Kurulması"), qKomKurulmasi);
    tsKabulTeklifi = page("tsKabulTeklifi", QStringLiteral("Kabul Teklifi"), qKabulTeklifi);
    tsKabulTutanagi = page("tsKabulTutanagi", QStringLiteral("Kabul Tutanağı"), qKabulTutanagi);
    (new QVBoxLayout(tsKabulTalebi))->addWidget(scrolled(buildRequest()));
    (new QVBoxLayout(tsKomisyonKurulmasi))->addWidget(scrolled(buildCommission()));
    (new QVBoxLayout(tsKabulTeklifi))->addWidget(scrolled(buildOffer()));
    (new QVBoxLayout(tsKabulTutanagi))->addWidget(scrolled(buildReport()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcMuayeneVeKabulIslemleri);
    // Connected after the tabs are in: adding the first one makes it current and emits
    // currentChanged, which would run subPageChanged() in a half-built tab. shownPage_ starts at
    // 0, the page that is current by then.
    connect(pcMuayeneVeKabulIslemleri, &QTabWidget::currentChanged, this,
            [this](int index) { RunGuarded([this, index] { subPageChanged(index); }); });
}

QWidget *AcceptancePapersTab::page(const char *name, const QString &caption, SqlDataSet *paper)
{
    auto *page = new QWidget(pcMuayeneVeKabulIslemleri);
    page->setObjectName(QString::fromLatin1(name));
    page->setProperty("Hint", paper->objectName());
    pcMuayeneVeKabulIslemleri->addTab(page, caption);
    return page;
}

QLineEdit *AcceptancePapersTab::line(QWidget *parent, SqlDataSet *record, const QString &field,
                                     int characters)
{
    auto *edit = new QLineEdit(parent);
    // The column names the editor. Where two papers have a column of the same name, the builders
    // set another name afterwards.
    edit->setObjectName(QStringLiteral("ED") + field);
    bindField(edit, record, field);
    if (characters > 0)
        MakeShortEditor(edit, characters);
    // textEdited stays silent when the text is set by code, so loading a record does not count as
    // a change by the user.
    connect(edit, &QLineEdit::textEdited, this, &AcceptancePapersTab::edited);
    return edit;
}

DateEdit *AcceptancePapersTab::date(QWidget *parent, SqlDataSet *record, const QString &field,
                                    const char *name)
{
    auto *edit = new DateEdit(parent);
    // The name is passed in because the column would not be unique: TARIH is on three of the
    // papers and ISIN_BITIRILDIGI_TARIH on two.
    edit->setObjectName(QString::fromLatin1(name));
    bindField(edit, record, field);
    MakeShortEditor(edit);
    connect(edit, &DateEdit::dateEdited, this, &AcceptancePapersTab::edited);
    return edit;
}

QPlainTextEdit *AcceptancePapersTab::memo(QWidget *parent, SqlDataSet *record, const QString &field)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("ED") + field);
    bindField(memo, record, field);
    SetMemoLines(memo, 4);
    MakeShortEditor(memo, 90);
    // QPlainTextEdit has no signal for typing alone, and textChanged also fires when the binding
    // loads a record. The focus is taken as the sign that the user made the change.
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] {
        if (memo->hasFocus())
            emit edited();
    });
    return memo;
}

void AcceptancePapersTab::watch(OfficialLookup *lookup)
{
    // Wide enough for a full name, no wider.
    lookup->combo()->setMinimumContentsLength(20);
    // With this policy the width follows the 20 characters set above and not the longest name in
    // the list; the fixed size policy below then keeps the layout from stretching it.
    lookup->combo()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lookup->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(lookup, &OfficialLookup::changed, this, &AcceptancePapersTab::edited);
}

QWidget *AcceptancePapersTab::buildRequest()
{
    auto *box = new QWidget(this);
    auto *grid = fieldGrid(box);
    EDILGILI_MAKAM = line(box, qKabulTalep, QStringLiteral("ILGILI_MAKAM"), 60);
    EDTalepTARIH = date(box, qKabulTalep, QStringLiteral("TARIH"), "EDTalepTARIH");
    EDOTOMATIK_METIN = memo(box, qKabulTalep, QStringLiteral("OTOMATIK_METIN"));
    AddFormRow(grid, 0, QStringLiteral("İlgili Makam:"), EDILGILI_MAKAM, 2);
    AddFormRow(grid, 1, QStringLiteral("Kabul Talep Tarihi:"), EDTalepTARIH, 2);
    AddFormRow(grid, 2, QStringLiteral("Talep Metni:"), EDOTOMATIK_METIN, 2);
    closeGrid(grid);
    return box;
}

QWidget *AcceptancePapersTab::buildCommission()
{
    auto *box = new QWidget(this);
    auto *grid = fieldGrid(box);
    EDKomONAY_MAKAMI = line(box, qKomKurulmasi, QStringLiteral("ONAY_MAKAMI"), 60);
    // line() has named it after its column, and the report has an ONAY_MAKAMI too, so both editors
    // are renamed to be told apart by object name.
    EDKomONAY_MAKAMI->setObjectName(QStringLiteral("EDKomONAY_MAKAMI"));
    EDKomTARIH = date(box, qKomKurulmasi, QStringLiteral("TARIH"), "EDKomTARIH");
    EDSAYISI = line(box, qKomKurulmasi, QStringLiteral("SAYISI"), 30);
    // The column holds the button's id, not the number of members: 0 for three, 1 for five. The
    // listener further down therefore tests for 1.
    rgUYE_SAYISI = new ChoiceButtons(qKomKurulmasi, QStringLiteral("UYE_SAYISI"),
                                     {{QStringLiteral("3"), 0}, {QStringLiteral("5"), 1}}, box);
    connect(rgUYE_SAYISI, &ChoiceButtons::clicked, this, &AcceptancePapersTab::edited);
    AddFormRow(grid, 0, QStringLiteral("Onay Makamı:"), EDKomONAY_MAKAMI, 2);
    AddFormRow(grid, 1, QStringLiteral("Onay Tarihi:"), EDKomTARIH, 2);
    AddFormRow(grid, 2, QStringLiteral("Onay Sayısı:"), EDSAYISI, 2);
    AddFormRow(grid, 3, QStringLiteral("Üye Sayısı:"), rgUYE_SAYISI, 2);

    // Each member's pick with the title it is printed with; a substitute's
    // box prints him in the principal's place.
    const QStringList captions{QStringLiteral("Asil Başkan"),  QStringLiteral("1. Asil Üye"),
                               QStringLiteral("2. Asil Üye"),  QStringLiteral("3. Asil Üye"),
                               QStringLiteral("4. Asil Üye"),  QStringLiteral("Yedek Başkan"),
                               QStringLiteral("1. Yedek Üye"), QStringLiteral("2. Yedek Üye"),
                               QStringLiteral("3. Yedek Üye"), QStringLiteral("4. Yedek Üye"),
                               QStringLiteral("Onaya Sunan"),  QStringLiteral("Onaylayan")};
    // The index i ties a caption, a column pair, a lookup and a title editor together, so captions
    // and columns must both have twelve entries in the same order.
    const QList<std::pair<QString, QString>> columns = CommissionOfficialColumns();

    auto *members = new QGridLayout;
    members->addWidget(columnTitle(QStringLiteral("Adı Soyadı"), box), 0, 1);
    members->addWidget(columnTitle(QStringLiteral("Ünvanı"), box), 0, 2);
    QList<OfficialLookup *> group;
    for (int i = 0; i < 12; ++i) {
        const auto &[name, title] = columns[i];
        LC[i] = new OfficialLookup(officials_, qKomKurulmasi, name, title, box);
        LC[i]->setObjectName(QStringLiteral("LC%1").arg(i));
        watch(LC[i]);
        // The title column is given to the lookup and bound to this editor as well, so a title can
        // be typed over in the commission's own row.
        EDUnvan[i] = line(box, qKomKurulmasi, title, 18);
        group << LC[i];
        auto *caption = new QLabel(captions[i], box);
        caption->setBuddy(LC[i]->combo());
        members->addWidget(caption, 1 + i, 0);
        members->addWidget(LC[i], 1 + i, 1);
        members->addWidget(EDUnvan[i], 1 + i, 2);
    }
    // A second loop, because the list must be complete first: set inside the loop above, the first
    // lookup would get a group of one.
    for (OfficialLookup *lookup : group)
        lookup->setGroup(group);
    for (int i = 0; i < 5; ++i) {
        cbGRV[i] = new QCheckBox(QStringLiteral("Yedek Basılsın"), box);
        const QString field =
            i == 0 ? QStringLiteral("BASKAN_GRV") : QStringLiteral("GRV%1").arg(i);
        cbGRV[i]->setObjectName(QStringLiteral("cb") + field);
        bindField(cbGRV[i], qKomKurulmasi, field);
        connect(cbGRV[i], &QCheckBox::clicked, this, &AcceptancePapersTab::edited);
        // Row 6 + i is the row of the substitute LC[5 + i]. The chairman's box (i = 0) stands
        // beside "Yedek Başkan" in row 6, and GRV1 beside "1. Yedek Üye" in row 7.
        members->addWidget(cbGRV[i], 6 + i, 3);
    }
    members->setColumnStretch(4, 1);
    // With three members the third and fourth stay stored, out of sight.
    connect(rgUYE_SAYISI, &ChoiceButtons::shown, this, [this, members](int count) {
        // Official i sits in row 1 + i, so rows 4 and 5 are the third and fourth members, and rows
        // 9 and 10 their substitutes with the check boxes. An unset column arrives as -1 and hides
        // them just as 0 does. Some cells are empty, such as column 3 of rows 4 and 5, hence the
        // test of the item.
        for (int row : {4, 5, 9, 10})
            for (int column = 0; column < members->columnCount(); ++column)
                if (QLayoutItem *item = members->itemAtPosition(row, column))
                    if (item->widget())
                        item->widget()->setVisible(count == 1);
    });
    grid->addLayout(members, 4, 0, 1, 4);
    closeGrid(grid);
    return box;
}

QWidget *AcceptancePapersTab::buildOffer()
{
    auto *box = new QWidget(this);
    auto *grid = fieldGrid(box);
    EDTeklifTARIH = date(box, qKabulTeklifi, QStringLiteral("TARIH"), "EDTeklifTARIH");
    EDTALIMAT_VEREN = line(box, qKabulTeklifi, QStringLiteral("TALIMAT_VEREN"), 40);
    rgSOZLESMEYE_UYGUN =
        new ChoiceButtons(qKabulTeklifi, QStringLiteral("SOZLESMEYE_UYGUN"), kYesNo, box);
    rgKABULE_HAZIR = new ChoiceButtons(qKabulTeklifi, QStringLiteral("KABULE_HAZIR"), kYesNo, box);
    EDEKSIK_KUSUR = memo(box, qKabulTeklifi, QStringLiteral("EKSIK_KUSUR"));
    EDTeklifISIN_BITIRILDIGI_TARIH =
        date(box, qKabulTeklifi, QStringLiteral("ISIN_BITIRILDIGI_TARIH"),
             "EDTeklifISIN_BITIRILDIGI_TARIH");
    // Unlike UYE_SAYISI, this column stores the number itself, 3 or 5, and the listener at the end
    // compares with 5.
    rgKONTROLTESKILATI =
        new ChoiceButtons(qKabulTeklifi, QStringLiteral("KONTROLTESKILATI"),
                          {{QStringLiteral("3"), 3}, {QStringLiteral("5"), 5}}, box);
    for (ChoiceButtons *choice : {rgSOZLESMEYE_UYGUN, rgKABULE_HAZIR, rgKONTROLTESKILATI})
        connect(choice, &ChoiceButtons::clicked, this, &AcceptancePapersTab::edited);
    AddFormRow(grid, 0, QStringLiteral("Ön İncelemeTarihi"), EDTeklifTARIH, 2);
    AddFormRow(grid, 1, QStringLiteral("İşin Bitirildiği Tarih"), EDTeklifISIN_BITIRILDIGI_TARIH,
               2);
    AddFormRow(grid, 2, QStringLiteral("Talimat Veren"), EDTALIMAT_VEREN, 2);
    AddFormRow(grid, 3, QStringLiteral("Sözleşmeye Uygun Tamamlandı"), rgSOZLESMEYE_UYGUN, 2);
    AddFormRow(grid, 4, QStringLiteral("Kabule Hazır"), rgKABULE_HAZIR, 2);
    AddFormRow(grid, 5, QStringLiteral("Eksik veya Kusurlu İş Kısımları"), EDEKSIK_KUSUR, 2);
    AddFormRow(grid, 6, QStringLiteral("Kontrol Teşkilatı"), rgKONTROLTESKILATI);
    // Shares row 6 with the radio buttons, as the heading of the title editors that follow in
    // column 2.
    grid->addWidget(columnTitle(QStringLiteral("Ünvanı"), box), 6, 2);

    QList<OfficialLookup *> group;
    for (int i = 0; i < 5; ++i) {
        // Columns and object names count the staff from 1 and the arrays from 0: lcKabulPers[0]
        // belongs to KURUM_PERS1 and PERS1_UNVAN.
        lcKabulPers[i] =
            new OfficialLookup(stamps_, qKabulTeklifi, QStringLiteral("KURUM_PERS%1").arg(i + 1),
                               QStringLiteral("PERS%1_UNVAN").arg(i + 1), box);
        lcKabulPers[i]->setObjectName(QStringLiteral("lcKabulPers%1").arg(i + 1));
        // The flag makes no difference: the stamps page opens either way, and stamps_ is read
        // again afterwards so that staff entered there can be picked. With no openStamps set, the
        // list is just read again.
        lcKabulPers[i]->setEditAction([this](bool) {
            if (openStamps)
                openStamps();
            ReopenDataSet(*stamps_);
        });
        watch(lcKabulPers[i]);
        EDPersUnvan[i] = line(box, qKabulTeklifi, QStringLiteral("PERS%1_UNVAN").arg(i + 1), 18);
        group << lcKabulPers[i];
        AddFormRow(grid, 7 + i, QStringLiteral("%1. Kontrol Personeli").arg(i + 1), lcKabulPers[i]);
        grid->addWidget(EDPersUnvan[i], 7 + i, 2, Qt::AlignTop | Qt::AlignLeft);
    }
    for (OfficialLookup *lookup : group)
        lookup->setGroup(group);
    connect(rgKONTROLTESKILATI, &ChoiceButtons::shown, this, [this, grid](int count) {
        // Staff i is in row 7 + i, so rows 10 and 11 hold the fourth and fifth. They show for 5
        // alone; 3 or an unset value hides them without clearing their columns.
        for (int row : {10, 11})
            for (int column = 0; column < 3; ++column)
                if (QLayoutItem *item = grid->itemAtPosition(row, column))
                    item->widget()->setVisible(count == 5);
    });
    closeGrid(grid);
    return box;
}

QWidget *AcceptancePapersTab::buildReport()
{
    auto *box = new QWidget(this);
    auto *grid = fieldGrid(box);
    SqlDataSet *q = qKabulTutanagi;
    EDKURUM = line(box, q, QStringLiteral("KURUM"), 60);
    EDTutanakISIN_BITIRILDIGI_TARIH =
        date(box, q, QStringLiteral("ISIN_BITIRILDIGI_TARIH"), "EDTutanakISIN_BITIRILDIGI_TARIH");
    EDOLUR_TARIHI = date(box, q, QStringLiteral("OLUR_TARIHI"), "EDOLUR_TARIHI");
    EDINCELEME_TARIHI_BASLANGIC =
        date(box, q, QStringLiteral("INCELEME_TARIHI_BASLANGIC"), "EDINCELEME_TARIHI_BASLANGIC");
    EDINCELEME_TARIHI_BITIS =
        date(box, q, QStringLiteral("INCELEME_TARIHI_BITIS"), "EDINCELEME_TARIHI_BITIS");
    EDACIKLAMA = memo(box, q, QStringLiteral("ACIKLAMA"));
    EDBITIM_TARIHI = date(box, q, QStringLiteral("BITIM_TARIHI"), "EDBITIM_TARIHI");
    EDTutanakONAY_MAKAMI = line(box, q, QStringLiteral("ONAY_MAKAMI"), 60);
    EDTutanakONAY_MAKAMI->setObjectName(QStringLiteral("EDTutanakONAY_MAKAMI"));
    // Made here and not by line(), which binds without a number format; the connection to edited()
    // therefore has to be repeated below.
    EDNUSHA_SAYISI = new QLineEdit(box);
    EDNUSHA_SAYISI->setObjectName(QStringLiteral("EDNUSHA_SAYISI"));
    // A whole number: "9,5" is refused by the binding with a message, never
    // read as 95.
    EDNUSHA_SAYISI->setMaxLength(3);
    bindField(EDNUSHA_SAYISI, q, QStringLiteral("NUSHA_SAYISI"),
              numberTextFormat(QStringLiteral("0")));
    MakeShortEditor(EDNUSHA_SAYISI, 4);
    connect(EDNUSHA_SAYISI, &QLineEdit::textEdited, this, &AcceptancePapersTab::edited);
    EDKABUL_TARIHI = date(box, q, QStringLiteral("KABUL_TARIHI"), "EDKABUL_TARIHI");
    EDONAY_TARIHI = date(box, q, QStringLiteral("ONAY_TARIHI"), "EDONAY_TARIHI");

    AddFormRow(grid, 0, QStringLiteral("Kurum/Birim"), EDKURUM, 2);
    AddFormRow(grid, 1, QStringLiteral("İşin Bitirildiği Tarih"), EDTutanakISIN_BITIRILDIGI_TARIH,
               2);
    AddFormRow(grid, 2, QStringLiteral("Olur Tarihi"), EDOLUR_TARIHI, 2);
    // The two dates share one form row through this container. Adding them to its layout also
    // makes them its children instead of box's.
    auto *inspection = new QWidget(box);
    auto *between = new QHBoxLayout(inspection);
    between->setContentsMargins(0, 0, 0, 0);
    between->addWidget(EDINCELEME_TARIHI_BASLANGIC);
    between->addWidget(new QLabel(QStringLiteral("-"), inspection));
    between->addWidget(EDINCELEME_TARIHI_BITIS);
    MakeShortEditor(inspection);
    AddFormRow(grid, 3, QStringLiteral("İnceleme Tarihleri"), inspection, 2);
    AddFormRow(grid, 4, QStringLiteral("Açıklama"), EDACIKLAMA, 2);
    AddFormRow(grid, 5, QStringLiteral("Bitim Tarihi"), EDBITIM_TARIHI, 2);
    AddFormRow(grid, 6, QStringLiteral("Onay Makamı"), EDTutanakONAY_MAKAMI, 2);
    AddFormRow(grid, 7, QStringLiteral("Nüsha Sayısı"), EDNUSHA_SAYISI, 2);
    AddFormRow(grid, 8, QStringLiteral("Kabul Tarihi"), EDKABUL_TARIHI, 2);
    AddFormRow(grid, 9, QStringLiteral("Onay Tarihi"), EDONAY_TARIHI, 2);
    closeGrid(grid);
    return box;
}

void AcceptancePapersTab::open(const AcceptanceFile &file, int hakedisId)
{
    // Kept for the newRecord handlers, which need the keys when a row is appended later. Starting
    // to edit is left to enter().
    file_ = file;
    hakedisId_ = hakedisId;
    for (SqlDataSet *q : papers_) {
        q->setParam(QStringLiteral("PrmDosyaID"), file.dosyaId);
        q->setParam(QStringLiteral("PrmHakedisID"), hakedisId);
        ReopenDataSet(*q);
    }
}

SqlDataSet *AcceptancePapersTab::currentPaper() const
{
    // Goes by the tab on view, not by shownPage_; subPageChanged() depends on this. The clamp
    // turns the -1 of a tab widget without a current page into 0.
    return papers_[qBound(0, pcMuayeneVeKabulIslemleri->currentIndex(), AcceptancePaperCount - 1)];
}

void AcceptancePapersTab::enter()
{
    // Also the state before the first open(), when hakedisId_ is still 0.
    if (hakedisId_ < 1)
        return;
    SqlDataSet &q = *currentPaper();
    OpenChecked(q);
    // A paper already in editing is left as it is, so calling enter() again does not restart it.
    if (q.isEditing())
        return;
    if (q.isEmpty())
        q.append();
    else
        q.edit();
}

bool AcceptancePapersTab::hasStoredPaper() const
{
    const SqlDataSet &q = *currentPaper();
    // An appended row counts before it is posted. A new paper thus gives 1 > 1, which is false,
    // and a stored one being edited 1 > 0, which is true.
    return q.isActive() && q.recordCount() > (q.state() == SqlDataSet::State::Insert ? 1 : 0);
}

void AcceptancePapersTab::save()
{
    // If posting throws, finish() is left before it reads the paper again, so the requery does not
    // replace what was entered.
    finish([](SqlDataSet &q) { PostChecked(q); });
}

void AcceptancePapersTab::cancel()
{
    // For a paper that was never saved the requery finds no row, so enter() starts a new one with
    // its starting values.
    finish([](SqlDataSet &q) { CancelIfEditing(q); });
}

void AcceptancePapersTab::deleteCurrent()
{
    finish([](SqlDataSet &q) {
        // Editing has to end first: cancelling an unsaved new paper leaves no row, and the test
        // below then skips remove(). A stored paper still has its row, which is deleted.
        CancelIfEditing(q);
        if (!q.isEmpty())
            q.remove();
    });
}

void AcceptancePapersTab::finish(const std::function<void(SqlDataSet &)> &end)
{
    SqlDataSet &q = *currentPaper();
    if (!q.isActive())
        return;
    // The order matters: editing must end before the requery, and enter() needs the fresh result
    // to choose between edit() and append().
    end(q);
    RequeryDataSet(q);
    enter();
}

void AcceptancePapersTab::subPageChanged(int index)
{
    // currentChanged arrives when the new page is already up, while currentPaper() goes by the
    // page on view. So the old page is put back for leavingPaper(), and then the new one comes up
    // again. Going from 0 to 2, listeners of leavingPaper() find papers_[0] and those of
    // paperShown() find papers_[2].
    if (shownPage_ != index) {
        {
            // Keeps setCurrentIndex() from calling this slot again. The inner block ends before
            // the emit, so the tab widget's signals work while the listeners run.
            const QSignalBlocker quiet(pcMuayeneVeKabulIslemleri);
            pcMuayeneVeKabulIslemleri->setCurrentIndex(shownPage_);
        }
        emit leavingPaper();
        const QSignalBlocker quiet(pcMuayeneVeKabulIslemleri);
        pcMuayeneVeKabulIslemleri->setCurrentIndex(index);
    }
    // Changes after the listeners of leavingPaper() have returned; if one throws, it still names
    // the page that was put back.
    shownPage_ = index;
    emit paperShown();
}
