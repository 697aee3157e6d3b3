/*
 * Shows a help window with the explanation that belongs to a topic number. The constructor builds
 * a stacked page for each entry of the topic table, taking its text from a second table, and adds
 * one more page by hand for the three retired-staff topics. showTopic then picks a page by its
 * object name, and ShowAciklama runs the whole cycle of opening, selecting, showing and freeing.
 * The page name links the two tables and the widgets, so it must be spelled alike in both tables.
 */
#include "FrmAciklama.h"

#include "FormHelpers.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the form is destroyed, so it cannot be left pointing at a
// deleted window.
QPointer<TFrmAciklama> FrmAciklama;

// Each form starts at the normal size; the large one is for topics whose text needs more room.
const QSize kNormalSize(560, 360);
const QSize kLargeSize(760, 520);

// One help topic that has a page of its own. Topics 18 to 20 share a page and are handled in
// showTopic instead.
struct Topic
{
    // The number callers pass. It is compared, not used as an index, so the gap at 6 and the order
    // of the entries do no harm.
    int number;
    QString caption;
    // Serves as the page's object name and as its key in pageTexts; a new topic needs an entry
    // there under the same name.
    const char *page;
    bool large;
};

// Title shared by topics 18, 19 and 20, which have no entry in the table to hold a caption.
const QString kEmekliPrim = QStringLiteral("Emekli Prim Kesintisi");

// Built on the first call and kept, so the constructor and showTopic work from the same list and
// each entry found has its page.
const QList<Topic> &topics()
{
    static const QList<Topic> list = {
        {0, QStringLiteral("Net Maaş Hesabı"), "TsNetMaas", false},
        {1, QStringLiteral("Eksik Gün Hesabı"), "TsEksikMaas", false},
        {2, QStringLiteral("Azami Miktar Açıklama"), "TsAzami", false},
        {3, QStringLiteral("Yemek İstisna Tutarı"), "TsYEmekist", false},
        {4, QStringLiteral("Kamu İhale Genel Tebliği"), "TsAyarlar", false},
        {5, QStringLiteral("Rapor Seçenek Bilgi Tablosu"), "TsRaporKaydi", false},
        {7, QStringLiteral("Fiyat Farkı Kesintisi Yapılacak Gün Sayısı Açıklama"), "TsFFKesinti",
         false},
        {8, QStringLiteral("Toplam Brüt Maliyet Hesabı"), "TsToplamBrutMaliyet", false},
        {9, QStringLiteral("Yemek/Yol Kesinti Hesabı"), "tsAyarYYKesintiHesabi", false},
        {10, QStringLiteral("Yemek/Yol Kesinti Hesabı Yöntemi"), "tsAyarYYIstisna", true},
        {11, QStringLiteral("Günlük Ücret Kesinti Tutarı Yöntemi"), "tsAyarGunlukUcretHesabi",
         false},
        {12, QStringLiteral("Puantaj Cetveli Hesap Yöntemi"), "tsAyarPuanCetHesabi", false},
        {13, QStringLiteral("Yemek İstisna Hesabı - İstisnaya Esas Gün Sayısı Açıklama"),
         "tsYemekIstisnaHesabi", true},
        {14, QStringLiteral("Bilgilendirme"), "tsBordroKesintiler", false},
        {15, QStringLiteral("Bilgilendirme"), "tsIcmalEkKesinti", true},
        {16, QStringLiteral("Akaryakıt Kesinti Hesabı"), "tsAkaryakitKesinrisi", false},
        {17, QStringLiteral("Elektrik Birim Fiyat Hesabı"), "tsElkFon", false},
    };
    return list;
}

