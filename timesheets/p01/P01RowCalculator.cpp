/*
 * Recalculates timesheet rows in the database, one row or a whole sheet. pass() does the core work
 * in one transaction: it refreshes the file's allowance flags, reads and locks the rows, has
 * ComputeP01Row() work out the figures and writes them back in a single UPDATE. The public entries
 * differ in what they add around it, such as in-kind steps, meal and transport resets or union
 * leave counters. A row id of 0 stands for the whole sheet in the queries. While calculating_ is
 * set, QPuantajAfterPost() does nothing, and lTaraYapiliyor_ marks a run in which
 * PuantajSatirHesaplari() leaves out the in-kind step.
 */
#include "P01RowCalculator.h"

#include "DbHelpers.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"
#include "TurkishText.h"

#include <QScopedValueRollback>
#include <QSqlQuery>

namespace {

using L1 = QLatin1String;

// Gives "p.G_1, p.G_2" and so on up to 31 for the prefix "p.G_". pass() reads these columns by
// position, so their order must stay that of the days.
QString dayColumns(const QString &prefix)
{
    QStringList columns;
    for (int day = 1; day <= 31; ++day)
        columns << prefix + QString::number(day);
    return columns.join(QStringLiteral(", "));
}

int flag(bool value)
{
    return value ? 1 : 0;
}

// The figures of a row as an object of the JSON array the write statement
// unfolds; amounts travel as exact text. Written by hand: a sheet's pass
// writes a thousand rows, and the generic JSON classes cost more than the
// calculation.
void appendJson(QString &out, int id, const P01RowFigures &f)
{
    bool first = true;
    // Names are written without escaping, so they must be plain text. They must also equal the
    // lower-case column names declared in kWrite: jsonb_to_recordset matches by name and yields
    // NULL for a key it does not find, which the UPDATE would then store.
    const auto key = [&](L1 name) {
        out += first ? QLatin1String("{\"") : QLatin1String(",\"");
        first = false;
        out += name;
        out += QLatin1String("\":");
    };
    const auto number = [&](L1 name, int value) {
        key(name);
        out += QString::number(value);
    };
    // The quotes make the amount a JSON string, which the database casts to numeric by its column
    // type. The text must therefore be a number the database can read, with a point as decimal
    // sign.
    const auto amount = [&](L1 name, const Decimal &value) {
        key(name);
        out += QLatin1Char('"') + value.toString() + QLatin1Char('"');
    };
    number(L1("id"), id);
    number(L1("yillik_izin"), f.yillikIzin);
    amount(L1("gece"), f.geceCalismasi);
    amount(L1("rt_gece"), f.rtGeceCalismasi);
    amount(L1("ht_gece"), f.htGeceCalismasi);
    number(L1("sendikal"), f.sendikalIzinler);
    number(L1("rapor_ucretli"), f.raporUcretli);
    number(L1("rapor_ucretsiz"), f.raporUcretsiz);
    amount(L1("kismi_y"), f.kismiCalismaY);
    amount(L1("kismi_a"), f.kismiCalismaA);
    amount(L1("mesai_deger"), f.mesaiDeger);
    number(L1("basbitis"), flag(f.iseBaslamaBitisVar));
    number(L1("cikti"), flag(f.cikti));
    number(L1("gercek"), flag(f.gercekGunHesabi));
    number(L1("sabit"), flag(f.sabitGunHesabi));
    amount(L1("fazla"), f.fazla);
    amount(L1("fazla_tatil"), f.fazlaMTatil);
    amount(L1("ht"), f.htCalismasi);
    amount(L1("tatil"), f.tatilCalismasi);
    amount(L1("rt_gun"), f.rtGunCalisma);
    amount(L1("rt_saat"), f.rtSaatCalisma);
    amount(L1("yemek_gun"), f.yemekGun);
    amount(L1("yol_gun"), f.yolGun);
    amount(L1("eksik_gun"), f.eksikGun);
    amount(L1("ff_gun"), f.ffKesintiGun);
    amount(L1("toplam"), f.toplam);
    amount(L1("toplam_"), f.toplam_);
    amount(L1("ikramiye"), f.ikramiye);
    amount(L1("tediye"), f.tediye);
    amount(L1("yemek"), f.yemek);
    amount(L1("yol"), f.yol);
    amount(L1("silah"), f.silah);
    amount(L1("direksiyon"), f.direksiyon);
    amount(L1("yipranma"), f.yipranma);
    amount(L1("sorumluluk"), f.sorumluluk);
    amount(L1("maas_katsayi"), f.maasKatsayi);
    amount(L1("toplam_maas"), f.toplamMaas);
    number(L1("bosalt"), f.clearFromDay);
    out += QLatin1Char('}');
}

// A new figure needs three matching entries: its key in appendJson(), its column in the recordset
// list and its assignment here. The CASE expressions without ELSE yield NULL, which is how the
// start, leaving and restart dates are emptied when their flag is 0. For bosalt, 29 empties G_29
// to G_31, 30 keeps G_29, and 32 keeps all three.
const QString kWrite = QStringLiteral(
    "UPDATE PUANTAJ_1 p SET "
    "YILLIK_IZIN = v.yillik_izin, GECE_CALISMASI = v.gece, RT_GECE_CALISMASI = v.rt_gece, "
    "HT_GECE_CALISMASI = v.ht_gece, SENDIKAL_IZINLER = v.sendikal, "
    "RAPOR_UCRETLI = v.rapor_ucretli, RAPOR_UCRETSIZ = v.rapor_ucretsiz, "
    "KISMI_CALISMA_Y = v.kismi_y, KISMI_CALISMA_A = v.kismi_a, MESAI_DEGER = v.mesai_deger, "
    "ISEBASLAMABITISVAR = v.basbitis, "
    "ISE_BASLAMA_TARIHI = CASE WHEN v.basbitis = 1 THEN p.ISE_BASLAMA_TARIHI END, "
    "CIKTI = v.cikti, "
    "ISTEN_AYRILMA_TARIHI = CASE WHEN v.cikti = 1 THEN p.ISTEN_AYRILMA_TARIHI END, "
    "ISEYENIDENBASLAMA = CASE WHEN v.cikti = 1 THEN p.ISEYENIDENBASLAMA END, "
    "GERCEK_GUN_HESABI = v.gercek, SABIT_GUN_HESABI = v.sabit, "
    "FAZLA = v.fazla, FAZLA_M_TATIL = v.fazla_tatil, HT_CALISMASI = v.ht, "
    "TATIL_CALISMASI = v.tatil, RT_GUN_CALISMA = v.rt_gun, RT_SAAT_CALISMA = v.rt_saat, "
    "GERCEKGUNSAYISI = 1, YEMEK_GUN = v.yemek_gun, YOL_GUN = v.yol_gun, "
    "EKSIK_GUN = v.eksik_gun, FFKESINTI_GUN = v.ff_gun, TOPLAM = v.toplam, TOPLAM_ = v.toplam_, "
    "IKRAMIYE = v.ikramiye, TEDIYE = v.tediye, YEMEK = v.yemek, YOL = v.yol, "
    "SILAH = v.silah, DIREKSIYON = v.direksiyon, YIPRANMA = v.yipranma, "
    "SORUMLULUK = v.sorumluluk, MAAS_KATSAYI = v.maas_katsayi, TOPLAM_MAAS = v.toplam_maas, "
    "G_29 = CASE WHEN v.bosalt <= 29 THEN NULL ELSE p.G_29 END, "
    "G_30 = CASE WHEN v.bosalt <= 30 THEN NULL ELSE p.G_30 END, "
    "G_31 = CASE WHEN v.bosalt <= 31 THEN NULL ELSE p.G_31 END "
    "FROM jsonb_to_recordset(CAST(:PrmSatirlar AS jsonb)) AS v (id integer, yillik_izin integer, "
    "gece numeric, rt_gece numeric, ht_gece numeric, sendikal integer, rapor_ucretli integer, "
    "rapor_ucretsiz integer, kismi_y numeric, kismi_a numeric, mesai_deger numeric, "
    "basbitis integer, cikti integer, gercek integer, sabit integer, fazla numeric, "
    "fazla_tatil numeric, ht numeric, tatil numeric, rt_gun numeric, rt_saat numeric, "
    "yemek_gun numeric, yol_gun numeric, eksik_gun numeric, ff_gun numeric, toplam numeric, "
    "toplam_ numeric, ikramiye numeric, tediye numeric, yemek numeric, yol numeric, "
    "silah numeric, direksiyon numeric, yipranma numeric, sorumluluk numeric, "
    "maas_katsayi numeric, toplam_maas numeric, bosalt integer) "
    "WHERE p.ID = v.id");

// The union leave counters and the code each one counts.
const QList<std::pair<QString, QString>> &unionLeaveCounters()
{
    // The first text of a pair is compared with the requested code and passed as :PrmKod; the
    // second is passed as :PrmAlan. Both reach the database function as they stand here.
    static const QList<std::pair<QString, QString>> counters{
        {QStringLiteral("TDI"), QStringLiteral("DOGUM")},
        {QStringLiteral("TRU"), QStringLiteral("RAPOR")},
        {QStringLiteral("TYI"), QStringLiteral("YILLIKIZIN")},
        {QStringLiteral("TOE"), QStringLiteral("OLUM_ESCOCUK")},
        {QStringLiteral("TOA"), QStringLiteral("OLUM_ANNEBABAKARDES")},
        {QStringLiteral("TOK"), QStringLiteral("OLUM_KAYINPEDERVALIDE")},
        {QStringLiteral("TEI"), QStringLiteral("EVLILIK")},
        {QStringLiteral("TTI"), QStringLiteral("TABIIAFET")},
    };
    return counters;
}

} // namespace

