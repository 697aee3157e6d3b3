/*
 * Reads, defaults, checks and writes the main row of a contract file, and decides which form page
 * follows which. Values start from the new-file defaults or from the stored row, are edited by the
 * form, pass the check and go to the save. The save does not run the check itself, so the caller
 * has to do that first. It tidies dependent options, writes the row and its side tables in one
 * transaction and moves the session's current file id along. The row version read at loading
 * travels with the values and guards the update against a change made elsewhere.
 */
#include "ContractFileRecord.h"

#include "ContractFileLookups.h"
#include "DbHelpers.h"
#include "Permissions.h"
#include "RowVersion.h"
#include "Session.h"
#include "SessionSettings.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The first tender notice date for which FuelRowApplies answers yes.
const QDate FuelRowStart(2022, 3, 28);

// The helpers down to intValue turn form values into column values. An invalid date, an empty text
// or an unset optional becomes a null QVariant, so the column is stored as NULL instead of a
// placeholder value.
QVariant dateValue(const QDate &date) { return date.isValid() ? QVariant(date) : QVariant(); }
QVariant textValue(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }
QVariant flag(bool value) { return value ? 1 : 0; }
QVariant decimalValue(const std::optional<Decimal> &value)
{
    // Decimals are bound as text, which keeps their digits out of binary floating point.
    return value ? QVariant(value->toString()) : QVariant();
}
QVariant intValue(const std::optional<int> &value) { return value ? QVariant(*value) : QVariant(); }

QDate readDate(const QSqlRecord &row, const char *name)
{
    return row.value(QLatin1String(name)).toDate();
}
std::optional<int> readInt(const QSqlRecord &row, const char *name)
{
    // NULL stays apart from a stored 0 here. The check relies on this: an unset contract type is
    // refused, while a stored 0 counts as set.
    const QVariant value = row.value(QLatin1String(name));
    return value.isNull() ? std::nullopt : std::optional<int>(value.toInt());
}
std::optional<Decimal> readDecimal(const QSqlRecord &row, const char *name)
{
    return Decimal::fromVariant(row.value(QLatin1String(name)));
}
Decimal readCoefficient(const QSqlRecord &row, const char *name)
{
    return readDecimal(row, name).value_or(Decimal());
}

using Columns = QList<QPair<QString, QVariant>>;