// The explanation of each page.
const QHash<QString, QString> &pageTexts()
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("TsNetMaas"),
         QStringLiteral("Net maaş; brüt ücretten işçi sigorta primi, işsizlik sigortası işçi "
                        "payı, gelir vergisi ve damga vergisi düşülerek bulunur. Gelir vergisi "
                        "asgari ücrete isabet eden kısım kadar istisna edilir.")},
        {QStringLiteral("TsEksikMaas"),
         QStringLiteral("Eksik gün tutarı; aylık brüt ücretin 30'a bölünmesiyle bulunan günlük "
                        "ücretin, çalışılmayan gün sayısı ile çarpılmasıyla hesaplanır.")},
        {QStringLiteral("TsAzami"),
         QStringLiteral("Azami miktar; puantaj cetvelinde bu kalem için ödenecek en yüksek "
                        "miktardır. Puantajdaki toplam miktar azami miktarı geçerse aşan kısım "
                        "için fazla çalışma ücreti verilir.")},
        {QStringLiteral("TsYEmekist"),
         QStringLiteral("Yemek istisna tutarı; işçiye verilen yemek bedelinin gelir vergisi ve "
                        "sigorta primine esas kazanca girmeyen günlük tutarıdır. Bu tutarı aşan "
                        "kısım ücrete eklenerek vergilendirilir.")},
        {QStringLiteral("TsAyarlar"),
         QStringLiteral("Kamu İhale Genel Tebliği hükümlerine göre hesaplamalarda kullanılacak "
                        "seçenekler bu sayfada açıklanmıştır.")},
        {QStringLiteral("TsRaporKaydi"),
         QStringLiteral("Rapor seçenekleri; raporun hangi ekrandan, hangi temin türü ve "
                        "sözleşme tipi için listeleneceğini ve yazdırma biçimini belirler.")},
        {QStringLiteral("TsFFKesinti"),
         QStringLiteral("Fiyat farkı kesintisi; süre uzatımı verilmeden gecikilen günlerde "
                        "yapılan işler için, bu günlerin sayısı kadar uygulanır.")},
        {QStringLiteral("TsToplamBrutMaliyet"),
         QStringLiteral("Toplam brüt maliyet; brüt ücrete işveren sigorta primi ve işsizlik "
                        "sigortası işveren payı eklenerek bulunur.")},
        {QStringLiteral("tsAyarYYKesintiHesabi"),
         QStringLiteral("Yemek ve yol kesintisi; işçinin çalışmadığı günler için ödenmeyecek "
                        "yemek ve yol bedelinin hesaplanmasıdır.")},
        {QStringLiteral("tsAyarYYIstisna"),
         QStringLiteral("Yemek ve yol kesintisi iki yöntemle hesaplanabilir: günlük bedel ile "
                        "eksik gün sayısının çarpımı ya da aylık bedelin çalışılan güne oranı. "
                        "İstisnalar dikkate alınacaksa istisna tutarını aşan kısım ayrıca "
                        "vergilendirilir.")},
        {QStringLiteral("tsAyarGunlukUcretHesabi"),
         QStringLiteral("Günlük ücret kesinti tutarı; aylık ücretin 30'a ya da ayın gün "
                        "sayısına bölünmesiyle bulunur. Seçilen yöntem bütün eksik gün "
                        "hesaplarında kullanılır.")},
        {QStringLiteral("tsAyarPuanCetHesabi"),
         QStringLiteral("Puantaj cetveli; çalışılan günlere göre ya da ay başından ay sonuna "
                        "kadar tam ay esas alınarak hesaplanabilir.")},
        {QStringLiteral("tsYemekIstisnaHesabi"),
         QStringLiteral("İstisnaya esas gün sayısı; işçinin fiilen çalıştığı gün sayısıdır. "
                        "Yıllık izin, rapor ve ücretsiz izin günleri bu sayıya girmez; yemek "
                        "istisnası yalnızca bu günler için uygulanır.")},
        {QStringLiteral("tsBordroKesintiler"),
         QStringLiteral("Bordrodaki kesintiler; yasal kesintiler ile icra, sendika ve diğer "
                        "kesintilerden oluşur ve net ödemeden düşülür.")},
        {QStringLiteral("tsIcmalEkKesinti"),
         QStringLiteral("Ek kesinti; hakediş icmalinde yasal kesintiler dışında yapılacak "
                        "kesintiler için kullanılır. Tanımı bu sayfadaki alana yazılır, tutarı "
                        "kapak sayfasında girilir.")},
        {QStringLiteral("tsAkaryakitKesinrisi"),
         QStringLiteral("Akaryakıt kesintisi; aracın yaptığı kilometre ile 1 km'deki sarfiyat "
                        "miktarının ve akaryakıtın birim fiyatının çarpımıyla bulunur.")},
        {QStringLiteral("tsElkFon"),
         QStringLiteral("Elektrik birim fiyatı; enerji bedeline fonlar, belediye tüketim vergisi "
                        "ve dağıtım bedeli eklenerek hesaplanır.")},
    };
    return texts;
}

// The parent given here owns the label and deletes it.
QLabel *textLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Without wrapping, a paragraph would stay on one line and push the window's minimum width far
    // beyond its set size.
    label->setWordWrap(true);
    // The label is stretched over the page, so top alignment keeps a short text from floating in
    // the middle.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// All pages are created up front, so changing topic only switches the visible one and showTopic
