// The staff sheet's actions and popup submenus: every entry of the sheet is
// here under its name, those whose rules are not built yet disabled.
#include "TfrmPuantajCetveliP01.h"

#include "AppError.h"
#include "Dialogs.h"
#include "SqlDataSet.h"

#include <QAction>
#include <QMenu>

// Creates the sheet's actions, gathers them into submenus and hands these to the sheet's menu.
// Most actions start disabled, and the wire methods of this class enable the ones they connect, so
// those methods can run only after this one. The order inside the tediye, ikramiye, in-kind and
// extra pay lists carries meaning, since the wiring turns a position into a method, a tag or a
// mode. The actions have to exist before the submenus are built, because a submenu takes the
// pointers as they are at that moment.
void TfrmPuantajCetveliP01::buildActions()
{
    // The form is the parent and so deletes the action. Adding it to the form as well lets a
    // shortcut work without the menu being open.
    auto action = [this](const char *name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        addAction(a);
        return a;
    };
    // An entry made here stays grey until some code enables it, so a new action needs its own
    // setEnabled(true) next to its connect.
    auto later = [&](const char *name, const QString &text) {
        QAction *a = action(name, text);
        a->setEnabled(false);
        return a;
    };
    // Built on later, so a toggle starts both disabled and unchecked.
    auto toggle = [&](const char *name, const QString &text) {
        QAction *a = later(name, text);
        a->setCheckable(true);
        return a;
    };
    AcYDHesapla = later("AcYDHesapla", QStringLiteral("Puantaj İcmali Hesapla"));
    AcIseBaslama = later("AcIseBaslama", QStringLiteral("İşe Başlama Tarihini Belirtiniz"));
    AcIstenAyrilma = later("AcIstenAyrilma", QStringLiteral("İşten Ayrılış Tarihini Belirtiniz"));
    AcIseBaslamaBitisIptal =
        later("AcIseBaslamaBitisIptal", QStringLiteral("İşe Başlama/Bitiş İptal"));
    AcIseBaslamaBitisIptal2 =
        later("AcIseBaslamaBitisIptal2", QStringLiteral("İşten Ayrılma İptal"));
    AcGorevBaslama = later("AcGorevBaslama", QStringLiteral("Görev Başlama Tarihini Belirtiniz"));
    AcGorevBitis = later("AcGorevBitis", QStringLiteral("Görev Bitiş Tarihini Belirtiniz       "));
    AcSatirBosalt = later("AcSatirBosalt", QStringLiteral("Satır Boşalt"));
    AcSatirDoldur = later("AcSatirDoldur", QStringLiteral("Satır Doldur"));
    AcSutunMesaiTur = later("AcSutunMesaiTur", QStringLiteral("Sütun Mesai Türü"));
    AcBordroKisilereEkle =
        later("AcBordroKisilereEkle", QStringLiteral("Bordro Kişi Listesine Ekle"));
    AcHavuzdanPersonelEkle =
        later("AcHavuzdanPersonelEkle", QStringLiteral("Havuzdan Personel Seç"));
    AcOlayaBagliSosyalYardimlar =
        later("AcOlayaBagliSosyalYardimlar", QStringLiteral("Olaya Bağlı Sosyal Yardımlar"));
    acTISEkle = later("acTISEkle", QStringLiteral("Sendikal Yardım Ver"));
    acJokerPersonel = later("acJokerPersonel", QStringLiteral("Joker Personel"));
    AcPersonelOzlukCall = later("AcPersonelOzlukCall", QStringLiteral("Bordro Kişi Listesinden Seç"));
    AcPersonelOzlukCall->setToolTip(QStringLiteral("Bordro Kişi Listesinden Seç"));
    acTcKimlikNoSec = later("acTcKimlikNoSec", QStringLiteral("Bordro Kişi Listesinden Seç"));
    acTcKimlikNoSec->setToolTip(QStringLiteral("Bordro Kişi Listesinden Seç"));
    AcPersonelOzlukCall->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // The shortcut answers only while the focus is in this form or one of its children, and, as
    // with any QAction, only while the action is enabled.
    AcPersonelOzlukCall->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    cbGercekGunHesabi = toggle("cbGercekGunHesabi", QStringLiteral("Gerçek Gün Hesabı"));
    cbSabitGunHesabi = toggle("cbSabitGunHesabi", QStringLiteral("Sabit Gün Hesabı"));
    cbElleGiris = toggle("cbElleGiris", QStringLiteral("Direkt Miktar Girişi"));
    // wireAidActions sends the index plus one as the method, so moving an entry changes what is
    // stored: "Ödeme Yapma" at index 3 is method 4. The ikramiye list has to keep the same order.
    tediyeActions = {later("acTediyeTamOde", QStringLiteral("Tam Öde")),
                     later("acTediyeEksikGun", QStringLiteral("Eksik Güne Göre Öde")),
                     later("acTediyeCalisilanGun", QStringLiteral("Çalışılan Güne Göre Öde")),
                     later("acTediyeOdemeYapma", QStringLiteral("Ödeme Yapma"))};
    ikramiyeActions = {later("acIkramiyeTamOde", QStringLiteral("Tam Öde")),
                       later("acIkramiyeEksikGun", QStringLiteral("Eksik Güne Göre Öde")),
                       later("acIkramiyeCalisilanGun", QStringLiteral("Çalışılan Güne Göre Öde")),
                       later("acIkramiyeOdemeYapma", QStringLiteral("Ödeme Yapma"))};
    // wireInKindActions pairs these by index with its own table: meal with tag 1, meal with 0,
    // transport with 1, transport with 0. A fifth entry here would read past that table's end.
    ayniActions = {later("Ac_AyniYemekVerilmesi", QStringLiteral("Ayni Yemek Ver")),
                   later("Ac_AyniYemekVerilmesiIptal", QStringLiteral("Ayni Yemek İptali")),
                   later("Ac_AyniYolVerilmesi", QStringLiteral("Ayni Yol Ver")),
                   later("Ac_AyniYolVerilmesiIptal", QStringLiteral("Ayni Yol İptali"))};
    // The index plus one is the mode: "Seçili Kişilerden Ek Ücret Zammı Sil" at index 2 is mode 3,
    // which requires a selection.
    ekUcretActions = {
        later("acEkUcretSeciliVer", QStringLiteral("Seçili Kişilere Ek Ücret Zammı Ver")),
        later("acEkUcretTumuneVer", QStringLiteral("Puantajdaki Herkese Ek Ücret Zammı Ver")),
        later("acEkUcretSeciliSil", QStringLiteral("Seçili Kişilerden Ek Ücret Zammı Sil")),
        later("acEkUcretTumunuSil", QStringLiteral("Puantajdaki Herkesten Ek Ücret Zammı Sil"))};
    // No exclusive QActionGroup is set up, so Qt does not clear the other marks; setAidMethod does
    // that after a method is written.
    for (QList<QAction *> *methods : {&tediyeActions, &ikramiyeActions})
        for (QAction *a : *methods)
            a->setCheckable(true);
    // Index 1 is method 2, the mark shown before any choice. setChecked does not emit triggered,
    // so nothing is written to the rows here.
    tediyeActions[1]->setChecked(true);
    ikramiyeActions[1]->setChecked(true);

    connect(AcPuantajAktar, &QAction::triggered, this,
            &TfrmPuantajCetveliP01::AcPuantajAktarExecute);
    // The import of the staff sheet follows its own rules, built apart; the
    // base form's generic one does not apply here.
    AcExceldenAl->setEnabled(false);
    AcExceldenAl->setText(QStringLiteral("Excel'den Al"));
    connect(AcYazdir, &QAction::triggered, this, &TfrmPuantajCetveliP01::AcYazdirExecute);
    AcYDHesapla->setEnabled(true);
    // The error is caught inside the slot because an exception must not travel out through Qt's
    // event handling.
    connect(AcYDHesapla, &QAction::triggered, this, [this] {
        try {
            postPendingMonthlyRow();
        } catch (const AppError &error) {
            ErrorBox(error.message());
        }
    });
    // The repeated row takes the next number; runs after the base's repeat.
    connect(AcSatiriTekrarEt, &QAction::triggered, this, [this] {
        // Qt runs slots in the order they were connected, so the base's connect has to come before
        // this one. The id is kept to find the row again after renumbering; on an empty sheet it
        // stays invalid and the search is skipped.
        const QVariant id = QPuantaj->isEmpty() ? QVariant() : QPuantaj->value(QStringLiteral("ID"));
        SiraNoYenile();
        if (id.isValid())
            QPuantaj->locate(QStringLiteral("ID"), id);
    });

    // A QMenu does not own the actions added to it; the menu and its actions both belong to the
    // form.
    auto submenu = [this](const char *name, const QString &title, const QList<QAction *> &items) {
        auto *menu = new QMenu(title, this);
        menu->setObjectName(QLatin1String(name));
        menu->addActions(items);
        return menu;
    };
    // wireEntryActions inserts the "Mesai Tür" editor in front of AcSatiriTekrarEt, so that action
    // has to remain in this submenu.
    miSatirIslemleri = submenu("miSatirIslemleri", QStringLiteral("Satır İşlemleri"),
                               {AcSatirBosalt, AcSatirDoldur, AcSutunMesaiTur, AcSatiriTekrarEt,
                                cbGercekGunHesabi, cbSabitGunHesabi, cbElleGiris});
    // The start date editor is later inserted before AcGorevBitis and the end date editor
    // appended, which puts each editor below its own action.
    miGorevDegisim = submenu("miGorevDegisim", QStringLiteral("Görev Değişim"),
                             {AcGorevBaslama, AcGorevBitis});
    miIseGirisCikis =
        submenu("miIseGirisCikis", QStringLiteral("İşe Giriş/Çıkış"),
                {AcIseBaslama, AcIstenAyrilma, AcIseBaslamaBitisIptal, AcIseBaslamaBitisIptal2});
    miSendikalYardimlar = submenu("miSendikalYardimlar", QStringLiteral("Sendikal Yardımlar"),
                                  {acTISEkle, AcOlayaBagliSosyalYardimlar});
    miExcel = submenu("miExcel", QStringLiteral("Excel'den Al/Aktar"),
                      {AcExceldenAl, AcExceleGonder});
    miAyniYemekYol = submenu("miAyniYemekYol", QStringLiteral("Ayni Yemek/Yol"), ayniActions);
    miTediye = submenu("miTediye", QStringLiteral("Tediye Hesabı"), tediyeActions);
    miIkramiye = submenu("miIkramiye", QStringLiteral("İkramiye Hesabı"), ikramiyeActions);
    miEkUcret = submenu("miEkUcret", QStringLiteral("Ek Ücret Zammı Ver/Sil"), ekUcretActions);
    // A submenu is passed as its menuAction, so disabling that one action closes off the whole
    // submenu; the sheet lock does this with the row operations and the task change.
    addSheetMenuActions({miSatirIslemleri->menuAction(), miGorevDegisim->menuAction(),
                         miIseGirisCikis->menuAction(), miSendikalYardimlar->menuAction(),
                         miExcel->menuAction(), miAyniYemekYol->menuAction(),
                         miTediye->menuAction(), miIkramiye->menuAction(),
                         miEkUcret->menuAction(), AcBordroKisilereEkle, AcHavuzdanPersonelEkle,
                         acJokerPersonel, AcYDHesapla, AcPersonelOzlukCall});
}
