/*
 * Runs the dialog in which a payment of the active file is added or edited. The constructor copies
 * the file's data, builds the widgets, loads a draft into them and only then connects most of the
 * change signals. Saving reads the widgets into PaymentValues, has them checked and stored, then
 * calls the supplementary hooks and reopens the payment list. Three members steer this: draft_ is
 * what the save is judged against, changed_ drives the question on leaving, and savedId_ stays 0
 * until a save succeeds. ShowHakedisKaydi opens the form, returns that id and frees the form.
 */
#include "TFrmHakedisKaydi.h"

#include "ActionButton.h"
#include "AppError.h"
#include "AppExceptionHandler.h"
#include "DbHelpers.h"
#include "DateEdit.h"
#include "Dialogs.h"
#include "DmDosya.h"
#include "EnterMovesFocus.h"
#include "FormHelpers.h"
#include "RowVersion.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "TdmStyles.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPointer<TFrmHakedisKaydi> gFrmHakedisKaydi;

const QString kNone = QStringLiteral(".....");

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : kNone;
}

QDate fileDate(const SqlDataSet &q, const char *field)
{
    const QDateTime value = q.asDateTime(QString::fromLatin1(field));
    return value.isValid() ? value.date() : QDate();
}

} // namespace

// A snapshot: the dialog keeps this copy in file_ and works from it, so the globals and the
// current QDosya row must already belong to the wanted file.
PaymentFile ActivePaymentFile()
{
    const SqlDataSet &q = *TdmDosya::instance()->QDosya;
    PaymentFile file;
    file.dosyaId = gDosyaID;
    file.dosyaNo = gDosyaNo;
    file.teminTuru = gTeminTuru;
    file.iseBaslamaTarihi = fileDate(q, "ISE_BASLAMA_TARIHI");
    file.isBitisTarihi = fileDate(q, "IS_BITIS_TARIHI");
    file.fiyatFarkiVar = gFiyatFarkiVar;
    file.fiyatFarkiMadde = gFFMadde;
    file.fiyatFarkiPerSayisi = q.value(QStringLiteral("FIYAT_FARKI_PER_SAYISI"));
    return file;
}