// Every column the form writes, in one list for the insert and the update.
Columns columnsOf(const ContractFileValues &v)
{
    // The order is free, because names and values are taken from the same pairs. A column added
    // here also needs a line in LoadContractFile, otherwise saving an existing file overwrites the
    // stored value with the field's default.
    return Columns{
        {QStringLiteral("USER_ID"), v.userId},
        {QStringLiteral("BIRIM_ID"), v.birimId},
        {QStringLiteral("DOSYA_NO"), v.dosyaNo},
        {QStringLiteral("ISIN_ADI"), v.isinAdi},
        {QStringLiteral("DUZENLEME_TARIHI"), dateValue(v.duzenlemeTarihi)},
        {QStringLiteral("SOZLESME_TIPI"), intValue(v.sozlesmeTipi)},
        {QStringLiteral("TEMIN_TURU"), v.teminTuru},
        {QStringLiteral("ELEKTRIKALIM"), flag(v.elektrikAlim)},
        {QStringLiteral("IHALE_ILAN_TARIHI"), dateValue(v.ihaleIlanTarihi)},
        {QStringLiteral("IHALE_TARIHI"), dateValue(v.ihaleTarihi)},
        {QStringLiteral("IHALE_KARAR_TARIHI"), dateValue(v.ihaleKararTarihi)},
        {QStringLiteral("IHALE_KARAR_NO"), textValue(v.ihaleKararNo)},
        {QStringLiteral("PROJE_NO"), textValue(v.projeNo)},
        {QStringLiteral("SOZLESME_TARIHI"), dateValue(v.sozlesmeTarihi)},
        {QStringLiteral("SOZLESME_NO"), textValue(v.sozlesmeNo)},
        {QStringLiteral("SOZLESME_BEDELI"), decimalValue(v.sozlesmeBedeli)},
        {QStringLiteral("TESLIM_TARIHI"), dateValue(v.teslimTarihi)},
        {QStringLiteral("ISE_BASLAMA_TARIHI"), dateValue(v.iseBaslamaTarihi)},
        {QStringLiteral("ISIN_SURESI"), intValue(v.isinSuresi)},
        {QStringLiteral("SURE_BIRIMI"), textValue(v.sureBirimi)},
        {QStringLiteral("IS_BITIS_TARIHI"), dateValue(v.isBitisTarihi)},
        {QStringLiteral("FIRMAID"), v.firmaId > 0 ? QVariant(v.firmaId) : QVariant()},
        {QStringLiteral("YUKLENICI_UNVANI"), textValue(v.yukleniciUnvani)},
        {QStringLiteral("YUKLENICI_YETKILI"), textValue(v.yukleniciYetkili)},
        {QStringLiteral("SIGORTA_SICIL_NO"), textValue(v.sigortaSicilNo)},
        {QStringLiteral("FIYAT_FARKI_VAR"), flag(v.fiyatFarkiVar)},
        {QStringLiteral("AVANS_VAR"), flag(v.avansVar)},
        {QStringLiteral("FAZLA_MESAI_VAR"), flag(v.fazlaMesaiVar)},
        {QStringLiteral("TIS_VAR"), flag(v.tisVar)},
        {QStringLiteral("FIYAT_FARKI_MADDE"), intValue(v.fiyatFarkiMadde)},
        {QStringLiteral("FIYAT_FARKI_ENDEKS"), intValue(v.fiyatFarkiEndeks)},
        {QStringLiteral("MADDE5_ABC"), v.madde5Abc},
        {QStringLiteral("MADDE5_123"), v.madde5_123},
        {QStringLiteral("FIYAT_FARKI_A1"), v.a1.toString()},
        {QStringLiteral("FIYAT_FARKI_A2"), v.a2.toString()},
        {QStringLiteral("FIYAT_FARKI_B1"), v.b1.toString()},
        {QStringLiteral("FIYAT_FARKI_B2"), v.b2.toString()},
        {QStringLiteral("FIYAT_FARKI_B3"), v.b3.toString()},
        {QStringLiteral("FIYAT_FARKI_C"), v.c.toString()},
        {QStringLiteral("Y_ENDEKS"), intValue(v.yEndeks)},
        {QStringLiteral("Y_ENDEKS2"), intValue(v.yEndeks2)},
        {QStringLiteral("Y_ENDEKS3"), intValue(v.yEndeks3)},
        {QStringLiteral("M_ENDEKS"), intValue(v.mEndeks)},
        {QStringLiteral("CEZA_BIRIMI"), textValue(v.cezaBirimi)},
        {QStringLiteral("GECIKME_CEZASI_ORANI"), decimalValue(v.gecikmeCezasiOrani)},
        {QStringLiteral("GECIKME_CEZASI_TUTARI"), decimalValue(v.gecikmeCezasiTutari)},
        {QStringLiteral("ELEKTRONIK_HABERLESME"), flag(v.elektronikHaberlesme)},
        {QStringLiteral("OIV_BIRIM_FIYATA_DAHIL"), flag(v.oivBirimFiyataDahil)},
        {QStringLiteral("COKLUKDV"), flag(v.cokluKdv)},
        {QStringLiteral("COKLUTEVKIFAT"), flag(v.cokluTevkifat)},
        {QStringLiteral("SOZLESME_GIDERI"), decimalValue(v.sozlesmeGideri)},
        {QStringLiteral("YUKLENICI_KAR_ORANI"), decimalValue(v.yukleniciKarOrani)},
        {QStringLiteral("KASE_VAR"), flag(v.kaseVar)},
        {QStringLiteral("BASAMAK_VAR"), flag(v.basamakVar)},
        {QStringLiteral("YUKLENICI_KASE_VAR"), flag(v.yukleniciKaseVar)},
        {QStringLiteral("VARDIYALI_CALISMA_VAR"), flag(v.vardiyaliCalismaVar)},
    } + FileOptionColumns(v.options);
}

// The options a new file takes from the program settings; written only when
// the file is created, so they are not part of every update.
Columns newFileColumns()
{
    return {
        {QStringLiteral("FIYAT_FARKI_D"), 0},
        {QStringLiteral("KALEMBAZLIUCRETZAMMI"), 0},
    };
}

// Binds by position, so the list must be the very one the question marks were built from, in the
// same order.
void bindAll(QSqlQuery &query, const Columns &columns)
{
    for (int i = 0; i < columns.size(); ++i)
        query.bindValue(i, columns[i].second);
}

int insertFile(ContractFileValues &values)
{
    // The new-file columns are appended here and are absent from updateFile, so a later save
    // leaves their stored values alone.
    const Columns columns = columnsOf(values) + newFileColumns();
    QStringList names, marks;
    for (const auto &column : columns) {
        names << checkedIdentifier(column.first);
        marks << QStringLiteral("?");
    }
    QSqlQuery query(QSqlDatabase::database());
    // RETURNING hands back the new key and the row version from the insert itself, so no second
    // query is needed to learn them.
    query.prepare(QStringLiteral("INSERT INTO DOSYA (%1) VALUES (%2) RETURNING DOSYA_ID, %3")
                      .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')),
                           RowVersionOf(QStringLiteral("DOSYA"))));
    bindAll(query, columns);
    if (!query.exec()) {
        // The number's unique index is the final word on a duplicate, also
        // against a file another workstation saved since the count.
        if (query.lastError().nativeErrorCode() == QLatin1String("23505"))
            throw DuplicateFileNumber();
        throw AppError(query.lastError().text());
    }
    if (!query.next() || query.value(0).toInt() <= 0)
        throw AppError(QStringLiteral("Dosya kaydı oluşturulamadı. Kayıt numarası alınamadı."));
    // With the version stored, the same values object can be saved again as an update without
    // being reloaded.
    values.rowVersion = query.value(1).toString();
    return query.value(0).toInt();
}

