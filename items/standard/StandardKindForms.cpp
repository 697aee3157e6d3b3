/*
 * Defines the item forms that differ from the common template only in kind number, title and
 * layout, and lists the standard kinds. A constructor hands these three to StandardItemForm,
 * taking its layout from a helper or leaving it at the defaults. A form is reached in two ways
 * through StandardKinds(): the opener goes through ShowItemForm with that form's own pointer,
 * while the maker simply creates a new form.
 */
#include "StandardKindForms.h"

#include "TFrmDosyaPozKaydiP07.h"
#include "TFrmDosyaPozKaydiP17.h"
#include "TFrmDosyaPozKaydiP18.h"

#include <QPointer>

namespace {

// One pointer for each form type, passed to ShowItemForm by its opener. A QPointer turns null by
// itself when the form is destroyed, so a closed and deleted form leaves no dangling pointer.
QPointer<TFrmDosyaPozKaydiP04> frmDosyaPozKaydiP04;
QPointer<TFrmDosyaPozKaydiP05> frmDosyaPozKaydiP05;
QPointer<TfrmDosyaPozKaydiP05_1> frmDosyaPozKaydiP05_1;
QPointer<TFrmDosyaPozKaydiP06> frmDosyaPozKaydiP06;
QPointer<TFrmDosyaPozKaydiP09> frmDosyaPozKaydiP09;
QPointer<TFrmDosyaPozKaydiP14> frmDosyaPozKaydiP14;
QPointer<TFrmDosyaPozKaydiP16> frmDosyaPozKaydiP16;
QPointer<TfrmDosyaPozKaydiP22> frmDosyaPozKaydiP22;

// The kinds with the holiday page whose holiday clicks count as a change.
StandardItemLayout twoPages(bool clickChanges)
{
    // Fields not set here keep the defaults of StandardItemLayout. Kind 6 is the one that passes
    // false.
    StandardItemLayout layout;
    layout.holidayPage = true;
    layout.holidayClickChanges = clickChanges;
    return layout;
}

// Switches off unit, quantity, price groups, VAT and withholding, which leaves the number and the
// name.
StandardItemLayout numberAndNameOnly()
{
    StandardItemLayout layout;
    layout.unitAndQuantity = false;
    layout.priceGroups = false;
    layout.vat = false;
    layout.withholding = StandardItemLayout::Withholding::None;
    return layout;
}

// Starts from the two-page layout, so kind 4 has the holiday page as well as the split.
StandardItemLayout withSplit()
{
    StandardItemLayout layout = twoPages(true);
    layout.withholding = StandardItemLayout::Withholding::Split;
    return layout;
}

// Each call creates another form without a parent, independent of the pointers above; the caller
// has to take care of deleting it.
template <class Form> std::function<StandardItemForm *()> maker()
{
    return [] { return new Form; };
}

} // namespace

TFrmDosyaPozKaydiP04::TFrmDosyaPozKaydiP04()
    : StandardItemForm(4, QStringLiteral("P04-Personel Taşıma, Servis"), withSplit())
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP04"));
}

TFrmDosyaPozKaydiP05::TFrmDosyaPozKaydiP05()
    : StandardItemForm(5, QStringLiteral("P05-Cadde, Sokak Süpürme ve Yıkama - Günde 1 Kez"), twoPages(true))
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP05"));
}

// The kind number is 17, not 5: this form shares its layout with kind 5 but is a kind of its own.
TfrmDosyaPozKaydiP05_1::TfrmDosyaPozKaydiP05_1()
    : StandardItemForm(17, QStringLiteral("P05_1 -Cadde, Sokak Süpürme ve Yıkama - Günde 1 Kez"), twoPages(true))
{
    setObjectName(QStringLiteral("frmDosyaPozKaydiP05_1"));
}

TFrmDosyaPozKaydiP06::TFrmDosyaPozKaydiP06()
    : StandardItemForm(6, QStringLiteral("P06-Cadde, Sokak Süpürme ve Yıkama - Günde 1’den Fazla"),
                       twoPages(false))
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP06"));
}