// A mode above 0 edits the payment selected in the list, 0 adds a normal new one, and a negative
// mode adds the additional price-difference payment. file_ is filled before the body because the
// widgets and the draft depend on it.
TFrmHakedisKaydi::TFrmHakedisKaydi(int mode) : file_(ActivePaymentFile())
{
    setObjectName(QStringLiteral("FrmHakedisKaydi"));
    setWindowTitle(mode > 0 ? QStringLiteral("Düzelt") : QStringLiteral("Ekle"));
    LblCapt->setText(windowTitle());
    InitFormResources(ImgCapt, 12);

    EDHAKEDIS_NO = new QLineEdit(this);
    EDHAKEDIS_NO->setObjectName(QStringLiteral("EDHAKEDIS_NO"));
    EDHAKEDIS_NO->setMaxLength(10);
    EDBAS_TARIHI = dateEdit(QStringLiteral("EDBAS_TARIHI"));
    EDDUZENLEME_TARIHI = dateEdit(QStringLiteral("EDDUZENLEME_TARIHI"));
    EDBIT_TARIHI = dateEdit(QStringLiteral("EDBIT_TARIHI"));
    EDACIKLAMA = new QPlainTextEdit(this);
    EDACIKLAMA->setObjectName(QStringLiteral("EDACIKLAMA"));
    cbTediye = new QCheckBox(QStringLiteral("Tediye Hakedişi"), this);
    cbTediye->setObjectName(QStringLiteral("cbTediye"));
    // Even when hidden, the box carries the stored mark from loadDraft to currentValues, so an
    // edit does not lose it.
    cbTediye->setVisible(file_.isService());

    gbSureUzatimGecikme = new QGroupBox(this);
    gbSureUzatimGecikme->setObjectName(QStringLiteral("gbSureUzatimGecikme"));
    LBGecikme = new QLabel(kPaymentDelayText, gbSureUzatimGecikme);
    LBGecikme->setObjectName(QStringLiteral("LBGecikme"));
    LBGecikme->setWordWrap(true);
    rgGecikmeEvet = new QRadioButton(QStringLiteral("Evet"), gbSureUzatimGecikme);
    rgGecikmeEvet->setObjectName(QStringLiteral("rgGecikmeEvet"));
    rgGecikmeHayir = new QRadioButton(QStringLiteral("Hayır"), gbSureUzatimGecikme);
    rgGecikmeHayir->setObjectName(QStringLiteral("rgGecikmeHayir"));
    // Hidden until checkTimeExtension finds the end date too late. currentValues ignores the delay
    // answer while the group is hidden.
    gbSureUzatimGecikme->hide();

    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    LBSozlesmeTarihi = label("LBSozlesmeTarihi");
    LBHakedisNo = label("LBHakedisNo");
    LBBasTarih = label("LBBasTarih");
    LBBitTarih = label("LBBitTarih");

    AcKaydet = NamedAction(QStringLiteral("AcKaydet"), QStringLiteral("Kaydet"), this);
    AcVazgec = NamedAction(QStringLiteral("AcVazgec"), QStringLiteral("Vazgeç"), this);
    AcVazgec->setShortcut(Qt::Key_Escape);
    AcSureUzatimKontrol = NamedAction(QStringLiteral("AcSureUzatimKontrol"), QString(), this);
    connect(AcKaydet, &QAction::triggered, this, [this] {
        if (AcKaydetExecute())
            accept();
    });
    connect(AcVazgec, &QAction::triggered, this, &TFrmHakedisKaydi::reject);
    connect(AcSureUzatimKontrol, &QAction::triggered, this, &TFrmHakedisKaydi::checkTimeExtension);
    buildLayout();

    draft_ = mode > 0 ? EditPaymentDraft(file_, TdmDosya::instance()->QHakedisListesi->asInt(
                                                    QStringLiteral("HAKEDIS_ID")))
                      : NewPaymentDraft(file_, mode < 0);
    loadDraft();
    // A stored payment needs the group shown before the user does anything: with it hidden, its
    // delay mark would read as false and a save would delete its penalty rows.
    if (!draft_.isNew)
        checkTimeExtension();

    // Attached only now, so that preparing the row counts as no change. A start
    // date the user gives, typed or picked, is checked against the previous
    // payment once it is complete.
    connect(EDBAS_TARIHI, &DateEdit::dateEdited, this, &TFrmHakedisKaydi::startDateCloseUp,
            Qt::QueuedConnection);
    // Runs at once, while the queued check above waits for the event loop, so an empty end is
    // filled before that check can show its message.
    connect(EDBAS_TARIHI, &DateEdit::dateEdited, this, &TFrmHakedisKaydi::fillEmptyEnd);
    connect(EDDUZENLEME_TARIHI, &DateEdit::dateEdited, this, &TFrmHakedisKaydi::fillEmptyEnd);
    connect(EDDUZENLEME_TARIHI, &DateEdit::dateChanged, this, &TFrmHakedisKaydi::markChanged);
    connect(EDACIKLAMA, &QPlainTextEdit::textChanged, this, &TFrmHakedisKaydi::markChanged);
    // In a new payment the end date may be filled in by fillEmptyEnd, so a change of it alone does
    // not raise the question on leaving.
    connect(EDBIT_TARIHI, &DateEdit::dateChanged, this, [this] {
        if (!draft_.isNew)
            markChanged();
        AcSureUzatimKontrol->trigger();
    });
    connect(cbTediye, &QCheckBox::toggled, this, &TFrmHakedisKaydi::tediyeToggled);
    new EnterMovesFocus(this);
    EDDUZENLEME_TARIHI->setFocus();
}

DateEdit *TFrmHakedisKaydi::dateEdit(const QString &name)
{
    auto *edit = new DateEdit(this);
    edit->setObjectName(name);
    return edit;
}