void updateFile(ContractFileValues &values)
{
    const Columns columns = columnsOf(values);
    QStringList sets;
    SqlParams params;
    // Column i gets the placeholder :v followed by i, so the first column is set from :v0 and the
    // second from :v1. The number ties the SET text to its parameter.
    for (int i = 0; i < columns.size(); ++i) {
        const QString mark = QStringLiteral(":v%1").arg(i);
        sets << checkedIdentifier(columns[i].first) + QStringLiteral(" = ") + mark;
        params.insert(mark, columns[i].second);
    }
    params.insert(QStringLiteral(":id"), values.dosyaId);
    // The version read at loading joins the WHERE clause, so the update matches no row if the file
    // was changed or deleted in the meantime.
    params.insert(kRowVersionParam, RowVersionsParam({values.rowVersion}));
    QSqlQuery query =
        runSql(QStringLiteral("UPDATE DOSYA SET %1 WHERE DOSYA_ID = :id AND %2 RETURNING %3")
                   .arg(sets.join(QLatin1Char(',')), kRowVersionCondition,
                        RowVersionOf(QStringLiteral("DOSYA"))),
               params);
    // The affected-row count has to be judged before the result is read: with 0 rows there is no
    // new version to fetch.
    CheckVersionedWrite(query.numRowsAffected(), QStringLiteral("DOSYA"),
                        QStringLiteral("DOSYA_ID"), values.dosyaId);
    query.next();
    values.rowVersion = query.value(0).toString();
}

// Clears calculated amounts on the file's payments after a change that makes them stale. Payments
// with KILITLI = 1 are left as they are. The tests use the values after NormaliseOptions, so the
// save must normalise first.
void resetPaymentAmounts(const ContractFileValues &values, bool isNew, const SaveRequest &request)
{
    const SqlParams id{{QStringLiteral(":id"), values.dosyaId}};
    if (request.resetPriceDifference || !values.fiyatFarkiVar)
        ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET FIYAT_FARKI_TUTARI = 0, MAHSUP_AVANS = 0 "
                               "WHERE DOSYA_ID = :id AND KILITLI <> 1"),
                id);
    // A new file has no earlier amounts to clear. Normalising empties the article when there is no
    // price difference, so this runs just for files that have one and use article 1.
    if (!isNew && values.fiyatFarkiMadde == 1)
        ExecSql(QStringLiteral("UPDATE DOSYA_HAKEDIS SET BUHAKKESTUT = 0 "
                               "WHERE DOSYA_ID = :id AND KILITLI <> 1"),
                id);
}

// Gives a new file its opening guarantee row and a matching deduction row with amount 0, both
// dated with the contract date. SaveContractFile calls it on creation alone; a call on a later
// save would insert the pair again.
void addFirstGuaranteeRows(const ContractFileValues &values)
{
    const Decimal price = values.sozlesmeBedeli.value_or(Decimal());
    // The guarantee is 6 percent of the contract price, kept to four places: a price of 1234.56
    // gives 74.0736.
    const Decimal guarantee = (price * *Decimal::parse(u"0.06")).rounded(4);
    const SqlParams params{{QStringLiteral(":id"), values.dosyaId},
                           {QStringLiteral(":tarih"), dateValue(values.sozlesmeTarihi)},
                           {QStringLiteral(":tutar"), guarantee.toString()}};
    ExecSql(QStringLiteral("INSERT INTO DOSYA_TEMINAT_TEMINATLAR (DOSYA_ID, TIPI, TURU, "
                           "VERILIS_TARIHI, TUTAR) VALUES (:id, 1, 1, :tarih, :tutar)"),
            params);
    ExecSql(QStringLiteral("INSERT INTO DOSYA_TEMINAT_KESINTILER (DOSYA_ID, TIPI, TURU, "
                           "KESINTI_TARIHI, TUTAR) VALUES (:id, 1, 1, :tarih, 0)"),
            {{QStringLiteral(":id"), values.dosyaId},
             {QStringLiteral(":tarih"), dateValue(values.sozlesmeTarihi)}});
}

void saveDecimalPlaces(const ContractFileValues &v)
{
    if (v.basamakVar) {
        const DecimalPlaces &d = v.decimals;
        // SaveDecimalSettings takes no file id; the settings go under gDosyaID, which
        // SaveContractFile has to set beforehand. Mind the argument order too: pursantaj comes
        // last here but fourth in the list SessionDecimalPlaces builds.
        SaveDecimalSettings(d.onBas, d.birimFiyat, d.ffKat, d.tediye, d.ikramiye, d.pursantaj);
        return;
    }
    // A file without its own decimal places keeps no rows for these six settings, so values from
    // an earlier save are removed.
    DeleteRecords(QStringLiteral("ZVARGENEL"),
                  QStringLiteral("PROJEID = :id AND DEGADI IN ('DECIMALONBAS','DECIMALBIRIMFIYAT',"
                                 "'DECIMALFFKAT','DECIMALPURSANTAJ','DECIMALTEDIYE', "
                                 "'DECIMALIKRAMIYE')"),
                  {{QStringLiteral(":id"), v.dosyaId}});
}

