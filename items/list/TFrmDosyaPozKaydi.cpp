/*
 * Lets the user pick the kind of a new item in a modal dialog and hands the choice back through
 * reference parameters. ShowDosyaPozKaydi opens the form, load fills the combo box, and the
 * results are read after exec and before the form is freed. The combo box and kinds_ are filled in
 * the same order, so the combo index also serves as the index into kinds_. Every change of kind
 * ends in AcPuantajSecExecute, which sets the description and the picture; a click on the picture
 * opens it in a second dialog.
 */
#include "TFrmDosyaPozKaydi.h"

#include "ActionButton.h"
#include "EnterMovesFocus.h"
#include "FormHelpers.h"
#include "ItemFormState.h"
#include "Session.h"
#include "TdmStyles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the form is destroyed.
QPointer<TFrmDosyaPozKaydi> frmDosyaPozKaydi;

// Gathers the session globals into one value, so that the rules in KindChoice depend on their
// argument and not on the session.
KindChoiceFile CurrentKindChoiceFile()
{
    KindChoiceFile file;
    file.teminTuru = gTeminTuru;
    file.elektronikHaberlesme = gElektronikHaberlesme;
    file.elektrikAlim = gElektrikAlim;
    file.fiyatFarkiVar = gFiyatFarkiVar;
    file.ffMadde = gFFMadde;
    file.madde5Abc = gMadde5ABC;
    return file;
}

// The sample picture on its own, large.
class TFrmPuantajOnizleme : public TFormDxSkinModal1
{
public:
    explicit TFrmPuantajOnizleme(const QString &path)
    {
        setObjectName(QStringLiteral("FrmPuantajOnizleme"));
        setWindowTitle(QStringLiteral("Puantaj Önizleme"));
        LblCapt->setText(windowTitle());
        setWindowFlag(Qt::WindowStaysOnTopHint);
        auto *picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("ImgPuantaj"));
        // The label does not scale its contents, so the picture appears at its own pixel size;
        // cxDBImage1 in the main dialog stretches it instead.
        picture->setPixmap(QPixmap(path));
        auto *kapat = NamedAction(QStringLiteral("AcKapat"), QStringLiteral("Kapat"), this);
        kapat->setShortcut(Qt::Key_Escape);
        addAction(kapat);
        connect(kapat, &QAction::triggered, this, &QDialog::accept);
        auto *layout = new QVBoxLayout(clientArea());
        layout->addWidget(picture, 1);
        layout->addWidget(ActionButton(kapat, this), 0, Qt::AlignRight);
    }
};

} // namespace

