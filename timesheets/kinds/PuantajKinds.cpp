/*
 * Builds the table of timesheet kinds: for each kind its opener, form class, database table,
 * caption and the switches that set its behaviour. The list is filled once, on first use, and
 * afterwards only read. Callers look a kind up by its id, which from 18 on differs from the sheet
 * number in the names and captions.
 */
#include "PuantajKinds.h"

#include <QList>

namespace {

PuantajKind kind(int id, int sheet, const QString &caption)
{
    PuantajKind k;
    k.kind = id;
    // The number is padded to two digits for the opener and the form class, but not for the table:
    // sheet 7 gives ShowPuantajCetveliP07 and PUANTAJ_7. The opener must equal the name under
    // which the sheet registers itself.
    const QString number = QStringLiteral("%1").arg(sheet, 2, 10, QLatin1Char('0'));
    k.opener = QStringLiteral("ShowPuantajCetveliP") + number;
    k.formClass = QStringLiteral("TfrmPuantajCetveliP") + number;
    k.table = QStringLiteral("PUANTAJ_%1").arg(sheet);
    k.caption = caption;
    return k;
}

QList<PuantajKind> build()
{
    QList<PuantajKind> kinds;
    // The steps run after the names are set and change only the switches they mention; the others
    // keep the defaults of PuantajKind.
    auto add = [&kinds](int id, int sheet, const QString &caption, auto &&steps) {
        PuantajKind k = kind(id, sheet, caption);
        steps(k);
        kinds.append(k);
    };
    // The shared settings of the plain receipt sheets, kinds 11, 15, 20 and 26. A change here
    // reaches all four.
    const auto dated = [](const QString &column) {
        return [column](PuantajKind &k) {
            k.datedColumn = column;
            k.checksDate = true;
            k.standardTransfer = true;
            k.holidayOvertime = true;
        };
    };
    add(7, 7, QStringLiteral("Puantaj Cetveli - P07 - Çöp Toplama Çizelgesi"), [](PuantajKind &k) {
        k.itemPanel = false;
        k.captionMenu = false;
        k.marksHolidays = true;
        k.standardTransfer = true;
    });
    add(8, 8, QStringLiteral("Puantaj Cetveli - P08 - Araç Kiralama - Günlük-Km-Asgari Km"),
        [](PuantajKind &k) {
            k.poolButton = true;
            k.marksHolidays = true;
        });
    add(9, 9, QStringLiteral("Puantaj Cetveli - P09 - Tüm Kalemleri İçeren Tek Puantaj Cetveli"),
        [](PuantajKind &k) { k.itemPanel = false; });
    // Checks dates but names no dated column, so the shared receipt settings do not fit here.
    add(10, 10, QStringLiteral("Puantaj Cetveli - P10 - Akaryakıt Çizelgesi"), [](PuantajKind &k) {
        k.itemPanel = false;
        k.checksDate = true;
        k.savesAfterTransfer = true;
        k.holidayOvertime = true;
    });
    add(11, 11, QStringLiteral("Puantaj Cetveli - P11 - Diğer Mal Alımları"),
        dated(QStringLiteral("TARIH")));
    add(12, 12, QStringLiteral("Puantaj Cetveli - P12 - Araç Kiralama - Günlük"),
        [](PuantajKind &k) {
            k.poolButton = true;
            k.marksHolidays = true;
            k.refreshesHolidayMarks = true;
            k.standardTransfer = true;
        });
    // Takes the standard transfer but switches the overtime step off, unlike kind 12 above.
    add(13, 13, QStringLiteral("Puantaj Cetveli - P13 - Araç Kiralama - Saatlik"),
        [](PuantajKind &k) {
            k.poolButton = true;
            k.marksHolidays = true;
            k.refillsDays = true;
            k.standardTransfer = true;
            k.overtimeStep = false;
        });
    add(14, 14, QStringLiteral("Puantaj Cetveli - P14 - Çöp Toplama Çizelgesi Detaylı"),
        [](PuantajKind &k) {
            k.itemPanel = false;
            k.checksDate = true;
            k.standardTransfer = true;
            k.holidayOvertime = true;
        });
    // The caption ends with a space, and the sheet's window title is compared with it exactly, so
    // trimming it would break that comparison.
    add(15, 15, QStringLiteral("Puantaj Cetveli - P15 - Hizmet İçin Mal Alımı "),
        dated(QStringLiteral("TARIH")));
    add(16, 16, QStringLiteral("Puantaj Cetveli - P16 - Basit Cadde-Sokak Süpürme ve Yıkama "),
        [](PuantajKind &k) {
            k.standardTransfer = true;
            k.holidayOvertime = true;
        });
    // From here on id and sheet number part: 18 opens sheet 17, and from 20 on the sheet number is
    // the id less two.
    add(18, 17, QStringLiteral("Puantaj Cetveli - P17 - Düz Metraj"), [](PuantajKind &k) {
        k.standardTransfer = true;
        k.holidayOvertime = true;
    });
    add(20, 18,
        QStringLiteral("P18 - Puantaj Cetveli - OGS, HGS, Köprü Geçiş, Feribot vb. Geçiş Ücreti"),
        dated(QStringLiteral("TARIH")));
    add(21, 19,
        QStringLiteral("Puantaj Cetveli - P19 - Personel Taşıma, Servis, Diğer (Gruplu Puantaj)"),
        [](PuantajKind &k) {
            k.reloadsAttendanceCodes = false;
            k.carriesPreviousQuantity = false;
            k.groupsExpanded = true;
            k.marksHolidays = true;
        });
    add(22, 20,
        QStringLiteral("Puantaj Cetveli - P20 - Araç Kiralama - Günlük-Azami Miktar Girişi"),
        [](PuantajKind &k) {
            k.reloadsAttendanceCodes = false;
            k.poolButton = true;
            k.carriesPreviousAmount = true;
            k.marksHolidays = true;
        });
    // Has a dated column, DONEM, but neither the date check nor the standard transfer, so its
    // switches are set one by one.
    add(23, 21, QStringLiteral("Puantaj Cetveli - P21 - Elektrik Alımları"), [](PuantajKind &k) {
        k.reloadsAttendanceCodes = false;
        k.groupsExpanded = true;
        k.datedColumn = QStringLiteral("DONEM");
        k.holidayOvertime = true;
    });
    add(24, 22, QStringLiteral("Puantaj Cetveli - P22 - Sulama"), [](PuantajKind &k) {
        k.reloadsAttendanceCodes = false;
        k.poolButton = true;
        k.marksHolidays = true;
    });
    // Kind 26 is sheet 24, while kind 24 above is sheet 22; mixing up the two numbers picks
    // another sheet's table.
    add(26, 24, QStringLiteral("Puantaj Cetveli - P24 - Hizmet İçin Mal Alımı "),
        dated(QStringLiteral("TARIH")));
    return kinds;
}

} // namespace

const QList<PuantajKind> &PuantajKinds()
{
    // The list never changes once built, so references and pointers into it stay valid while the
    // program runs.
    static const QList<PuantajKind> kinds = build();
    return kinds;
}

// Expects the kind id and not the sheet number: 24 finds sheet P22. Ids without an entry, such as
// 17, 19 or 25, give nullptr, so callers have to test the result.
const PuantajKind *PuantajKindOf(int id)
{
    for (const PuantajKind &k : PuantajKinds())
        if (k.kind == id)
            return &k;
    return nullptr;
}