// A file that gives up its own signature lists drops them; the lists it
// takes on are written by the stamps page (SaveRequest::pageWrites). The
// unit's own rows are never touched.
void saveStampLists(const ContractFileValues &v, const SaveRequest &request)
{
    // Runs when the file had its own lists at opening and has now switched them off. The
    // HAKEDIS_ID IS NULL condition spares rows that belong to a single payment.
    if (!v.kaseVar && request.ownStampListsAtOpening)
        ExecSql(QStringLiteral("DELETE FROM BIRIM_KASE WHERE DOSYA_ID = :id AND HAKEDIS_ID IS NULL "
                               "AND BIRIM_ID = :birim AND TIP IN (1, 2, 3)"),
                {{QStringLiteral(":id"), v.dosyaId}, {QStringLiteral(":birim"), v.birimId}});
}

bool isEmpty(const QDate &date) { return !date.isValid(); }

} // namespace

// A 0 for tediye or ikramiye is taken as not set and becomes 2. The 2 is also written back to the
// session globals, so later readers of those globals see the same number. The other four settings
// are passed on unchanged, 0 included.
DecimalPlaces SessionDecimalPlaces()
{
    if (gDosyaDecimalTediye == 0)
        gDosyaDecimalTediye = 2;
    if (gDosyaDecimalIkramiye == 0)
        gDosyaDecimalIkramiye = 2;
    return {gDosyaDecimalOnBas,    gDosyaDecimalBirimFiyat, gDosyaDecimalFFKat,
            gDosyaDecimalPursantaj, gDosyaDecimalTediye,     gDosyaDecimalIkramiye};
}

ContractFileValues NewContractFileDefaults()
{
    ContractFileValues values;
    values.userId = gUserID;
    // A session without a unit, with an id below 1, falls back to unit 1.
    values.birimId = gBirimID < 1 ? 1 : gBirimID;
    values.duzenlemeTarihi = QDate::currentDate();
    values.decimals = SessionDecimalPlaces();
    values.options = NewFileOptions();
    ApplyServicePresets(values);
    return values;
}

// Overwrites these seven fields and leaves the rest of the values alone, so it can also be applied
// to values already filled in. Type 3 is what the checks and page functions treat as a service
// contract. Article 2 needs no weight coefficients, so page 7 is skipped until the user picks
// article 1 or 3.
void ApplyServicePresets(ContractFileValues &values)
{
    values.teminTuru = 3;
    values.sozlesmeTipi = 2;
    values.sozlesmeGideri = Decimal(4);
    values.tisVar = true;
    values.fazlaMesaiVar = true;
    values.fiyatFarkiVar = true;
    values.fiyatFarkiMadde = 2;
}

