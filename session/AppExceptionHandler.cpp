/*
 * Turns exceptions leaving a piece of work into an error dialog, after swapping one known server
 * message for a readable one.
 */
#include "AppExceptionHandler.h"

#include "AppError.h"
#include "Dialogs.h"
#include "SilentAbort.h"

#include <exception>

namespace {

const QString kBadDate =
    QStringLiteral("Girmiş Olduğunuz Tarih Bilgisi Hatalı..!\rLütfen Düzeltin..");

} // namespace

QString ApplicationErrorText(const QString &message)
{
    if (message.contains(QLatin1String("date/time field value out of range"), Qt::CaseInsensitive))
        return kBadDate;
    return message;
}

void ShowApplicationError(const QString &message)
{
    DlgError(ApplicationErrorText(message));
}

void RunGuarded(const std::function<void()> &work)
{
    // Types not listed here pass through to the caller. Text from what() is decoded as local 8-bit
    // before it reaches the dialog.
    try {
        work();
    } catch (const SilentAbort &) {
    } catch (const AppError &e) {
        ShowApplicationError(e.message());
    } catch (const std::exception &e) {
        ShowApplicationError(QString::fromLocal8Bit(e.what()));
    }
}