// The calculator owns its context, and pass() changes it: the two allowance flags and the four
// visibility flags are overwritten from the database on each unlocked pass, so what the caller put
// there does not last.
P01RowCalculator::P01RowCalculator(P01SheetKey key, P01SheetContext context, P01RowSteps steps)
    : key_(std::move(key)), context_(std::move(context)), steps_(std::move(steps))
{}

// Calculates and stores one row, or all rows of the sheet when rowId is 0, and returns those it
// calculated. A locked sheet yields an empty list without touching the database. The rows come
// back with their inputs so that inKind() can go on with the same ids and persons.
QList<P01RowCalculator::Computed> P01RowCalculator::pass(int rowId)
{
    QList<Computed> rows;
    if (key_.locked)
        return rows;
    // The row locks taken by FOR UPDATE last until the transaction ends, so reading, calculating
    // and writing must stay inside it. Otherwise another session could change a cell between the
    // read and the write.
    TransactionGuard tx;
    QSqlQuery flags = runSql(
        QStringLiteral("SELECT coalesce(S_FLG_YEMEK, 0), coalesce(S_FLG_YOL, 0), "
                       "coalesce(S_FLG_SILAH, 0), coalesce(S_FLG_DIREKSIYON, 0), "
                       "coalesce(S_FLG_YIPRANMA, 0), coalesce(S_FLG_SORUMLULUK, 0) "
                       "FROM SOSYAL_YARDIMLAR WHERE DOSYA_ID = :PrmDosyaID ORDER BY ID LIMIT 1"),
        {{QStringLiteral(":PrmDosyaID"), key_.dosyaId}});
    // A file without a row in SOSYAL_YARDIMLAR has all six flags off. They must be in context_
    // before the first ComputeP01Row() call, which reads them for the allowances.
    const bool found = flags.next();
    const auto fileFlag = [&](int i) { return found && flags.value(i).toInt() == 1; };
    context_.sFlgYemek = fileFlag(0);
    context_.sFlgYol = fileFlag(1);
    context_.silahVisible = fileFlag(2);
    context_.direksiyonVisible = fileFlag(3);
    context_.yipranmaVisible = fileFlag(4);
    context_.sorumlulukVisible = fileFlag(5);

    // The left joins keep rows that have no person, whose FIILI_GUN then reads as 0. For a single
    // row the inner query sums only that row's person instead of the whole sheet. The lock names p
    // alone because PostgreSQL refuses FOR UPDATE on the nullable side of an outer join. The sort
    // order also settles which row remember() sees last.
    QSqlQuery q = runSql(
        QStringLiteral(
            "SELECT p.ID, coalesce(p.BORDRO_KISI_ID, 0), coalesce(p.ELLE_GIRIS_FLG, 0), "
            "p.ISE_BASLAMA_TARIHI IS NOT NULL, p.ISTEN_AYRILMA_TARIHI IS NOT NULL, "
            "coalesce(p.GERCEK_GUN_HESABI, 0), coalesce(p.SABIT_GUN_HESABI, 0), "
            "b.KISMISURELICALISMAORANI, coalesce(b.S_SILAH, 0), coalesce(b.S_DIREKSIYON, 0), "
            "coalesce(b.S_YIPRANMA, 0), coalesce(b.S_SORUMLULUK, 0), coalesce(v.FIILI_GUN, 0), ") +
            dayColumns(QStringLiteral("p.G_")) +
            QStringLiteral(" FROM PUANTAJ_1 p "
                           "LEFT JOIN BORDRO_KISI_BILGILERI b ON b.ID = p.BORDRO_KISI_ID "
                           "LEFT JOIN (SELECT BORDRO_KISI_ID, sum(FIILI_GUN) AS FIILI_GUN "
                           "FROM V_PUANTAJ_1_MESAI WHERE HAKEDIS_ID = :PrmHakedisID "
                           "AND DOSYA_POZ_ID = :PrmDosyaPozID AND (CAST(:PrmID AS integer) = 0 OR "
                           "BORDRO_KISI_ID = (SELECT k.BORDRO_KISI_ID FROM PUANTAJ_1 k "
                           "WHERE k.ID = CAST(:PrmID AS integer))) GROUP BY BORDRO_KISI_ID) v "
                           "ON v.BORDRO_KISI_ID = p.BORDRO_KISI_ID "
                           "WHERE p.HAKEDIS_ID = :PrmHakedisID AND p.DOSYA_POZ_ID = :PrmDosyaPozID "
                           "AND (CAST(:PrmID AS integer) = 0 OR p.ID = CAST(:PrmID AS integer)) "
                           "ORDER BY p.SIRA_NO, p.ID FOR UPDATE OF p"),
        {{QStringLiteral(":PrmHakedisID"), key_.hakedisId},
         {QStringLiteral(":PrmDosyaPozID"), key_.dosyaPozId},
         {QStringLiteral(":PrmID"), rowId}});
    // One reader for all rows, so a text found in many cells is parsed once. It refers to the code
    // table in context_, which must not be replaced while the loop runs.
    P01CellReader reader(context_.codes);
    while (q.next()) {
        // Rows entered by hand keep their stored figures: they are neither calculated nor written,
        // and they do not reach remember() or inKind().
        if (q.value(2).toInt() == 1)
            continue;
        Computed row;
        P01RowInput &in = row.input;
        in.id = q.value(0).toInt();
        in.bordroKisiId = q.value(1).toInt();
        in.iseBaslamaVar = q.value(3).toBool();
        in.istenAyrilmaVar = q.value(4).toBool();
        in.gercekGunHesabi = q.value(5).toInt() == 1;
        in.sabitGunHesabi = q.value(6).toInt() == 1;
        in.kismiSureliOran = q.value(7).toString();
        in.silah = q.value(8).toInt() == 1;
        in.direksiyon = q.value(9).toInt() == 1;
        in.yipranma = q.value(10).toInt() == 1;
        in.sorumluluk = q.value(11).toInt() == 1;
        in.fiiliGun = Decimal::fromVariant(fieldValue(q, 12)).value_or(Decimal());
        // Thirteen fields come before the day columns, so index 13 is G_1 and 43 is G_31. A column
        // added to the SELECT ahead of them shifts this number. A NULL cell becomes an empty
        // string, which the calculation counts as an empty day.
        for (int day = 0; day < 31; ++day)
            in.cells[day] = q.value(13 + day).toString();
        row.figures = ComputeP01Row(context_, in, reader);
        // ComputeP01Row() leaves ikramiye and tediye untouched. The step gets the figures before
        // write(), so what it sets in them is stored by the same UPDATE.
        if (steps_.bonusAndTediye)
            steps_.bonusAndTediye(in, row.figures);
        rows.append(row);
    }
    write(rows);
    tx.commit();
    // The lists kept in memory change only after the commit, so an error thrown by write() leaves
    // them as they were.
    for (const Computed &row : rows)
        remember(row);
    return rows;
}