ContractFileValues LoadContractFile(int dosyaId)
{
    // The row version is selected together with the columns, so it belongs to exactly the data
    // being read. Reading it in a separate query could pair old values with a newer version and
    // let the update overwrite another user's change.
    QSqlQuery query = runSql(QStringLiteral("SELECT *, %1 AS veldan_row_version FROM DOSYA "
                                            "WHERE DOSYA_ID = :id")
                                 .arg(RowVersionOf(QStringLiteral("DOSYA"))),
                             {{QStringLiteral(":id"), dosyaId}});
    if (!query.next())
        throw AppError(QStringLiteral("Dosya bulunamadı."));
    const QSqlRecord row = query.record();
    auto text = [&row](const char *name) { return row.value(QLatin1String(name)).toString(); };
    // Flags are stored as 1 or 0. NULL converts to 0 and so reads as false.
    auto boolean = [&row](const char *name) { return row.value(QLatin1String(name)).toInt() == 1; };
    ContractFileValues v;
    v.dosyaId = dosyaId;
    v.rowVersion = text("veldan_row_version");
    v.userId = readInt(row, "user_id").value_or(0);
    v.birimId = readInt(row, "birim_id").value_or(1);
    v.dosyaNo = text("dosya_no");
    v.isinAdi = text("isin_adi");
    v.duzenlemeTarihi = readDate(row, "duzenleme_tarihi");
    v.sozlesmeTipi = readInt(row, "sozlesme_tipi");
    // Only 2, goods, is kept; NULL and other numbers load as 3, service. The rest of the code can
    // then rely on the type being one of the two.
    v.teminTuru = readInt(row, "temin_turu").value_or(3) == 2 ? 2 : 3;
    v.elektrikAlim = boolean("elektrikalim");
    v.ihaleIlanTarihi = readDate(row, "ihale_ilan_tarihi");
    v.ihaleTarihi = readDate(row, "ihale_tarihi");
    v.ihaleKararTarihi = readDate(row, "ihale_karar_tarihi");
    v.ihaleKararNo = text("ihale_karar_no");
    v.projeNo = text("proje_no");
    v.sozlesmeTarihi = readDate(row, "sozlesme_tarihi");
    v.sozlesmeNo = text("sozlesme_no");
    v.sozlesmeBedeli = readDecimal(row, "sozlesme_bedeli");
    v.teslimTarihi = readDate(row, "teslim_tarihi");
    v.iseBaslamaTarihi = readDate(row, "ise_baslama_tarihi");
    v.isinSuresi = readInt(row, "isin_suresi");
    v.sureBirimi = text("sure_birimi");
    v.isBitisTarihi = readDate(row, "is_bitis_tarihi");
    v.firmaId = readInt(row, "firmaid").value_or(0);
    v.yukleniciUnvani = text("yuklenici_unvani");
    v.yukleniciYetkili = text("yuklenici_yetkili");
    v.sigortaSicilNo = text("sigorta_sicil_no");
    v.fiyatFarkiVar = boolean("fiyat_farki_var");
    v.avansVar = boolean("avans_var");
    v.fazlaMesaiVar = boolean("fazla_mesai_var");
    v.tisVar = boolean("tis_var");
    v.fiyatFarkiMadde = readInt(row, "fiyat_farki_madde");
    v.fiyatFarkiEndeks = readInt(row, "fiyat_farki_endeks");
    v.madde5Abc = readInt(row, "madde5_abc").value_or(1);
    v.madde5_123 = readInt(row, "madde5_123").value_or(1);
    v.a1 = readCoefficient(row, "fiyat_farki_a1");
    v.a2 = readCoefficient(row, "fiyat_farki_a2");
    v.b1 = readCoefficient(row, "fiyat_farki_b1");
    v.b2 = readCoefficient(row, "fiyat_farki_b2");
    v.b3 = readCoefficient(row, "fiyat_farki_b3");
    v.c = readCoefficient(row, "fiyat_farki_c");
    v.yEndeks = readInt(row, "y_endeks");
    v.yEndeks2 = readInt(row, "y_endeks2");
    v.yEndeks3 = readInt(row, "y_endeks3");
    v.mEndeks = readInt(row, "m_endeks");
    v.cezaBirimi = text("ceza_birimi");
    v.gecikmeCezasiOrani = readDecimal(row, "gecikme_cezasi_orani");
    v.gecikmeCezasiTutari = readDecimal(row, "gecikme_cezasi_tutari");
    v.elektronikHaberlesme = boolean("elektronik_haberlesme");
    v.oivBirimFiyataDahil = boolean("oiv_birim_fiyata_dahil");
    v.cokluKdv = boolean("coklukdv");
    v.cokluTevkifat = boolean("coklutevkifat");
    v.sozlesmeGideri = readDecimal(row, "sozlesme_gideri");
    v.yukleniciKarOrani = readDecimal(row, "yuklenici_kar_orani");
    v.kaseVar = boolean("kase_var");
    v.basamakVar = boolean("basamak_var");
    v.yukleniciKaseVar = boolean("yuklenici_kase_var");
    v.vardiyaliCalismaVar = boolean("vardiyali_calisma_var");
    // The decimal places come from the session globals and not from the row, so they belong to
    // this file only if the session's settings were loaded for it.
    v.decimals = SessionDecimalPlaces();
    v.options = LoadFileOptions(row);
    return v;
}

// Keeps start, duration and end consistent after one of them was edited, deriving the one that
// follows from the other two. Both the first and the last day count. If too little is known, the
// fields stay as they are.
void ComputeDuration(DurationEntry last, QDate &start, std::optional<int> &duration, QString &unit,
                     QDate &end)
{
    const bool startOrDuration = last == DurationEntry::Start || last == DurationEntry::Duration;
    // The last day is inclusive: from 1 January, 10 Gün ends on 10 January and 3 Ay on 31 March.
    // QDate::addMonths shortens to the month's last day, so 31 January 2023 plus 1 Ay goes to 28
    // February and ends on the 27th. With another unit, or none, the end date is left alone.
    if (startOrDuration && start.isValid() && duration) {
        if (unit == QStringLiteral("Gün"))
            end = start.addDays(*duration - 1);
        else if (unit == QStringLiteral("Ay"))
            end = start.addMonths(*duration).addDays(-1);
        else if (unit == QStringLiteral("Yıl"))
            end = start.addMonths(12 * *duration).addDays(-1);
        return;
    }
    // An edited start gets here only when no duration is set. The result is in days, so the unit
    // is switched as well: 1 to 10 January is 9 days apart and gives 10 Gün. An end before the
    // start gives 0 or less, which CheckContractFile stops by comparing the dates.
    if ((last == DurationEntry::Start || last == DurationEntry::End) && start.isValid()
        && end.isValid()) {
        unit = QStringLiteral("Gün");
        duration = static_cast<int>(start.daysTo(end)) + 1;
        return;
    }
    // Reached when a duration is entered while the start is missing. The number is counted back
    // from the end as days: 10 with an end on 10 January gives a start on 1 January.
    if (last == DurationEntry::Duration && end.isValid() && duration) {
        unit = QStringLiteral("Gün");
        start = end.addDays(-*duration + 1);
    }
}

