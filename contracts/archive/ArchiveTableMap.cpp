/*
 * Holds the fixed list of tables a transfer archive is made of and answers two questions about a
 * table name: which archive entry it has, and which columns the connected database gives it. The
 * list is compiled in and built once, and FindArchiveTable hands out pointers into that one copy.
 * LiveTableColumns does not consult the list: it asks the database's catalogue on each call, so a
 * table can have an entry here and still have no columns there. Code that goes over the list has
 * to be ready for that. Both lookups ignore the case of the name they are given.
 */
#include "ArchiveTableMap.h"

#include "SqlRunner.h"

// An entry gives the table's place, name, member file, key column and the rule that picks its
// rows. Entry 3, for example, keeps DOSYA_HAKEDIS in 1253358.xml, with HAKEDIS_ID as key and its
// rows chosen by DOSYA_ID. The number repeats the position, 1 to 94, so a new table goes at the
// end with the next number; one put in the middle would shift the order and the numbers behind it.
// Member file names belong to the archive's format: after a rename, archives already written no
// longer match. POZ_GUNCEL_ISVEREN_ORANI is the one entry with an empty key.
const QList<ArchiveTable> &ArchiveTableMap()
{
    // The order is the archive's: export writes and import stages in it.
    static const QList<ArchiveTable> map = {
        {1, QStringLiteral("DOSYA"), QStringLiteral("125641.xml"), QStringLiteral("DOSYA_ID"), ArchiveRows::F},
        {2, QStringLiteral("DOSYA_FAZLA_MESAI_POZ_LISTE"), QStringLiteral("2153541.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {3, QStringLiteral("DOSYA_HAKEDIS"), QStringLiteral("1253358.xml"), QStringLiteral("HAKEDIS_ID"), ArchiveRows::F},
        {4, QStringLiteral("DOSYA_IS_GRUP"), QStringLiteral("3691454.xml"), QStringLiteral("IS_GRUP_ID"), ArchiveRows::F},
        {5, QStringLiteral("DOSYA_POZ"), QStringLiteral("2514146.xml"), QStringLiteral("DOSYA_POZ_ID"), ArchiveRows::F},
        {6, QStringLiteral("DOSYA_POZ_PUANTAJ_BASLIK"), QStringLiteral("26145811.xml"), QStringLiteral("ID"), ArchiveRows::I},
        {7, QStringLiteral("DOSYA_POZ_TATIL_SEC"), QStringLiteral("28125314.xml"), QStringLiteral("ID"), ArchiveRows::I},
        {8, QStringLiteral("DOSYA_SOZLESME_ARTIS"), QStringLiteral("365811274.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {9, QStringLiteral("DOSYA_SURE_UZATIM"), QStringLiteral("2842514.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {10, QStringLiteral("DOSYA_YEMEK_YOL_PARAM"), QStringLiteral("3012015316.xml"), QStringLiteral("SATIRID"), ArchiveRows::F},
        {11, QStringLiteral("GECIKME_CEZASI"), QStringLiteral("3012015318.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {12, QStringLiteral("HAKEDIS_DIZI_PUSULASI"), QStringLiteral("4825314.xml"), QStringLiteral("DIZI_ID"), ArchiveRows::P},
        {13, QStringLiteral("HAKEDIS_KESINTI"), QStringLiteral("28189514.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {14, QStringLiteral("HAKEDIS_METRAJ"), QStringLiteral("53685122.xml"), QStringLiteral("METRAJ_ID"), ArchiveRows::P},
        {15, QStringLiteral("HAKEDIS_METRAJ_DETAY"), QStringLiteral("45812586.xml"), QStringLiteral("ID"), ArchiveRows::Q},
        {16, QStringLiteral("ISYERI_TESLIM"), QStringLiteral("3012015319.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {17, QStringLiteral("METRAJ_GRUP"), QStringLiteral("852145011.xml"), QStringLiteral("GRUP_ID"), ArchiveRows::Q},
        {18, QStringLiteral("POZ_GUNCEL_ISVEREN_ORANI"), QStringLiteral("3012015317.xml"), {}, ArchiveRows::F},
        {19, QStringLiteral("PUANTAJ_1"), QStringLiteral("281015314.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {20, QStringLiteral("PUANTAJ_2"), QStringLiteral("28102314.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {21, QStringLiteral("PUANTAJ_3"), QStringLiteral("28125303.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {22, QStringLiteral("PUANTAJ_4"), QStringLiteral("281215104.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {23, QStringLiteral("PUANTAJ_5"), QStringLiteral("281253150.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {24, QStringLiteral("PUANTAJ_5_1"), QStringLiteral("281253151.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {25, QStringLiteral("PUANTAJ_6"), QStringLiteral("206125314.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {26, QStringLiteral("PUANTAJ_7"), QStringLiteral("281207314.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {27, QStringLiteral("PUANTAJ_8"), QStringLiteral("2812508314.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {28, QStringLiteral("PUANTAJ_9"), QStringLiteral("2810925314.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {29, QStringLiteral("PUANTAJ_10"), QStringLiteral("2812531014.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {30, QStringLiteral("PUANTAJ_11"), QStringLiteral("2812115314.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {31, QStringLiteral("PUANTAJ_12"), QStringLiteral("2812125314.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {32, QStringLiteral("PUANTAJ_13"), QStringLiteral("2812135314.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {33, QStringLiteral("PUANTAJ_14"), QStringLiteral("2812145314.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {34, QStringLiteral("PUANTAJ_15"), QStringLiteral("2812155314.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {35, QStringLiteral("PUANTAJ_16"), QStringLiteral("2812165314.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {36, QStringLiteral("PUANTAJ_17"), QStringLiteral("3012015314.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {37, QStringLiteral("ZVARGENEL"), QStringLiteral("3012015315.xml"), QStringLiteral("DEGID"), ArchiveRows::S1},
        {38, QStringLiteral("DOSYA_F_F_MADDE8"), QStringLiteral("2506084251.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {39, QStringLiteral("DOSYA_PERS"), QStringLiteral("2506084349.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {40, QStringLiteral("DOSYA_YETKI"), QStringLiteral("2506084408.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {41, QStringLiteral("HAKEDIS_ICMAL"), QStringLiteral("2506084420.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {42, QStringLiteral("DOSYA_CEZA_KESINTISI"), QStringLiteral("1111141257.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {43, QStringLiteral("FF_SAGLIK_DETAY"), QStringLiteral("801151546.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {44, QStringLiteral("DOSYA_KOMISYON_KURULMASI"), QStringLiteral("3001151544.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {45, QStringLiteral("DOSYA_KABUL_TALEBI"), QStringLiteral("3001151645.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {46, QStringLiteral("DOSYA_KABUL_TEKLIFI"), QStringLiteral("3001151746.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {47, QStringLiteral("DOSYA_KABUL_TUTANAGI"), QStringLiteral("3001151847.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {48, QStringLiteral("PUANTAJ_18"), QStringLiteral("2704151627.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {49, QStringLiteral("DOSYA_SOZLESME_ARTIS_DETAY"), QStringLiteral("0909151504.xml"), QStringLiteral("ID"), ArchiveRows::I},
        {50, QStringLiteral("HAKEDIS_YUKLENEN_DOKUMANLAR"), QStringLiteral("0909151605.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {51, QStringLiteral("BORDRO_KISI_BILGILERI"), QStringLiteral("1412151101.xml"), QStringLiteral("ID"), ArchiveRows::S2},
        {52, QStringLiteral("BORDRO_KISI_ISE_GIRIS_CIKIS"), QStringLiteral("2812151218.xml"), QStringLiteral("ID"), ArchiveRows::K},
        {53, QStringLiteral("BORDRO_ICRA_KESINTISI"), QStringLiteral("1003161711.xml"), QStringLiteral("ID"), ArchiveRows::K},
        {54, QStringLiteral("DOSYA_TEMINAT"), QStringLiteral("2204162034.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {55, QStringLiteral("BIRIM_KASE"), QStringLiteral("230920161616.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {56, QStringLiteral("PUANTAJ_19"), QStringLiteral("1310161337.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {57, QStringLiteral("ARAC_GRUP_TANIMLARI"), QStringLiteral("011120161710.xml"), QStringLiteral("ID"), ArchiveRows::A},
        {58, QStringLiteral("ARAC_HAVUZU"), QStringLiteral("011120161820.xml"), QStringLiteral("ID"), ArchiveRows::A},
        {59, QStringLiteral("BORDRO_KISI_DOKUMANLAR"), QStringLiteral("1912161315.xml"), QStringLiteral("ID"), ArchiveRows::K},
        {60, QStringLiteral("BORDRO_KISI_ENGEL_DURUMU"), QStringLiteral("2012161318.xml"), QStringLiteral("ID"), ArchiveRows::K},
        {61, QStringLiteral("PUANTAJ_20"), QStringLiteral("1501171517.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {62, QStringLiteral("PUANTAJ_21"), QStringLiteral("1601171527.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {63, QStringLiteral("PUANTAJ_22"), QStringLiteral("1701171537.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {64, QStringLiteral("HAKEDIS_ELK_ARKA_KAPAK"), QStringLiteral("1901171231.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {65, QStringLiteral("HAKEDIS_ELK_DAGITIM_BEDELI"), QStringLiteral("2001171202.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {66, QStringLiteral("FIRMA"), QStringLiteral("2601171700.xml"), QStringLiteral("FIRMAID"), ArchiveRows::S3},
        {67, QStringLiteral("BORDRO_KISI_BES"), QStringLiteral("2701171730.xml"), QStringLiteral("ID"), ArchiveRows::K},
        {68, QStringLiteral("BORDRO"), QStringLiteral("1602171449.xml"), QStringLiteral("ID"), ArchiveRows::K},
        {69, QStringLiteral("BORDRO_KISI_SENDIKALAR"), QStringLiteral("2004171022.xml"), QStringLiteral("ID"), ArchiveRows::K},
        {70, QStringLiteral("BORDRO_KISI_SOSYAL_YARDIMLAR"), QStringLiteral("2104171135.xml"), QStringLiteral("ID"), ArchiveRows::K},
        {71, QStringLiteral("DOSYA_SOSYAL_YARDIMLAR"), QStringLiteral("2204171240.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {72, QStringLiteral("DOSYA_VARDIYA"), QStringLiteral("2304171024.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {73, QStringLiteral("FIRMA_SGK_MUAFIYETI"), QStringLiteral("2404171218.xml"), QStringLiteral("ID"), ArchiveRows::S3},
        {74, QStringLiteral("SOSYAL_YARDIMLAR"), QStringLiteral("2504171504.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {75, QStringLiteral("SENDIKA_TANIMLARI"), QStringLiteral("2704171109.xml"), QStringLiteral("ID"), ArchiveRows::S4},
        {76, QStringLiteral("BORDRO_KISI_YI"), QStringLiteral("0706171009.xml"), QStringLiteral("ID"), ArchiveRows::K},
        {77, QStringLiteral("PUANTAJ_23"), QStringLiteral("2107171352.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {78, QStringLiteral("PUANTAJ_23_ARAC"), QStringLiteral("2107171520.xml"), QStringLiteral("ID"), ArchiveRows::S5},
        {79, QStringLiteral("DP_ARTIK_GUN"), QStringLiteral("1808171726.xml"), QStringLiteral("ID"), ArchiveRows::I},
        {80, QStringLiteral("BORDRO_KISI_YI_DILEKCE"), QStringLiteral("1809171022.xml"), QStringLiteral("ID"), ArchiveRows::K},
        {81, QStringLiteral("BORDRO_KISI_COCUK"), QStringLiteral("2009171611.xml"), QStringLiteral("ID"), ArchiveRows::K},
        {82, QStringLiteral("TISTANIM"), QStringLiteral("020120201002.xml"), QStringLiteral("TISID"), ArchiveRows::S6},
        {83, QStringLiteral("SOSYAL_YARDIMLAR_EKLENEN"), QStringLiteral("020120201003.xml"), QStringLiteral("ID"), ArchiveRows::S7},
        {84, QStringLiteral("SOSYAL_YARDIMLAR_EKLENEN_PERSONEL"), QStringLiteral("020120201004.xml"), QStringLiteral("ID"), ArchiveRows::S8},
        {85, QStringLiteral("ELEKTRIK_SANAYI"), QStringLiteral("050620201142.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {86, QStringLiteral("PERSONEL_TEDIYE"), QStringLiteral("180720201414.xml"), QStringLiteral("TEDIYEID"), ArchiveRows::F},
        {87, QStringLiteral("KALEM_SOSYAL_YARDIMLAR"), QStringLiteral("9204171240.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {88, QStringLiteral("DONEMSEL_YEMEK_YOL"), QStringLiteral("9204171241.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {89, QStringLiteral("DONEMSELYEMEKYOLFF"), QStringLiteral("9204171242.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {90, QStringLiteral("KDV_HESAP_TABLOSU_RAPOR"), QStringLiteral("9904171277.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {91, QStringLiteral("TEVKIFAT_HESAP_TABLOSU_RAPOR"), QStringLiteral("9904171278.xml"), QStringLiteral("ID"), ArchiveRows::F},
        {92, QStringLiteral("BORDRO_KISI_GELIRVERGISI"), QStringLiteral("9904171888.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {93, QStringLiteral("PUANTAJ_24"), QStringLiteral("131020261001.xml"), QStringLiteral("ID"), ArchiveRows::P},
        {94, QStringLiteral("HAKEDIS_OIV_DETAY"), QStringLiteral("131020261002.xml"), QStringLiteral("ID"), ArchiveRows::P},
    };
    // The static list is built on the first call, which C++ guarantees to happen once even when
    // threads race for it, and it lives until the program ends. The reference, and pointers taken
    // into the list, therefore stay valid, and the const type keeps callers from changing an
    // entry. DOSYA's member file is the same literal as ArchiveFileListFile in the header,
    // 125641.xml. The two have to change together, or the member every archive must carry would no
    // longer be the one DOSYA's entry names.
    return map;
}

// Gives the entry of a table, or null when the list does not have it, so the result has to be
// checked before use. The pointer leads into the shared list: the caller does not own it, must not
// delete it and may keep it. The whole name has to match: PUANTAJ_1 finds entry 19 and not
// PUANTAJ_10, and a name with a schema in front finds nothing.
const ArchiveTable *FindArchiveTable(const QString &table)
{
    // The loop variable has to be a reference: a copy would end with its pass and leave the
    // returned address dangling. The comparison folds case by Unicode rules and not by the
    // system's language, so dosya_hakedis finds DOSYA_HAKEDIS on a Turkish system too, while a
    // spelling with a dotless ı does not. The scan stops at the first hit, so a second entry for
    // the same table would never be found.
    for (const ArchiveTable &entry : ArchiveTableMap())
        if (entry.table.compare(table, Qt::CaseInsensitive) == 0)
            return &entry;
    // An empty name ends here too, since no entry has an empty table name. Null speaks only of the
    // archive's list; it does not tell whether the database has the table.
    return nullptr;
}

// Reads the columns from information_schema, so the answer follows the database as it is at this
// moment. In PostgreSQL that view shows only columns the connected role owns or has some privilege
// on, so an empty list can also mean a table the role may not see. Nothing is cached: code that
// handles many rows of one table does better to ask once and keep the list.
QStringList LiveTableColumns(const QString &table)
{
    // PostgreSQL stores unquoted names in lower case, so the name is lowered for the search and
    // the columns are raised for the result: DOSYA looks for dosya, and its dosya_id comes back as
    // DOSYA_ID. A table created with quoted capitals is not found this way. The name travels as a
    // bound parameter and is not pasted into the SQL; the cast gives it the text type that the
    // collation is attached to. current_schema() confines the search to one schema, so a table of
    // the same name elsewhere adds no columns.
    QStringList columns;
    // Names fold the plain ASCII way: under the database's Turkish rules
    // "DOSYA_HAKEDIS" would become "dosya_hakedıs" and match nothing.
    QSqlQuery q = runSql(QStringLiteral("SELECT upper(column_name COLLATE \"C\") FROM "
                                        "information_schema.columns WHERE table_schema = "
                                        "current_schema() AND table_name = "
                                        "lower(CAST(:PrmTablo AS text) COLLATE \"C\") "
                                        "ORDER BY ordinal_position"),
                         {{QStringLiteral(":PrmTablo"), table}});
    // A fresh result stands before its first row, so next() has to come before the first value(0).
    // When no table matches, it is false at once and the list stays empty, with no error raised
    // here.
    while (q.next())
        columns << q.value(0).toString();
    // The names have the same upper-case form as RowsetColumn names, so the two can be compared as
    // they are.
    return columns;
}