// Sends all rows as one JSON array in one parameter, so a sheet costs one statement however many
// rows it has. No rows means no statement.
void P01RowCalculator::write(const QList<Computed> &rows)
{
    if (rows.isEmpty())
        return;
    QString values(QLatin1Char('['));
    for (const Computed &row : rows) {
        // The text starts with the opening bracket, so a size above 1 means that a row is already
        // there and a comma is due.
        if (values.size() > 1)
            values += QLatin1Char(',');
        appendJson(values, row.input.id, row.figures);
    }
    values += QLatin1Char(']');
    try {
        runSql(kWrite, {{QStringLiteral(":PrmSatirlar"), values}});
    } catch (const AppError &error) {
        // The error is thrown again as AppError with the table name worked into its text. It
        // leaves pass() before the commit is reached.
        throw AppError(PostFailedText(QStringLiteral("PUANTAJ_1"), error.message()));
    }
}

// Merges one row into the state kept for the sheet. Codes are added in the order met and without
// repeats, and codes no longer used are not taken out. bosGunSayisi_ is simply replaced, so after
// a whole pass it belongs to the last row.
void P01RowCalculator::remember(const Computed &row)
{
    for (const QString &code : row.figures.kullanilanKodlar)
        if (!kullanilanKodlar_.contains(code))
            kullanilanKodlar_.append(code);
    bosGunSayisi_ = row.figures.bosGunSayisi;
    // An unset value means that the item keeps no list of empty rows, which is different from
    // false: false takes the row off the list.
    if (!row.figures.empty)
        return;
    // Removing first keeps an id from being listed twice when a row is still empty on
    // recalculation, and drops a row that has been filled since.
    bosSatirlar_.removeAll(row.input.id);
    if (*row.figures.empty)
        bosSatirlar_.append(row.input.id);
}