// True when the weights matter and do not add up to exactly 1. They matter for service contracts
// with a price difference under article 1 or 3 and madde5Abc 1. CheckContractFile uses the same
// test to refuse the file, so the warning and the refusal cannot disagree.
bool CoefficientWarningShown(const ContractFileValues &v)
{
    const int madde = v.fiyatFarkiMadde.value_or(0);
    return v.teminTuru == 3 && v.fiyatFarkiVar && v.coefficientSum() != Decimal(1)
           && v.madde5Abc == 1 && (madde == 1 || madde == 3);
}

bool FuelRowApplies(const QDate &noticeDate)
{
    // The start day itself counts: 27 March 2022 gives false and 28 March 2022 true. An unset
    // notice date gives false.
    return noticeDate.isValid() && noticeDate >= FuelRowStart;
}

// Stops at the first failure, so the order of the tests decides which message the user sees.
// Required fields come first, then the order of the dates, then options and coefficients. A
// failure names the page and the editor to return to, with the page numbers NextPage uses.
// Warnings do not stop the check, and those collected before a failure are returned with it.
CheckResult CheckContractFile(const ContractFileValues &v)
{
    CheckResult result;
    auto fail = [&result](const QString &message, int page, const QString &editor) {
        result.failure = CheckFailure{message, page, editor};
        return result;
    };
    const bool service = v.teminTuru == 3;
    if (v.dosyaNo.trimmed().isEmpty())
        return fail(QStringLiteral("Dosya No Girmelisiniz..!"), 0, QStringLiteral("EDDOSYA_NO"));
    if (v.isinAdi.trimmed().isEmpty())
        return fail(QStringLiteral("İşin Adını Girmelisiniz..!"), 0, QStringLiteral("EDISIN_ADI"));
    if (!v.sozlesmeTipi)
        return fail(QStringLiteral("Sözleşme Tipini Seçmelisiniz..!"), 0,
                    QStringLiteral("EDSOZLESME_TIPI"));
    if (isEmpty(v.ihaleIlanTarihi))
        return fail(QStringLiteral("İhale İlan Tarihini Girmelisiniz..!"), 0,
                    QStringLiteral("edIhaleIlanTar"));
    if (isEmpty(v.ihaleTarihi))
        return fail(QStringLiteral("İhale Tarihini Girmelisiniz..!"), 1,
                    QStringLiteral("EDIHALE_TARIHI"));
    if (isEmpty(v.sozlesmeTarihi))
        return fail(QStringLiteral("Sözleşme Tarihini Girmelisiniz..!"), 1,
                    QStringLiteral("EDSOZLESME_TARIHI"));
    // Tests whether a price was entered at all; an entered 0 passes.
    if (!v.sozlesmeBedeli)
        return fail(QStringLiteral("Sözleşme Bedelini Girmelisiniz..!"), 1,
                    QStringLiteral("EDSOZLESME_BEDELI"));
    // Goods files are not asked for this date, because NormaliseOptions fills it with the start
    // date when saving.
    if (service && isEmpty(v.teslimTarihi))
        return fail(QStringLiteral("Yer Teslim Tarihini Girmelisiniz..!"), 1,
                    QStringLiteral("EDTESLIM_TARIHI"));
    if (isEmpty(v.iseBaslamaTarihi))
        return fail(QStringLiteral("İşe Başlama Tarihini Girmelisiniz..!"), 1,
                    QStringLiteral("EDISE_BASLAMA_TARIHI"));
    if (!v.isinSuresi)
        return fail(QStringLiteral("İşin Süresini Girmelisiniz..!"), 1,
                    QStringLiteral("EDISIN_SURESI"));
    if (v.sureBirimi.isEmpty())
        return fail(QStringLiteral("İşin Birimini Seçmelisiniz..!"), 1,
                    QStringLiteral("EDSURE_BIRIMI"));
    if (isEmpty(v.isBitisTarihi))
        return fail(QStringLiteral("İşin Bitiş Tarihini Girmelisiniz..!"), 1,
                    QStringLiteral("EDIS_BITIS_TARIHI"));

    // A comparison is skipped when either date is unset. This matters for the tender decision
    // date, which is not among the required fields above.
    auto both = [](const QDate &a, const QDate &b) { return a.isValid() && b.isValid(); };
    const QDate &sozlesme = v.sozlesmeTarihi, &karar = v.ihaleKararTarihi, &ihale = v.ihaleTarihi,
                &teslim = v.teslimTarihi, &baslama = v.iseBaslamaTarihi, &bitis = v.isBitisTarihi;
    // The contract has to be at least one day after the decision: with a decision on 5 May, 5 May
    // is refused and 6 May passes. The tender date below is looser and may equal the contract
    // date.
    if (both(sozlesme, karar) && sozlesme <= karar)
        return fail(QStringLiteral("Sözleşme Tarihi İhale Karar Tarihinden Küçük veya Eşit "
                                   "Olamaz..! \nLütfen Kontrol Ediniz."),
                    1, QStringLiteral("EDSOZLESME_TARIHI"));
    if (both(ihale, sozlesme) && ihale > sozlesme)
        return fail(QStringLiteral("Sözleşme Tarihi İhale Tarihinden Küçük Olamaz..! \nLütfen "
                                   "Kontrol Ediniz."),
                    1, QStringLiteral("EDSOZLESME_TARIHI"));
    if (service && both(sozlesme, teslim) && sozlesme > teslim)
        return fail(QStringLiteral("Yer Teslim Tarihi Sözleşme Tarihinden Küçük  Olamaz..! "
                                   "\nLütfen Kontrol Ediniz."),
                    1, QStringLiteral("EDTESLIM_TARIHI"));
    if (service && both(teslim, baslama) && teslim > baslama)
        return fail(QStringLiteral("İşe Başlama Tarihi  Yer Teslim Tarihinden Küçük Olamaz..! \n "
                                   "Lütfen Kontrol Ediniz."),
                    1, QStringLiteral("EDISE_BASLAMA_TARIHI"));
    if (both(ihale, karar) && ihale > karar)
        return fail(QStringLiteral("İhale Karar Tarihi  İhale Tarihinden Küçük Olamaz..! \nLütfen "
                                   "Kontrol Ediniz."),
                    1, QStringLiteral("EDIHALE_KARAR_TARIHI"));
    // The end must fall after the start day. A duration of 1 Gün, which ComputeDuration ends on
    // the start day itself, is therefore refused here.
    if (both(bitis, baslama) && bitis <= baslama)
        return fail(QStringLiteral("İşin Bitiş Tarihi  İşe Başlama Tarihinden Küçük veya Eşit "
                                   "Olamaz..! \nLütfen Kontrol Ediniz."),
                    1, QStringLiteral("EDIS_BITIS_TARIHI"));
    // For services the tests above already force contract, site delivery and start into order, so
    // the refusal here acts on goods files. Equal dates are allowed and only add a warning. The
    // delivery warning is given just when the start is later than the contract.
    if (both(baslama, sozlesme)) {
        if (baslama < sozlesme)
            return fail(QStringLiteral("İşe Başlama Tarihi Sözleşme Tarihinden Küçük Olamaz...! "
                                       "\nLütfen Kontrol Ediniz."),
                        1, QStringLiteral("EDISE_BASLAMA_TARIHI"));
        if (baslama == sozlesme)
            result.warnings << QStringLiteral("İşe Başlama Tarihi ile Sözleşme Tarihi Aynı Gündür..! ");
        else if (service && sozlesme == teslim)
            result.warnings << QStringLiteral("Sözleşme Tarihi ile Yer Teslim Tarihi Aynı gündür...! ");
    }

    if (const auto option = CheckFileOptions(v.options))
        return fail(option->message, 2, option->editor);
    if (CoefficientWarningShown(v))
        return fail(QStringLiteral("Fiyat Farkı Ağırlık Katsayıları Toplamı 1 e Eşit Olmalıdır..! "
                                   "\nLütfen Kontrol Ediniz."),
                    7, QStringLiteral("EDFIYAT_FARKI_A1"));
    // Exactly 7 passes, and so does an empty profit rate. Goods files are not limited here.
    if (service && v.yukleniciKarOrani && *v.yukleniciKarOrani > Decimal(7))
        return fail(QStringLiteral("Yüklenici Kârı % değeri en fazla 7 olabilmektedir..! \nLütfen "
                                   "Kontrol Ediniz."),
                    2, QStringLiteral("edYukleniciKarOrani4D"));
    return result;
}

