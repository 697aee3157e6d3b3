/*
 * Holds the database calls and the message texts for the yearly holiday table. The database
 * function behind GenerateYear() creates or refreshes a year; the code here supplies the year and
 * the mode. The text functions only build strings, so showing them and acting on the answer is
 * left to the caller.
 */
#include "HolidayCalendar.h"

#include "DbHelpers.h"

#include <QDate>

namespace HolidayCalendar {

namespace {

QString Quoted(int year)
{
    return QStringLiteral("\"") + QString::number(year) + QStringLiteral("\"");
}

} // namespace

// The null test is needed because toInt() turns a null into 0 as well, and a row without an owner
// would then pass for one of the program's.
bool IsProgramRow(const QVariant &sahibi)
{
    return !sahibi.isNull() && sahibi.toInt() == 0;
}

// MAX over an empty table yields null, and the series then starts with the current year. Otherwise
// it continues after the latest one: 2025 gives 2026.
int NextYear()
{
    const QVariant latest = QueryScalar(QStringLiteral("SELECT MAX(YIL) FROM TATIL_GUN"));
    return latest.isNull() ? QDate::currentDate().year() : latest.toInt() + 1;
}

void GenerateYear(int year, RefreshMode mode)
{
    // The mode travels as its integer value, so the numbers of RefreshMode are an agreement with
    // the database function and must not be changed on one side alone.
    ExecSql(QStringLiteral("SELECT SP_TATIL_GUN_OLUSTUR(:PrmYil, :PrmIslem)"),
            {{QStringLiteral(":PrmYil"), year}, {QStringLiteral(":PrmIslem"), int(mode)}});
}

void DeleteHoliday(int id)
{
    DeleteRecords(QStringLiteral("TATIL_GUN"), QStringLiteral("ID = :PrmID"),
                  {{QStringLiteral(":PrmID"), id}});
}

QString NewYearQuestion(int year)
{
    return Quoted(year) +
           QStringLiteral(" Yılı Tatil Günleri Oluşturuluyor. Devam Etmek İstiyor Musunuz ?");
}

QString RefreshQuestion(int year)
{
    return Quoted(year) +
           QStringLiteral(" Yılı Tatil Günleri Yenilenecek. Devam Etmek İstiyor Musunuz ?") +
           QStringLiteral("\r") + QStringLiteral("Devam Etmek İstiyor Musunuz ?");
}

// Three answers: Yes also removes the holidays added later, No keeps them, and Cancel abandons the
// refresh.
QString RefreshModeQuestion(int year)
{
    return Quoted(year) + QStringLiteral(" Yılına Sonradan Eklenen Tatil Günlerinin;") +
           QStringLiteral("\r") + QStringLiteral("Silinmesini İstiyorsanız (Evet)") +
           QStringLiteral("\r") + QStringLiteral("Silinmesini İstemiyorsanız (Hayır)") +
           QStringLiteral("\r") + QStringLiteral("Yenileme İşlemin İptali için (İptal) Seçiniz.");
}

QString RefreshCancelled(int year)
{
    return Quoted(year) + QStringLiteral(" Yılı Tatil Günleri Yenileme İşlemi İptal Edilmiştir.");
}

QString RefreshDone(int year, RefreshMode mode)
{
    // Reset reports a return to the defaults; the other wording says that rows added later were
    // left alone.
    return Quoted(year) +
           (mode == RefreshMode::Reset
                ? QStringLiteral(" Yılı Tatil Günleri Varsayılan Haline Başarıyla Getirilmiştir.")
                : QStringLiteral(" Yılı Tatil Günleri Sonradan Eklenen Kayıtlara Dokunulmadan "
                                 "Başarıyla Yenilenmiştir."));
}

} // namespace HolidayCalendar