// Runs the in-kind step for rows that belong to a person. Hourly items have none, and the step
// itself may be unset.
void P01RowCalculator::inKind(const QList<Computed> &rows)
{
    if (!steps_.inKind || context_.hourly())
        return;
    for (const Computed &row : rows)
        if (row.input.bordroKisiId > 0)
            steps_.inKind(row.input.id, row.input.bordroKisiId);
}

// Recalculates one row. An id of 0 or less must stop here, because pass() would take 0 for the
// whole sheet.
void P01RowCalculator::PuantajSatirHesaplari(int rowId)
{
    if (rowId <= 0)
        return;
    // The rollback object restores the old value on leaving, also when pass() throws; a flag left
    // set would make QPuantajAfterPost() ignore later posts.
    QScopedValueRollback guard(calculating_, true);
    const QList<Computed> rows = pass(rowId);
    if (!lTaraYapiliyor_)
        inKind(rows);
}

// Follows a saved row: recalculates it, then has the database bring the person's record up to date
// for the start date of the sheet. A post that arrives while a calculation is running is ignored,
// so the calculation cannot start itself again.
void P01RowCalculator::QPuantajAfterPost(int rowId)
{
    if (calculating_ || key_.locked)
        return;
    PuantajSatirHesaplari(rowId);
    const int person =
        QueryScalarDefault(QStringLiteral("SELECT BORDRO_KISI_ID FROM PUANTAJ_1 WHERE ID = :PrmID"),
                           0, {{QStringLiteral(":PrmID"), rowId}})
            .toInt();
    // The lookup gives 0 for a row without a person, and no update is made then. It comes after
    // the recalculation, so the function is called when the new figures are already stored.
    if (person > 0)
        runSql(QStringLiteral("SELECT FN_BORDRO_KISI_YI_UPDATE_PUANTAJ(:PrmKisi, "
                              "CAST(:PrmTarih AS timestamp(3)), :PrmDosyaID)"),
               {{QStringLiteral(":PrmKisi"), person},
                {QStringLiteral(":PrmTarih"), key_.basTarihi},
                {QStringLiteral(":PrmDosyaID"), key_.dosyaId}});
}