// Brings options that depend on each other into a consistent state just before writing, so that a
// choice hidden by a later change of type is not stored. It changes the caller's values, and the
// later steps of the save work on the result.
void NormaliseOptions(ContractFileValues &v)
{
    NormaliseFileOptions(v.options, v.teminTuru, v.yukleniciKarOrani);
    if (!v.fiyatFarkiVar)
        v.fiyatFarkiMadde.reset();
    if (v.teminTuru == 2) {
        // Goods have no collective-agreement question, so no agreement.
        v.tisVar = false;
        v.elektronikHaberlesme = false;
        v.oivBirimFiyataDahil = false;
        // Goods have no separate site delivery, so the start date is stored in its place.
        v.teslimTarihi = v.iseBaslamaTarihi;
    } else if (!v.elektronikHaberlesme) {
        // Multiple withholding rates need multiple VAT rates, so the first switches the second on.
        // The reverse does not hold.
        if (v.cokluTevkifat)
            v.cokluKdv = true;
        v.oivBirimFiyataDahil = false;
    } else {
        // Electronic communication rules out both multiple-rate options, while its own
        // oivBirimFiyataDahil choice is kept.
        v.cokluKdv = false;
        v.cokluTevkifat = false;
    }
}

// Gives the page after the current one, or -1 when there is none, skipping pages the choices make
// pointless. For a service file with an agreement, meal or transport, article 2 and own decimal
// places, the path is 0, 1, 2, 3, 4, 5, 6, 9 and then -1.
int NextPage(const ContractFileValues &v, int page)
{
    // PreviousPage repeats this condition. Change both together, or going back leads to a page
    // that going forward skipped.
    const bool coefficients
        = v.fiyatFarkiVar && v.teminTuru == 3 && (v.fiyatFarkiMadde == 1 || v.fiyatFarkiMadde == 3);
    auto afterOptions = [&](bool withCoefficients) {
        // Page 7 itself asks with false, since it would otherwise be returned as its own
        // successor.
        if (withCoefficients && coefficients)
            return 7;
        if (v.kaseVar)
            return 8;
        return v.basamakVar ? 9 : -1;
    };
    switch (page) {
    case 0:
    case 1:
    case 3:
    case 5:
        return page + 1;
    case 2:
        return v.teminTuru == 3 && v.options.mealOrTransport() ? 3 : 4;
    case 4:
        return v.tisVar && v.teminTuru == 3 ? 5 : afterOptions(true);
    case 6:
        return afterOptions(true);
    case 7:
        return afterOptions(false);
    case 8:
        return v.basamakVar ? 9 : -1;
    default:
        return -1;
    }
}