void TFrmHakedisKaydi::buildLayout()
{
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Sözleşme Tarihi :"), LBSozlesmeTarihi);
    form->addRow(QStringLiteral("Hakediş No :"), EDHAKEDIS_NO);
    form->addRow(QStringLiteral("Başlama Tarihi :"), EDBAS_TARIHI);
    form->addRow(QStringLiteral("Düzenleme Tarihi :"), EDDUZENLEME_TARIHI);
    form->addRow(QStringLiteral("Bitiş Tarihi :"), EDBIT_TARIHI);
    form->addRow(QStringLiteral("Açıklama :"), EDACIKLAMA);
    form->addRow(QString(), cbTediye);

    auto *previous = new QGroupBox(QStringLiteral("Önceki Hakediş Bilgileri"), this);
    auto *previousForm = new QFormLayout(previous);
    previousForm->addRow(QStringLiteral("Hakediş No :"), LBHakedisNo);
    previousForm->addRow(QStringLiteral("Başlama Tarihi :"), LBBasTarih);
    previousForm->addRow(QStringLiteral("Bitiş Tarihi :"), LBBitTarih);

    auto *delay = new QVBoxLayout(gbSureUzatimGecikme);
    delay->addWidget(LBGecikme);
    auto *question = new QHBoxLayout;
    question->addWidget(
        new QLabel(QStringLiteral("Gecikme Cezası Uygulanacak"), gbSureUzatimGecikme));
    question->addWidget(rgGecikmeEvet);
    question->addWidget(rgGecikmeHayir);
    delay->addLayout(question);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addLayout(form);
    layout->addWidget(previous);
    layout->addWidget(gbSureUzatimGecikme);
    layout->addLayout(ActionRow({AcKaydet}, {AcVazgec}, this));
}

// The tediye text goes only into an empty or still automatic description, and
// unticking gives back what was there before: a typed description is never lost.
void TFrmHakedisKaydi::tediyeToggled(bool checked)
{
    const QString shown = EDACIKLAMA->toPlainText();
    if (checked && (shown.trimmed().isEmpty() || shown == kPaymentTediyeDescription)) {
        // The test above lets only an empty, blank or automatic text get here. An automatic text
        // counts as nothing, so unticking a bonus payment that was opened with it clears the
        // description.
        beforeTediye_ = shown == kPaymentTediyeDescription ? QString() : shown;
        EDACIKLAMA->setPlainText(kPaymentTediyeDescription);
    } else if (!checked && shown == kPaymentTediyeDescription) {
        EDACIKLAMA->setPlainText(beforeTediye_);
    }
}

// Also runs on a reload, when the signals are connected. The delay answer is therefore set last: a
// changed end date can start checkTimeExtension, which may select the "Hayır" button.
void TFrmHakedisKaydi::loadDraft()
{
    const PaymentValues &v = draft_.values;
    LBSozlesmeTarihi->setText(dateText(fileDate(*TdmDosya::instance()->QDosya, "SOZLESME_TARIHI")));
    LBHakedisNo->setText(draft_.previous.hakedisNo.isEmpty() ? QStringLiteral("Yok")
                                                             : draft_.previous.hakedisNo);
    LBBasTarih->setText(draft_.previous.exists ? dateText(draft_.previous.basTarihi) : kNone);
    LBBitTarih->setText(draft_.previous.exists ? dateText(draft_.previous.bitTarihi) : kNone);
    EDHAKEDIS_NO->setText(v.hakedisNo);
    EDBAS_TARIHI->setDate(v.basTarihi);
    EDDUZENLEME_TARIHI->setDate(v.kapakTarihi);
    EDBIT_TARIHI->setDate(v.bitTarihi);
    {
        // On a reload the toggle would otherwise run tediyeToggled, which rewrites the description
        // as if the user had clicked.
        const QSignalBlocker blocker(cbTediye);
        cbTediye->setChecked(v.tediye);
    }
    EDACIKLAMA->setPlainText(v.aciklama);
    (v.gecikmeVar ? rgGecikmeEvet : rgGecikmeHayir)->setChecked(true);
}