// Recalculates and stores the whole sheet and nothing more: no in-kind step, no reset and no leave
// counters. PuantajYenidenHesapla() does those as well.
void P01RowCalculator::TumSatirlariHesapla()
{
    QScopedValueRollback whole(lTaraYapiliyor_, true);
    QScopedValueRollback guard(calculating_, true);
    pass(0);
}

// The full recalculation, for one row or with id 0 for the sheet. In-kind meal and transport marks
// are reset before pass(), and the in-kind step and the leave counters follow it, so they start
// from stored figures. inKind() is called directly here because lTaraYapiliyor_ is set.
void P01RowCalculator::PuantajYenidenHesapla(int id)
{
    if (key_.locked)
        return;
    QScopedValueRollback whole(lTaraYapiliyor_, true);
    QScopedValueRollback guard(calculating_, true);
    if (!context_.hourly())
        AyniYemekYolSifirla(id);
    const QList<Computed> rows = pass(id);
    inKind(rows);
    TisIzinleriOzlugeYaz(id, columnCode_);
}

// Sets the in-kind meal and transport values to 0 on days whose cell is not exactly the working
// code, and keeps the others. A cell with hours added to the code differs from it and is reset
// too. Rows without a person are left alone.
void P01RowCalculator::AyniYemekYolSifirla(int rowId)
{
    if (key_.locked)
        return;
    const P01Code *working = context_.codes.builtIn(1);
    QStringList sets;
    // Builds 62 assignments, two for each day. Day 5 gives AYEMEK_5 = CASE WHEN G_5 IS DISTINCT
    // FROM :PrmX THEN 0 ELSE AYEMEK_5 END. IS DISTINCT FROM also holds for a NULL cell, where a
    // plain unequal sign would give NULL and keep the old value.
    for (int day = 1; day <= 31; ++day)
        for (const QString &prefix : {QStringLiteral("AYEMEK_"), QStringLiteral("AYOL_")})
            sets << QStringLiteral(
                        "%1%2 = CASE WHEN G_%2 IS DISTINCT FROM :PrmX THEN 0 ELSE %1%2 END")
                        .arg(prefix)
                        .arg(day);
    runSql(QStringLiteral("UPDATE PUANTAJ_1 SET ") + sets.join(QStringLiteral(", ")) +
               QStringLiteral(" WHERE HAKEDIS_ID = :PrmHakedisID AND DOSYA_POZ_ID = :PrmDosyaPozID "
                              "AND BORDRO_KISI_ID > 0 "
                              "AND (CAST(:PrmID AS integer) = 0 OR ID = CAST(:PrmID AS integer))"),
           {{QStringLiteral(":PrmX"), working ? working->kod : QStringLiteral("x")},
            {QStringLiteral(":PrmHakedisID"), key_.hakedisId},
            {QStringLiteral(":PrmDosyaPozID"), key_.dosyaPozId},
            {QStringLiteral(":PrmID"), rowId}});
}

