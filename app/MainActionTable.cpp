/*
 * Holds the main window's actions as one fixed list and answers questions about it: an action by
 * name, the groups of a page, the target and caption of a quick button. The list is built once, on
 * the first request, and is only read afterwards. Its row order matters, because the order of the
 * ribbon groups is derived from it. The action names tie the parts together: quick button targets
 * are names from this list, and the handlers look up their permission ids by the same names.
 */
#include "MainActionTable.h"

namespace {

// The page names serve as keys as well as captions: rows are matched to a page by comparing this
// text, so the rows and MainRibbonPages must use the same constants.
const QString kPageFile = QStringLiteral("Dosya");
const QString kPagePayment = QStringLiteral("Hakediş");
const QString kPageDefinitions = QStringLiteral("Tanımlar");
const QString kPageReference = QStringLiteral("Fiyat Farkı Verileri");
const QString kPagePersonnel = QStringLiteral("Personel ve Bordro");
const QString kPageReports = QStringLiteral("Raporlar");
const QString kPageSystem = QStringLiteral("Sistem");
const QString kPageHelp = QStringLiteral("Yardım");

// IsDropDownGroup recognises the group by this text alone, so a group of the same name on another
// page would become a drop-down button too.
const QString kGroupSamples = QStringLiteral("Örnekler");

// Rows take their page and group from the assignments above them, so a row moved within the
// function also moves on the ribbon. The two numbers after the caption are the tag and the
// permission id. They are often equal but independent: the price-difference row has tag 90 and
// permission 0.
QList<MainActionInfo> buildTable()
{
    QList<MainActionInfo> t;
    QString page;
    QString group;
    // Captures by reference, so a call sees the page and group last assigned. The result is the
    // new row's index, which hide needs; an index stays right when the list grows, while a
    // reference to the row might not.
    auto add = [&](const char *name, const char *caption, int tag, int permission,
                   QStringList openers = {}) {
        MainActionInfo a;
        a.name = QString::fromLatin1(name);
        a.caption = QString::fromUtf8(caption);
        a.tag = tag;
        a.permission = permission;
        a.page = page;
        a.group = group;
        a.openers = std::move(openers);
        t.append(a);
        return t.size() - 1;
    };
    auto hide = [&](qsizetype index) { t[index].hidden = true; };
    auto one = [](const char *opener) { return QStringList{QString::fromLatin1(opener)}; };

    page = kPageFile;
    group = QStringLiteral("Dosya");
    add("AcDosyaListesi", "Dosya Listesi", 1, 1, one("ShowFileList"));
    add("AcDosyaYonetimi", "Dosya Yöneticisi", 0, 1, one("ShowFileList"));
    add("AcYeniDosya", "Yeni Dosya", 2, 2, one("OpenContractFile"));
    // A row without openers waits for no screen: MainActions::isAvailable finds nothing missing
    // and returns true.
    add("AcDosyaKapat", "Aktif Dosyayı Kapat", 0, 0);
    // Both openers are required, since the handler may ask FileAccess before it opens the file.
    // With only one registered the action stays unavailable.
    add("acSozlesmeBilgileri", "Sözleşme Bilgileri", 4, 4,
        {QStringLiteral("FileAccess"), QStringLiteral("OpenContractFile")});
    group = QStringLiteral("Devam Eden İş");
    add("AcDevamEden", "Devam Eden İş Tanımları", 0, 0, one("ShowDevamEden"));

    page = kPagePayment;
    group = QStringLiteral("Hakediş");
    add("AcH_HakedisListesi", "Hakediş No ve Tarihleri", 6, 6, one("ShowHakedisListesi"));
    add("AcH_DosyaSozlesmePozlari", "Sözleşme Kalemleri", 10, 10, one("ShowDosyaSozlesmePozlari"));
    add("AcH_YesilDefter", "Metraj İcmali (Yeşil Defter)", 12, 12, one("ShowYesilDefter"));
    add("AcH_YapilanIsler", "Yapılan İşler Listesi", 13, 13, one("ShowYapilanIslerListesi"));
    add("AcH_HakedisKapaklari", "Hakediş Kapakları", 14, 14, one("ShowHakedisKapak"));
    add("AcH_HakedisOzeti", "Hakediş Özeti", 15, 15, one("ShowHakedisOzeti"));
    group = QStringLiteral("Hesaplar");
    // The handler chooses a single screen from the payment's data at run time, so the action waits
    // for all five, whichever will be chosen.
    add("AcH_FiyatFarkiHesabi", "Fiyat Farkı Hesabı", 90, 0,
        {QStringLiteral("ShowFiyatFarkiHizmet_3"), QStringLiteral("ShowFiyatFarkiHizmet_3a"),
         QStringLiteral("ShowFiyatFarkiMal_1"), QStringLiteral("ShowFiyatFarkiMal_2"),
         QStringLiteral("ShowFiyatFarkiMal_2a")});
    add("AcH_Bordro", "Bordro", 41, 41, one("ShowBordro"));
    add("AcH_Ek_Uygulamalar", "Ek Uygulamalar", 100, 0, one("OpenSupplementary"));
    add("AcRaporlar", "Raporlar", 0, 0, one("ShowTopluRapor"));

    page = kPageDefinitions;
    group = QStringLiteral("Kurum");
    add("AcKurumBilgileri", "Kurum Bilgileri", 16, 16, one("ShowKurumBilgileri"));
    add("AcBirimTanim", "Birim Tanımları", 17, 17, one("ShowBirim"));
    add("AcGorevlilerHavuzu", "Görevliler Havuzu", 36, 36, one("ShowGorevlilerHavuzu"));
    add("AcGorevTanimlari", "Görev Tanımları", 0, 0, one("ShowTanimlar"));
    group = QStringLiteral("Firma ve Kalemler");
    add("AcFirmaTanimlari", "Firma Tanımları", 0, 0, one("ShowFirmaListesi"));
    add("ac_IsyeriTanimlari", "İş Yeri Tanımları", 0, 0, one("ShowIsyeriBilgileri"));
    add("AcPozTanimlari", "Mal/Hizmet Kalemleri Havuzu", 21, 0, one("ShowPozTanim"));
    group = QStringLiteral("Araç ve Makine");
    // This row and the next share tag 43 and permission 43, so a tag does not identify an action;
    // the name does.
    add("AcAracGrupTanimlari", "Araç Grup Tanımları", 43, 43, one("ShowTanimlar"));
    add("AcAracHavuzu", "Araç Havuzu", 43, 43, one("ShowAracHavuzu"));
    add("acMakineAnalizi", "Makine Analizi", 0, 0, one("ShowMakineAnalizi"));
    add("acAmortisman", "Makine Amortismanları", 0, 0, one("ShowAmortisman"));
    group = QStringLiteral("Puantaj");
    add("AcMesaiTurTanim", "Puantaj Cetveli Mesai Tür Tanımları", 23, 23, one("ShowMesaiTurTanim"));
    add("AcResmiTatil", "Resmi Tatil Günleri", 24, 24, one("ShowResmiTatil"));
    add("AcElektrikFonlari", "Elektrik Fonları", 0, 0, one("ShowElektrikFonlari"));

    page = kPageReference;
    group = QStringLiteral("Endeksler");
    add("AcFiyatFarkiEndeksleri", "Fiyat Farkı Endeksleri", 18, 0, one("ShowFiyatFarkiEndeks"));
    add("AcEndeksGuncelle", "Endeksleri Güncelle", 30, 0, one("UpdateReferenceData"));
    add("AcAkaryakitBayiSatis", "Akaryakıt Bayi Satış Listesi (Günlük)", 19, 19,
        one("ShowAkaryakitBayiSatis"));
    add("acOrtalamaAkaryakit", "Aylık Ortalama Akaryakıt Bayi Satış Fiyatı", 0, 0,
        one("ShowAkaryakitAylikBayiSatis"));
    group = QStringLiteral("Vergiler");
    add("AcTevkifatOranlari", "Tevkifat Oranları", 0, 0, one("ShowTevkifatOranlari"));
    add("AcOTVTutarlari", "ÖTV Tutarları", 0, 0, one("ShowOTVTutarlari"));
    add("btnYeniOtvTutar", "Yeni Ötv Tutarı", 0, 0, one("ShowYeniOtvTutar"));
    add("AcOIVTutarlari", "Özel İletişim Vergisi", 0, 0, one("ShowOIVTutarlari"));
    add("acAkaryakitVergiOranlari", "Akaryakıt Vergi Oranları", 0, 0,
        one("ShowAkaryakitVergiOrani"));
    group = QStringLiteral("Elektrik");
    add("AcElektrikTarifeleri", "Elektrik Tarifeleri", 0, 0, one("ShowElektrikTarifeleri"));
    add("AcFFEsasElektrikEndeks", "F.F. Esas Elektrik Endeksleri (A1-A2)", 0, 0,
        one("ShowFFEsasElektrikEndeksler"));
    add("AcFFEsasElektrik", "F.F. Esas Elektrik Tavan Fiyatları", 0, 0,
        one("ShowFFEsasElektrikTavanFiyatlari"));

    page = kPagePersonnel;
    group = QStringLiteral("Personel");
    add("AcPersonelOzlukDosyalari", "Personel Özlük Dosyaları", 40, 40,
        one("ShowPersonelOzlukDosyalari"));
    add("AcSendikaTanimlari", "Sendika Tanımları", 0, 0, one("ShowSendikaTanimlari"));
    add("acTisSendikalYardimlar", "TİS-Sendikal Yardımlar", 0, 0, one("ShowTisSendikalYardimlar"));
    add("ac_EBildirgeBilgileri", "E-Bildirge / Muhtasar Bilgileri", 0, 0,
        one("ShowEBildirgeBilgileri"));
    group = QStringLiteral("Bordro");
    add("AcBordroYillik", "Yıllık Maaş Bordroları", 41, 41, one("ShowBordro"));
    add("AcBordroHesapBilgileri", "Bordro Hesap Bilgileri", 42, 42,
        one("ShowBordroHesapBilgileri"));
    add("AcKidemVeIhbarHesapla", "Kıdem ve İhbar Tazminatı Hesaplama", 0, 0,
        one("ShowKidemveIhbarHesapla"));
    add("AcTumBordrolariYaz", "Tüm Bordroları Yaz", 0, 0);
    group = QStringLiteral("İşçilik");
    add("ACKik", "Kik İşçilik Hesaplamaları", 28, 28);

    page = kPageReports;
    group = QStringLiteral("Raporlar");
    add("acIstatistik", "İstatistikler", 45, 45, one("ShowMalAlimIstatistik"));
    // Hidden rows stay in the table, so FindMainAction still finds them and MainRibbonGroups still
    // counts their group.
    hide(add("Acistatistikler", "Hakediş İstatistikleri", 0, 0, one("ShowDosyaYonRapor")));
    hide(add("Acistatistik1", "Hakediş İstatistik (Bütün İşler)", 0, 0, one("ShowDosyaYonRapor")));
    hide(add("AcYonetimRaporlari", "Yönetim Raporları", 0, 0, one("ShowYonetimRaporlari")));
    add("AcRaporSablonlari", "Rapor Şablonları", 26, 26, one("ShowTemplates"));

    page = kPageSystem;
    group = QStringLiteral("Kullanıcı");
    add("AcKullaniciTanimlari", "Kullanıcı Tanımları", 20, 20, one("ShowKullanici"));
    add("AcKullaniciDegistir", "Kullanıcı Değiştir", 0, 0, one("Login"));
    add("AcKullaniciSifreDegistir", "Kullanıcı Şifre Değiştir", 0, 0, one("ShowSifreDegistir"));
    group = QStringLiteral("Program");
    add("AcAyarlar", "Ayarlar", 37, 37, one("ShowAyarlar"));
    add("AcLogTakip", "Log Takip", 0, 0, one("ShowLogTakip"));
    add("AcSqlTools", "Veri Tabanı Bakım Aracı", 25, 25);
    group = QStringLiteral("Güncelleme");
    add("AcPrgGuncelle", "Programı İnternetten Güncelle", 31, 31, one("RunProgramUpdate"));
    add("AcWebUpLog", "Güncelleme Günlüğünü Göster", 32, 32, one("ShowUpdateLog"));
    add("AcGuncelleAyar", "Güncelleme Ayarları", 33, 33, one("ShowWebUpAyar"));
    group = QStringLiteral("Çıkış");
    add("btnCikis", "Çıkış", 0, 0);

    page = kPageHelp;
    group = QStringLiteral("Yardım");
    add("AcYardim", "Tarvelo 2009 Yardımı", 0, 0);
    add("AcHakkinda", "Hakkında", 0, 0, one("ShowHakkinda"));
    add("AcTarihHesaplama", "Tarih Hesaplama", 0, 0, one("ShowTarihHesaplama"));
    add("AcKisaYol", "Program Kısayollarını Oluştur", 0, 0, one("ShowKisaYol"));
    add("acJevUzaktanDestek", "JEV Uzaktan Destek", 0, 0, one("RunHidden"));
    group = kGroupSamples;
    add("bbWUQAkisSemasi", "Tarvelo Akış Şeması", 0, 0);
    const char *samples[] = {"Örnek 1: Malzemeli Temizlik Hizmeti Alımı",
                             "Örnek 2: Şoförlü Araç Kiralama",
                             "Örnek 3: Şoförlü Araç Kiralama",
                             "Örnek 4: Malzemeli Temizlik Hizmeti Alımı",
                             "Örnek 5: Şoförlü Araç Kiralama ve Mal Alımı",
                             "Örnek 6: Personel Hizmet Alımı",
                             "Örnek 7: Personel Hizmet Alımı",
                             "Örnek 8: Akaryakıt ve Motor Yağı Alımı",
                             "Örnek 9: Elektrik Alımı"};
    // The names are numbered from 1 with two digits: i = 0 gives btnOrn01 with tag 1, i = 8 gives
    // btnOrn09 with tag 9. MainActions forms the names of its sample handlers in the same way, so
    // the two loops must agree. The bound is also the length of samples.
    for (int i = 0; i < 9; ++i) {
        const QByteArray name =
            QStringLiteral("btnOrn%1").arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1();
        add(name.constData(), samples[i], i + 1, 0);
    }
    return t;
}

} // namespace

