/*
 * Keeps a tool bar or menu action in step with its dataset and carries out one operation on it
 * when triggered. Signals of the dataset lead to updateTarget, which compares the conditions found
 * by currentReasons with the mask in reasons_ and enables the action only when they share no bit.
 * A trigger passes through onTriggered and doAction to perform, and the before and after handlers
 * can replace the operation or swallow its failure.
 */
#include "TacDsCustom.h"

#include "AppError.h"
#include "Dialogs.h"
#include "SilentAbort.h"
#include "SqlDataSet.h"

// The type goes first so that reasons_ is filled when setDataSet makes the final enabled check.
TacDsCustom::TacDsCustom(SqlDataSet *dataSet, TDBButtonType type, QObject *parent) : QAction(parent)
{
    setDBButtonType(type);
    setDataSet(dataSet);
    connect(this, &QAction::triggered, this, &TacDsCustom::onTriggered);
}

QString TacDsCustom::standardCaption(TDBButtonType type)
{
    switch (type) {
    case nbCustom:
        return {};
    case nbFirst:
        return QStringLiteral("İ&lk Kayıt");
    case nbPrior:
        return QStringLiteral("Ön&ceki");
    case nbNext:
        return QStringLiteral("Son&raki");
    case nbLast:
        return QStringLiteral("S&on Kayıt");
    case nbInsert:
    case nbAppend:
        return QStringLiteral("&Yeni");
    case nbDelete:
        return QStringLiteral("&Sil");
    case nbEdit:
        return QStringLiteral("&Düzelt");
    case nbPost:
        return QStringLiteral("&Kaydet");
    case nbCancel:
        return QStringLiteral("&Vazgeç");
    case nbRefresh:
        return QStringLiteral("Refresh");
    }
    return {};
}

TacDsCustom::TDBBDisableReasons TacDsCustom::standardReasons(TDBButtonType type)
{
    switch (type) {
    case nbCustom:
        return {};
    case nbFirst:
    case nbPrior:
        return drBOF | drEditing | drEmpty;
    case nbNext:
    case nbLast:
        return drEOF | drEditing | drEmpty;
    case nbInsert:
    case nbAppend:
        return drReadonly | drEditing;
    case nbDelete:
    case nbEdit:
        return drReadonly | drEditing | drEmpty;
    case nbPost:
    case nbCancel:
        return drNotEditing;
    case nbRefresh:
        return drEditing;
    }
    return {};
}

// The old dataset's signals are cut first, or it would go on refreshing an action that has left
// it. Null is accepted and then counts as a closed dataset.
void TacDsCustom::setDataSet(SqlDataSet *dataSet)
{
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    if (dataSet) {
        connect(dataSet, &SqlDataSet::stateChanged, this, &TacDsCustom::updateTarget);
        connect(dataSet, &SqlDataSet::currentChanged, this, &TacDsCustom::updateTarget);
        connect(dataSet, &SqlDataSet::reset, this, &TacDsCustom::updateTarget);
        connect(dataSet, &SqlDataSet::rowInserted, this, &TacDsCustom::updateTarget);
        connect(dataSet, &SqlDataSet::rowRemoved, this, &TacDsCustom::updateTarget);
    }
    updateTarget();
}

// The caption is replaced only when it is empty or equals one of the standard ones: "&Sil" turns
// into "&Kaydet" for nbPost, while a text of the screen's own stays. The mask is overwritten too,
// so setDisableReasons has to be called after this. nbCustom leaves both alone.
void TacDsCustom::setDBButtonType(TDBButtonType type)
{
    if (type != nbCustom) {
        reasons_ = standardReasons(type);
        bool standard = text().isEmpty();
        for (int t = nbFirst; t <= nbRefresh && !standard; ++t)
            standard = text() == standardCaption(TDBButtonType(t));
        if (standard)
            setText(standardCaption(type));
    }
    type_ = type;
    updateTarget();
}

void TacDsCustom::setDisableReasons(TDBBDisableReasons reasons)
{
    reasons_ = reasons;
    updateTarget();
}

void TacDsCustom::setManuelEnabled(bool enabled)
{
    manuelEnabled_ = enabled;
    updateTarget();
}

TacDsCustom::TDBBDisableReasons TacDsCustom::currentReasons() const
{
    // A closed dataset stands at both ends, empty and unmodifiable.
    if (!dataSet_ || !dataSet_->isActive())
        return drClosed | drBOF | drEOF | drEmpty | drReadonly | drNotEditing;
    TDBBDisableReasons reasons;
    if (dataSet_->bof())
        reasons |= drBOF;
    if (dataSet_->eof())
        reasons |= drEOF;
    if (!dataSet_->canModify())
        reasons |= drReadonly;
    if (dataSet_->isEmpty())
        reasons |= drEmpty;
    // An open dataset gives exactly one of these two bits, and drClosed never appears with it.
    reasons |= dataSet_->isEditing() ? drEditing : drNotEditing;
    return reasons;
}

void TacDsCustom::updateTarget()
{
    // For nbPrior the mask is 0x01 | 0x10 | 0x20 = 0x31; a browsing dataset at its beginning gives
    // at least 0x01 | 0x08, the shared 0x01 disables the action.
    setEnabled(manuelEnabled_ && !(currentReasons() & reasons_));
}

// Dereferences dataSet_ without a check, so doAction tests it first.
void TacDsCustom::perform()
{
    SqlDataSet &ds = *dataSet_;
    switch (type_) {
    case nbCustom:
        break;
    case nbFirst:
        ds.first();
        break;
    case nbPrior:
        ds.prior();
        break;
    case nbNext:
        ds.next();
        break;
    case nbLast:
        ds.last();
        break;
    case nbInsert:
        ds.insert();
        break;
    case nbAppend:
        ds.append();
        break;
    case nbDelete:
        ds.remove();
        break;
    case nbEdit:
        ds.edit();
        break;
    case nbPost:
        ds.post();
        break;
    case nbCancel:
        ds.cancel();
        break;
    case nbRefresh:
        ds.refresh();
        break;
    }
}

void TacDsCustom::doAction()
{
    // A custom action counts as done from the start: perform is skipped, and OnAfterAction stays
    // silent on success unless OnBeforeAction clears the flag.
    bool done = type_ == nbCustom;
    try {
        if (OnBeforeAction)
            OnBeforeAction(*this, done);
        // Tested after the handler has run, because the handler may close or destroy the dataset;
        // the QPointer is null in the latter case.
        if (!done && dataSet_ && dataSet_->isActive())
            perform();
    } catch (const AppError &) {
        bool error = true;
        if (OnAfterAction)
            OnAfterAction(*this, error);
        // A handler that clears the flag has dealt with the failure, and doAction then returns
        // normally.
        if (error)
            throw;
        return;
    }
    // Outside the try block, so an error thrown by this handler does not call it a second time.
    if (!done && OnAfterAction) {
        bool error = false;
        OnAfterAction(*this, error);
    }
}

// Errors end here: nothing may leave a slot into Qt's event loop.
void TacDsCustom::onTriggered()
{
    try {
        doAction();
    } catch (const AppError &error) {
        DlgError(error.message());
    } catch (const SilentAbort &) {
    }
}