// can rely on finding it.
TFrmAciklama::TFrmAciklama()
{
    setObjectName(QStringLiteral("FrmAciklama"));
    setWindowTitle(QStringLiteral("Açıklama"));
    resize(kNormalSize);
    auto *layout = new QVBoxLayout(clientArea());
    PC = new QStackedWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    // The first page added to a QStackedWidget becomes the current one, so TsNetMaas is showing
    // until a topic is chosen.
    for (const Topic &topic : topics()) {
        auto *page = new QWidget(PC);
        page->setObjectName(QString::fromLatin1(topic.page));
        auto *pageLayout = new QVBoxLayout(page);
        // The stretch of 1 gives the label the full height of the page.
        pageLayout->addWidget(textLabel(pageTexts().value(page->objectName()), page), 1);
        PC->addWidget(page);
    }

    // Built outside the loop because it holds three alternative texts, of which showTopic leaves
    // one visible.
    auto *emekli = new QWidget(PC);
    emekli->setObjectName(QStringLiteral("tsEmekliKesinti"));
    auto *emekliLayout = new QVBoxLayout(emekli);
    // The three labels are kept in members since showTopic switches them on and off: this one is
    // the monthly basis, the next two the daily and the hourly.
    mEmekliKesintiAy = textLabel(
        QStringLiteral("Emekli personel için sosyal güvenlik destek primi, aylık brüt ücret "
                       "üzerinden ay esasına göre hesaplanır ve fiyat farkında kesinti olarak "
                       "dikkate alınır."),
        emekli);
    mEmekliKesintiAy->setObjectName(QStringLiteral("mEmekliKesintiAy"));
    mEmekliKesintiGun = textLabel(
        QStringLiteral("Emekli personel için sosyal güvenlik destek primi, günlük brüt ücret ile "
                       "çalışılan gün sayısının çarpımı üzerinden hesaplanır ve fiyat farkında "
                       "kesinti olarak dikkate alınır."),
        emekli);
    mEmekliKesintiGun->setObjectName(QStringLiteral("mEmekliKesintiGun"));
    mEmekliKesintiSaat = textLabel(
        QStringLiteral("Emekli personel için sosyal güvenlik destek primi, saatlik ücret ile "
                       "çalışılan saatin çarpımı üzerinden hesaplanır ve fiyat farkında kesinti "
                       "olarak dikkate alınır."),
        emekli);
    mEmekliKesintiSaat->setObjectName(QStringLiteral("mEmekliKesintiSaat"));
    emekliLayout->addWidget(mEmekliKesintiAy);
    emekliLayout->addWidget(mEmekliKesintiGun);
    emekliLayout->addWidget(mEmekliKesintiSaat);
    // Hidden labels take up no room in the layout, and this stretch absorbs the rest, so whichever
    // text is visible sits at the top.
    emekliLayout->addStretch();
    PC->addWidget(emekli);
    // With the stretch on the stack and none on the button, extra height goes to the text when the
    // window grows.
    layout->addWidget(PC, 1);

    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("BtnKapat"));
    // Closing goes through the form's close action, so the button does the same as other triggers
    // of that action.
    connect(close, &QPushButton::clicked, acClose, &QAction::trigger);
    layout->addWidget(close, 0, Qt::AlignRight);
}

// Sets the title and the page together. The shared retired-staff page is tried first, since its
// numbers are not in the topic table.
void TFrmAciklama::showTopic(int topic)
{
    if (topic >= 18 && topic <= 20) {
        setWindowTitle(kEmekliPrim);
        // All three labels are set on each call, so going from topic 19 to 20 hides the daily text
        // as well as showing the hourly one.
        mEmekliKesintiAy->setVisible(topic == 18);
        mEmekliKesintiGun->setVisible(topic == 19);
        mEmekliKesintiSaat->setVisible(topic == 20);
        PC->setCurrentWidget(PC->findChild<QWidget *>(QStringLiteral("tsEmekliKesinti")));
        return;
    }
    // A number without an entry, such as 6, runs through the loop and changes nothing; on a new
    // form that leaves the title "Açıklama" and the first page.
    for (const Topic &t : topics()) {
        if (t.number != topic)
            continue;
        // Nothing here goes back to the normal size. ShowAciklama frees the form after use, so the
        // next call starts from the constructor's size again.
        if (t.large)
            resize(kLargeSize);
        setWindowTitle(t.caption);
        PC->setCurrentWidget(PC->findChild<QWidget *>(QString::fromLatin1(t.page)));
        return;
    }
}

// Gives the object name, not the caption: topic 3 returns "TsYEmekist", and 18, 19 and 20 all
// return "tsEmekliKesinti". A current page exists from construction on.
QString TFrmAciklama::currentPageName() const
{
    return PC->currentWidget()->objectName();
}

// The topic must be set before exec, which does not return until the window is closed. The form is
// freed only after that, which also ends the use of the local pointer.
void ShowAciklama(int topic)
{
    TFrmAciklama *form = OpenFormOnce(FrmAciklama);
    form->showTopic(topic);
    form->exec();
    FreeFormVar(FrmAciklama);
}