PaymentValues TFrmHakedisKaydi::currentValues() const
{
    // Starting from the draft keeps what the form has no field for: the id, the row version, the
    // VAT rate and the staff count.
    PaymentValues v = draft_.values;
    v.hakedisNo = EDHAKEDIS_NO->text();
    v.basTarihi = EDBAS_TARIHI->date();
    v.kapakTarihi = EDDUZENLEME_TARIHI->date();
    v.bitTarihi = EDBIT_TARIHI->date();
    v.aciklama = EDACIKLAMA->toPlainText();
    v.tediye = cbTediye->isChecked();
    // The answer counts only while the question is shown. isVisibleTo asks whether the group
    // itself is hidden, so it also works when the form is not on the screen.
    v.gecikmeVar = gbSureUzatimGecikme->isVisibleTo(this) && rgGecikmeEvet->isChecked();
    return v;
}

void TFrmHakedisKaydi::reloadStoredPayment()
{
    // Brings a fresh row version along with the stored values, so the next save is compared with
    // the row as it is now. What the user had entered is replaced.
    draft_ = EditPaymentDraft(file_, draft_.values.hakedisId);
    loadDraft();
    // Comes after loadDraft, because filling the widgets can itself call markChanged.
    changed_ = false;
}

void TFrmHakedisKaydi::startDateCloseUp()
{
    const QDate start = EDBAS_TARIHI->date();
    const QDate previousEnd = draft_.previous.exists ? draft_.previous.bitTarihi : QDate();
    if (draft_.listCount == 0 || !start.isValid() || !previousEnd.isValid())
        return;
    // With a previous end of 31.03, a start of 20.03 in a new payment is reported and becomes
    // 01.04. A stored payment's start is not corrected here.
    if (draft_.isNew && start <= previousEnd) {
        DlgInfo(kPaymentStartNotAfterPrevious);
        EDBAS_TARIHI->setDate(previousEnd.addDays(1));
        return;
    }
    // A stored payment is itself part of listCount, so it takes at least 2 for another one to
    // exist. The sequence message leaves the date alone: after 31.03, a start of 03.04 is reported
    // but stays.
    const bool sequenceMatters = draft_.isNew || draft_.listCount >= 2;
    if (file_.isService() && sequenceMatters && start != previousEnd.addDays(1))
        DlgInfo(kPaymentStartNotInSequence);
}

// Fills only a missing end, with the last day of the start's month: 10.02.2024 gives 29.02.2024.
// Unlike DefaultPaymentEnd it does not look at the work end.
void TFrmHakedisKaydi::fillEmptyEnd()
{
    const QDate start = EDBAS_TARIHI->date();
    if (start.isValid() && !EDBIT_TARIHI->date().isValid())
        EDBIT_TARIHI->setDate(QDate(start.year(), start.month(), start.daysInMonth()));
}

void TFrmHakedisKaydi::checkTimeExtension()
{
    const QDate end = EDBIT_TARIHI->date();
    if (!end.isValid())
        return;
    try {
        const bool late = PaymentEndNeedsDelayQuestion(file_, end);
        // Resets the answer, so that an earlier "Evet" does not come back when a later end date
        // shows the group again.
        if (!late)
            rgGecikmeHayir->setChecked(true);
        gbSureUzatimGecikme->setVisible(late);
    } catch (const AppError &e) {
        DlgError(e.message());
    }
}

void TFrmHakedisKaydi::focusField(PaymentField field)
{
    switch (field) {
    case PaymentField::Number:
        FocusIfCan(EDHAKEDIS_NO);
        break;
    case PaymentField::CoverDate:
        FocusIfCan(EDDUZENLEME_TARIHI);
        break;
    case PaymentField::StartDate:
        FocusIfCan(EDBAS_TARIHI);
        break;
    case PaymentField::EndDate:
        FocusIfCan(EDBIT_TARIHI);
        break;
    case PaymentField::None:
        break;
    }
}