// The function-local static is built on first use and lives until the program ends, so references
// and pointers into it stay valid. The first call must not come from another file's static
// initialiser, where the page constants above may not exist yet.
const QList<MainActionInfo> &MainActionTable()
{
    static const QList<MainActionInfo> table = buildTable();
    return table;
}

// Compares names exactly, with upper and lower case distinct: acIstatistik and AcIstatistik are
// different names. The pointer leads into the static table, so the caller must not delete it.
const MainActionInfo *FindMainAction(const QString &name)
{
    for (const MainActionInfo &a : MainActionTable())
        if (a.name == name)
            return &a;
    return nullptr;
}

QStringList MainRibbonPages()
{
    return {kPageFile,      kPagePayment, kPageDefinitions, kPageReference,
            kPagePersonnel, kPageReports, kPageSystem,      kPageHelp};
}

// Collects the groups in the order of their first row. Rows of one group need not be adjacent, as
// a repeated group is skipped. An unknown page gives an empty list.
QStringList MainRibbonGroups(const QString &page)
{
    QStringList groups;
    for (const MainActionInfo &a : MainActionTable())
        if (a.page == page && !groups.contains(a.group))
            groups.append(a.group);
    return groups;
}

QString PaymentRibbonPage()
{
    return kPagePayment;
}