// Refreshes the union leave counters in the personnel records for the persons of one row or of the
// sheet. A blank code does nothing, so a caller without a code can call it freely.
void P01RowCalculator::TisIzinleriOzlugeYaz(int rowId, const QString &code)
{
    if (key_.locked || code.trimmed().isEmpty())
        return;
    QList<int> items, persons;
    QSqlQuery q =
        runSql(QStringLiteral("SELECT DOSYA_POZ_ID, BORDRO_KISI_ID FROM PUANTAJ_1 "
                              "WHERE HAKEDIS_ID = :PrmHakedisID AND DOSYA_POZ_ID = :PrmDosyaPozID "
                              "AND BORDRO_KISI_ID > 0 "
                              "AND (CAST(:PrmID AS integer) = 0 OR ID = CAST(:PrmID AS integer))"),
               {{QStringLiteral(":PrmHakedisID"), key_.hakedisId},
                {QStringLiteral(":PrmDosyaPozID"), key_.dosyaPozId},
                {QStringLiteral(":PrmID"), rowId}});
    // The two lists grow together: position i of items and of persons comes from the same row, and
    // they are passed on as two arrays of equal length.
    while (q.next()) {
        items << q.value(0).toInt();
        persons << q.value(1).toInt();
    }
    if (persons.isEmpty())
        return;
    // A code of one counter refreshes that counter; any other code refreshes
    // all eight, each with the days of its own code.
    QList<std::pair<QString, QString>> counters;
    for (const auto &counter : unionLeaveCounters())
        if (TrUpperCase(counter.first) == TrUpperCase(code.trimmed()))
            counters << counter;
    if (counters.isEmpty())
        counters = unionLeaveCounters();
    // One call per counter, each for the year and month in which the payment period starts and
    // with the same items and persons.
    for (const auto &[leaveCode, field] : counters)
        runSql(QStringLiteral("SELECT FN_TISIZINLERI_OZLUKYAZ(:PrmHakedisID, :PrmYil, :PrmAy, "
                              ":PrmKod, :PrmAlan, CAST(:PrmPozlar AS integer[]), "
                              "CAST(:PrmKisiler AS integer[]))"),
               {{QStringLiteral(":PrmHakedisID"), key_.hakedisId},
                {QStringLiteral(":PrmYil"), key_.hakedisBasTarihi.year()},
                {QStringLiteral(":PrmAy"), key_.hakedisBasTarihi.month()},
                {QStringLiteral(":PrmKod"), leaveCode},
                {QStringLiteral(":PrmAlan"), field},
                {QStringLiteral(":PrmPozlar"), integerArrayParameter(items)},
                {QStringLiteral(":PrmKisiler"), integerArrayParameter(persons)}});
}