namespace {

PaymentSupplementaryHooks &supplementaryHooks()
{
    // A static inside the function is created on first use, so hooks can be registered whatever
    // the order in which other globals are initialised.
    static PaymentSupplementaryHooks hooks;
    return hooks;
}

} // namespace

void SetPaymentSupplementaryHooks(PaymentSupplementaryHooks hooks)
{
    supplementaryHooks() = std::move(hooks);
}

// The supplementary screen reports its own failures; the payment is saved.
void TFrmHakedisKaydi::runSupplementaryAfterSave(const PaymentValues &values)
{
    const PaymentSupplementaryHooks &hooks = supplementaryHooks();
    // The same condition under which SavePayment deleted the penalty rows, so the hook clears what
    // belongs to them.
    if (!draft_.isNew && !values.gecikmeVar) {
        if (hooks.clearDelayPenalty)
            RunGuarded([&] { hooks.clearDelayPenalty(savedId_); });
    } else if (gbSureUzatimGecikme->isVisibleTo(this) && hooks.openOnPage) {
        // The page is 3 when a penalty is wanted. Page 0 is reached only by a new payment, since a
        // stored one without a penalty has taken the branch above.
        RunGuarded([&] { hooks.openOnPage(savedId_, values.gecikmeVar ? 3 : 0); });
    }
}

bool TFrmHakedisKaydi::AcKaydetExecute()
{
    // Read once, so that the check, the save and the supplementary step work with the same values.
    const PaymentValues values = currentValues();
    try {
        const PaymentCheck check = CheckPayment(file_, draft_, values);
        for (const QString &warning : check.warnings)
            DlgWarning(warning);
        if (check.refusal) {
            DlgWarning(check.refusal->message);
            if (check.refusal->clearStart)
                EDBAS_TARIHI->setDate(QDate());
            focusField(check.refusal->focus);
            return false;
        }
        savedId_ = SavePayment(file_, draft_, values, {gUserID, objectName()});
    } catch (const RowChangedError &e) {
        // Another user's save stands; the form shows it again, as the message says.
        DlgError(e.message());
        // A deleted row cannot be shown again: EditPaymentDraft would throw, and an exception from
        // inside this handler is not caught by the AppError handler below it.
        if (!e.deleted())
            reloadStoredPayment();
        return false;
    } catch (const AppError &e) {
        DlgError(QStringLiteral("Hata Oluştu..!") + QLatin1Char('\n') + e.message());
        FocusIfCan(EDHAKEDIS_NO);
        return false;
    }
    runSupplementaryAfterSave(values);
    // The list stands on the file's last payment again and makes it active.
    TdmDosya *dm = TdmDosya::instance();
    dm->QHakedisListesi->close();
    dm->QHakedisListesi->open();
    return true;
}

void TFrmHakedisKaydi::reject()
{
    // After a successful save there is nothing to ask. If the user wants to save and the save is
    // refused or fails, the form stays open with its entries; another answer closes it without
    // saving.
    if (savedId_ == 0 && changed_ &&
        DlgAsk(QStringLiteral("Çıkış İşlemi"),
               QStringLiteral(
                   "Yaptığınız değişiklikler henüz kayıt edilmemiştir.\nKayıt Edilsin Mi ?")) ==
            mrYes) {
        if (AcKaydetExecute())
            accept();
        return;
    }
    TFormDxSkinModal1::reject();
}

int ShowHakedisKaydi(int mode)
{
    int saved = 0;
    try {
        OpenFormOnce(gFrmHakedisKaydi, mode);
        gFrmHakedisKaydi->exec();
        // Read before FreeFormVar below, because the id lives in the form. It stays 0 after a
        // cancel or an error.
        saved = gFrmHakedisKaydi->savedHakedisId();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
    FreeFormVar(gFrmHakedisKaydi);
    try {
        // Runs after a cancel or an error too. Its own try block keeps a failure here from losing
        // the id of a payment already saved.
        NormaliseTediye();
    } catch (const AppError &e) {
        DlgError(e.message());
    }
    return saved;
}