TFrmDosyaPozKaydi::TFrmDosyaPozKaydi()
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydi"));
    setWindowTitle(QStringLiteral("Mal/Hizmet Kalem Tanımı"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 10);
    new EnterMovesFocus(this);

    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TsPuantajSecimi"));
    auto *pageTitle = new QLabel(QStringLiteral("Puantaj Cetveli Seçimi"), page);
    EDPUANTAJ_CETVEL_ID = new QComboBox(page);
    EDPUANTAJ_CETVEL_ID->setObjectName(QStringLiteral("EDPUANTAJ_CETVEL_ID"));
    EDPUANTAJ_CETVEL_ID->setMaxVisibleItems(18);
    cxDBLabel1 = new QPlainTextEdit(page);
    cxDBLabel1->setObjectName(QStringLiteral("cxDBLabel1"));
    cxDBLabel1->setReadOnly(true);
    cxDBImage1 = new QLabel(page);
    cxDBImage1->setObjectName(QStringLiteral("cxDBImage1"));
    cxDBImage1->setMinimumSize(320, 200);
    cxDBImage1->setScaledContents(true);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
    cxDBImage1->installEventFilter(this);
    EDKayitEkle = new QCheckBox(QStringLiteral("Kaydet' den sonra yeni kayıt aç"), this);
    EDKayitEkle->setObjectName(QStringLiteral("EDKayitEkle"));
    CBPozKayitEkle = new QCheckBox(QStringLiteral("Mal/Hizmet Kalem Havuzuna Kaydet"), this);
    CBPozKayitEkle->setObjectName(QStringLiteral("CBPozKayitEkle"));

    AcPozOlustur = NamedAction(QStringLiteral("AcPozOlustur"), QStringLiteral("İleri"), this);
    AcVazgec = NamedAction(QStringLiteral("AcVazgec"), QStringLiteral("&Vazgeç"), this);
    AcVazgec->setShortcut(Qt::Key_Escape);
    AcPuantajGeri = NamedAction(QStringLiteral("AcPuantajGeri"), QStringLiteral("<"), this);
    AcPuantajIleri = NamedAction(QStringLiteral("AcPuantajIleri"), QStringLiteral(">"), this);
    addActions({AcPozOlustur, AcVazgec, AcPuantajGeri, AcPuantajIleri});
    // accepted_ is what chosenKind looks at. Any way of closing that skips this action leaves it
    // false, and the kind comes out as 0.
    connect(AcPozOlustur, &QAction::triggered, this, [this] {
        accepted_ = true;
        accept();
    });
    // Unticking the box makes ShowDosyaPozKaydi return NewAfterSave as false, which ends the
    // caller's loop of new items.
    connect(AcVazgec, &QAction::triggered, this, [this] {
        EDKayitEkle->setChecked(false);
        reject();
    });
    connect(AcPuantajGeri, &QAction::triggered, this, [this] { step(-1); });
    connect(AcPuantajIleri, &QAction::triggered, this, [this] { step(1); });
    connect(EDPUANTAJ_CETVEL_ID, &QComboBox::currentIndexChanged, this,
            &TFrmDosyaPozKaydi::AcPuantajSecExecute);

    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(ActionButton(AcPuantajGeri, page));
    kindRow->addWidget(EDPUANTAJ_CETVEL_ID, 1);
    kindRow->addWidget(ActionButton(AcPuantajIleri, page));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Puantaj Cetveli"), kindRow);
    fields->addRow(QStringLiteral("Puantaj Açıklaması :"), cxDBLabel1);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(pageTitle);
    pageLayout->addLayout(fields);
    pageLayout->addWidget(cxDBImage1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(EDKayitEkle);
    buttons->addWidget(CBPozKayitEkle);
    buttons->addStretch();
    buttons->addWidget(ActionButton(AcVazgec, this));
    buttons->addWidget(ActionButton(AcPozOlustur, this));
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(page, 1);
    layout->addLayout(buttons);
    resize(620, 520);
}

void TFrmDosyaPozKaydi::load(const KindChoiceFile &file, bool newAfterSave)
{
    const bool stepping = KindSteppingAllowed(file);
    AcPuantajGeri->setEnabled(stepping);
    AcPuantajIleri->setEnabled(stepping);
    EDKayitEkle->setChecked(newAfterSave);
    kinds_ = OfferedKinds(file);
    // clear and addItem move the current index, and each move would run AcPuantajSecExecute on a
    // half-filled list. With the signals blocked, the explicit call at the end does the refresh
    // once.
    const QSignalBlocker quiet(EDPUANTAJ_CETVEL_ID);
    EDPUANTAJ_CETVEL_ID->clear();
    for (const KindEntry &kind : kinds_)
        EDPUANTAJ_CETVEL_ID->addItem(kind.kod, kind.id);
    // PreselectedKind returns 0 for an empty list too, so that case is caught here and leaves
    // nothing selected.
    EDPUANTAJ_CETVEL_ID->setCurrentIndex(kinds_.isEmpty() ? -1 : PreselectedKind(kinds_, file));
    AcPuantajSecExecute();
}

// Without a valid selection the result is a default KindEntry with id 0 and empty texts, which
// chosenKind passes on as "no kind".
KindEntry TFrmDosyaPozKaydi::currentKind() const
{
    const int index = EDPUANTAJ_CETVEL_ID->currentIndex();
    return index >= 0 && index < kinds_.size() ? kinds_.at(index) : KindEntry();
}

void TFrmDosyaPozKaydi::AcPuantajSecExecute()
{
    const KindEntry kind = currentKind();
    cxDBLabel1->setPlainText(kind.aciklama);
    picture_ = FindPuantajOrnekResmi(kind.tablo);
    // For PUANTAJ_1/1 the label disappears altogether. Other kinds without a picture file keep it,
    // but blank.
    cxDBImage1->setVisible(kind.tablo.trimmed() != QLatin1String("PUANTAJ_1/1"));
    cxDBImage1->setPixmap(picture_.isEmpty() ? QPixmap() : QPixmap(picture_));
}

// Stops at both ends: with five kinds, a step of 1 from index 4 stays at 4. The inner max keeps
// the upper bound from falling to -1 on an empty list, since std::clamp needs its lower bound not
// to exceed the upper one.
void TFrmDosyaPozKaydi::step(int by)
{
    const int last = EDPUANTAJ_CETVEL_ID->count() - 1;
    EDPUANTAJ_CETVEL_ID->setCurrentIndex(std::clamp(EDPUANTAJ_CETVEL_ID->currentIndex() + by, 0, std::max(last, 0)));
    AcPuantajSecExecute();
}

bool TFrmDosyaPozKaydi::eventFilter(QObject *watched, QEvent *event)
{
    // The click counts only while a picture is shown. The event still goes on to the base class,
    // so the label handles it as usual.
    if (watched == cxDBImage1 && event->type() == QEvent::MouseButtonRelease && !picture_.isEmpty())
        ShowPuantajOnizleme(currentKind().tablo);
    return TFormDxSkinModal1::eventFilter(watched, event);
}

void ShowDosyaPozKaydi(int &Kind, bool &NewAfterSave)
{
    // Set before anything can throw, so a failure leaves the caller with "no kind" and not with an
    // old value.
    Kind = 0;
    TFrmDosyaPozKaydi *form = OpenFormOnce(frmDosyaPozKaydi);
    try {
        form->load(CurrentKindChoiceFile(), NewAfterSave);
        form->CBPozKayitEkle->setChecked(gKalemFormu.havuzaKaydet);
        form->exec();
    } catch (...) {
        FreeFormVar(frmDosyaPozKaydi);
        throw;
    }
    // The three results live in the form and its widgets, so they are read before FreeFormVar.
    Kind = form->chosenKind();
    NewAfterSave = form->EDKayitEkle->isChecked();
    gKalemFormu.havuzaKaydet = form->CBPozKayitEkle->isChecked();
    FreeFormVar(frmDosyaPozKaydi);
}

void ShowPuantajOnizleme(const QString &tablo)
{
    // Uses the lookup that does not leave out PUANTAJ_1/1; that exclusion is made when picture_ is
    // set, and eventFilter comes here only if picture_ is not empty.
    const QString path = FindPuantajOnizlemeResmi(tablo);
    if (path.isEmpty())
        return;
    TFrmPuantajOnizleme form(path);
    form.exec();
}