bool IsDropDownGroup(const QString &group)
{
    return group == kGroupSamples;
}

QList<int> QuickButtonNumbers()
{
    return {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
}

QString QuickActionTarget(int number)
{
    // The order is fixed by the button numbers: button 10 takes entry 0 and button 100 takes entry
    // 9. The captions in QuickActionCaption rely on the same order.
    static const char *const targets[] = {"AcH_DosyaSozlesmePozlari", "AcH_HakedisListesi",
                                          "AcH_YesilDefter",          "AcH_YapilanIsler",
                                          "AcH_FiyatFarkiHesabi",     "AcH_HakedisKapaklari",
                                          "AcH_HakedisOzeti",         "AcH_Bordro",
                                          "AcH_Ek_Uygulamalar",       "AcRaporlar"};
    // Guards the array index. 55 fails the remainder test, 0 and 110 fail the range, and all three
    // give an empty name, which matches no row of the table.
    if (number < 10 || number > 100 || number % 10 != 0)
        return {};
    return QString::fromLatin1(targets[number / 10 - 1]);
}

QString QuickActionCaption(int number)
{
    static const char *const captions[] = {
        "Kalemler", "Hakedişler", "Yeşil Defter", "Yapılan İşler",  "Fiyat Farkı",
        "Kapaklar", "Özet",       "Bordro",       "Ek Uygulamalar", "Raporlar"};
    // Reuses the target's check, so the index below stays within 0 to 9 here too; button 50 reads
    // entry 4.
    if (QuickActionTarget(number).isEmpty())
        return {};
    return QString::fromUtf8(captions[number / 10 - 1]);
}