int PreviousPage(const ContractFileValues &v, int page)
{
    const bool coefficients
        = v.fiyatFarkiVar && v.teminTuru == 3 && (v.fiyatFarkiMadde == 1 || v.fiyatFarkiMadde == 3);
    const bool agreement = v.tisVar && v.teminTuru == 3;
    // The last page before the optional stamps and decimals pages: 7 with coefficients, otherwise
    // 6 with an agreement, otherwise 4. Pages 8 and 9 both fall back to it.
    const int beforeStamps = coefficients ? 7 : (agreement ? 6 : 4);
    switch (page) {
    case 9:
        return v.kaseVar ? 8 : beforeStamps;
    case 8:
        return beforeStamps;
    case 7:
        return agreement ? 6 : 4;
    case 4:
        return 2;
    default:
        return page > 0 ? page - 1 : -1;
    }
}

// An early answer for the user, not a guarantee: another workstation can take the number after the
// count. The unique index settles that case in insertFile.
bool FileNumberExists(const QString &dosyaNo)
{
    return CountRecords(QStringLiteral("DOSYA WHERE DOSYA_NO = :no"),
                        {{QStringLiteral(":no"), dosyaNo}})
           > 0;
}

// Saves a new file when dosyaId is 0 or less and updates the stored one otherwise, returning the
// id. The row is written first because the steps after it need its id. An exception from any step
// leaves before the commit, so the side tables are not stored without their file.
int SaveContractFile(ContractFileValues &values, const SaveRequest &request)
{
    const bool isNew = values.dosyaId <= 0;
    if (isNew && FileNumberExists(values.dosyaNo))
        throw DuplicateFileNumber();
    // An unchanged stored file still gets its row, stamp lists and page writes, but no log entry,
    // payment reset or decimal settings.
    const bool full = isNew || request.changed;
    if (full)
        NormaliseOptions(values);

    // The decimal settings are stored under the session's file; a failed
    // save leaves the session on the file it had.
    const int previousDosyaId = gDosyaID;
    // Declared before the transaction guard and so destroyed after it: on an exception the guard
    // goes first, then the session id is put back.
    struct RestoreOnFailure
    {
        int id;
        bool done = false;
        ~RestoreOnFailure()
        {
            if (!done)
                gDosyaID = id;
        }
    } restore{previousDosyaId};

    TransactionGuard transaction;
    if (isNew)
        values.dosyaId = insertFile(values);
    else
        updateFile(values);
    // Must come before saveDecimalPlaces, which stores its settings under this id.
    gDosyaID = values.dosyaId;
    if (full) {
        if (isNew)
            addFirstGuaranteeRows(values);
        AddLogTakip(isNew ? LogAdd : LogEdit, 0, values.dosyaNo, request.formName,
                    QStringLiteral("DOSYA"),
                    isNew ? QStringLiteral("Yeni Dosya Kayıt İşlemi")
                          : QStringLiteral("Dosya Düzeltme İşlemi"));
        resetPaymentAmounts(values, isNew, request);
        saveDecimalPlaces(values);
    }
    saveStampLists(values, request);
    // Rows entered before the file had an id wait under the negative user id. For user 7 the rows
    // with DOSYA_ID -7 get the new file's id.
    if (isNew) {
        const SqlParams handOver{{QStringLiteral(":id"), values.dosyaId},
                                 {QStringLiteral(":tmp"), PendingFileId(gUserID)}};
        ExecSql(QStringLiteral("UPDATE DONEMSEL_YEMEK_YOL SET DOSYA_ID = :id WHERE DOSYA_ID = :tmp"),
                handOver);
        ExecSql(QStringLiteral("UPDATE DOSYA_VARDIYA SET DOSYA_ID = :id WHERE DOSYA_ID = :tmp"),
                handOver);
    }
    // The pages' own writes run last, when the file row exists and the pending rows have been
    // handed over. They are inside the transaction, so an exception from one of them undoes the
    // whole save.
    for (const auto &write : request.pageWrites)
        write(values.dosyaId);
    transaction.commit();
    // Set after the commit, so that a failing commit still restores the session's previous file.
    // The opened-file flag follows for the same reason.
    restore.done = true;
    if (isNew)
        gDosyaAcildi = 1;
    return values.dosyaId;
}