TFrmDosyaPozKaydiP09::TFrmDosyaPozKaydiP09()
    : StandardItemForm(9, QStringLiteral("P09-Tüm Kalemleri İçeren Tek Puantaj Cetveli"), numberAndNameOnly())
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP09"));
}

// The empty braces give the default layout, as for kinds 16 and 24.
TFrmDosyaPozKaydiP14::TFrmDosyaPozKaydiP14()
    : StandardItemForm(14, QStringLiteral("P14-Çöp Toplama Çizelgesi Detaylı"), {})
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP14"));
}

TFrmDosyaPozKaydiP16::TFrmDosyaPozKaydiP16()
    : StandardItemForm(16, QStringLiteral("P16-Basit Cadde-Sokak Süpürme ve Yıkama "), {})
{
    setObjectName(QStringLiteral("FrmDosyaPozKaydiP16"));
}

// The kind number 24 is not the number in the code P22. The object name starts with a small f,
// unlike most here, and comparisons of object names are case-sensitive.
TfrmDosyaPozKaydiP22::TfrmDosyaPozKaydiP22() : StandardItemForm(24, QStringLiteral("P22 - Sulama"), {})
{
    setObjectName(QStringLiteral("frmDosyaPozKaydiP22"));
}

void ShowDosyaPozKaydiP04(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP04, AddMode);
}

void ShowDosyaPozKaydiP05(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP05, AddMode);
}

void ShowDosyaPozKaydiP05_1(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP05_1, AddMode);
}

void ShowDosyaPozKaydiP06(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP06, AddMode);
}

void ShowDosyaPozKaydiP09(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP09, AddMode);
}

void ShowDosyaPozKaydiP14(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP14, AddMode);
}

void ShowDosyaPozKaydiP16(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP16, AddMode);
}

void ShowDosyaPozKaydiP22(bool AddMode)
{
    ShowItemForm(frmDosyaPozKaydiP22, AddMode);
}

// Built on the first call and shared afterwards, so the reference stays valid. Kind number and
// code must not be derived from each other: 17 is P05_1, 18 is P17, 20 is P18 and 24 is P22. A new
// form needs a row here to be found through this list.
const QList<StandardKind> &StandardKinds()
{
    static const QList<StandardKind> kinds = {
        {4, QStringLiteral("P04"), maker<TFrmDosyaPozKaydiP04>(), ShowDosyaPozKaydiP04},
        {5, QStringLiteral("P05"), maker<TFrmDosyaPozKaydiP05>(), ShowDosyaPozKaydiP05},
        {6, QStringLiteral("P06"), maker<TFrmDosyaPozKaydiP06>(), ShowDosyaPozKaydiP06},
        {7, QStringLiteral("P07"), maker<TFrmDosyaPozKaydiP07>(), ShowDosyaPozKaydiP07},
        {9, QStringLiteral("P09"), maker<TFrmDosyaPozKaydiP09>(), ShowDosyaPozKaydiP09},
        {14, QStringLiteral("P14"), maker<TFrmDosyaPozKaydiP14>(), ShowDosyaPozKaydiP14},
        {16, QStringLiteral("P16"), maker<TFrmDosyaPozKaydiP16>(), ShowDosyaPozKaydiP16},
        {17, QStringLiteral("P05_1"), maker<TfrmDosyaPozKaydiP05_1>(), ShowDosyaPozKaydiP05_1},
        {18, QStringLiteral("P17"), maker<TFrmDosyaPozKaydiP17>(), ShowDosyaPozKaydiP17},
        {20, QStringLiteral("P18"), maker<TFrmDosyaPozKaydiP18>(), ShowDosyaPozKaydiP18},
        {24, QStringLiteral("P22"), maker<TfrmDosyaPozKaydiP22>(), ShowDosyaPozKaydiP22},
    };
    return kinds;
}
