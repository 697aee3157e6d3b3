/*
 * Fills a combo box from rows, keeping one field of each row as the entry's key and joining others
 * into its text, and builds such boxes by name from a fixed table. The rows come later through
 * setRows, and a change of the chosen entry goes out as keyChanged.
 */
#include "LookupEdit.h"

namespace {

struct SharedLookup
{
    const char *name;
    const char *keyField;
    QStringList shownFields;
};

const SharedLookup kSharedLookups[] = {
    {"lcIdareBirim", "BIRIMID", {QStringLiteral("BIRIMADI")}},
    {"lcUserYetkiGrup", "GRUPID", {QStringLiteral("GRUPADI")}},
    {"lcBFKitapStd", "KITAPSNO", {QStringLiteral("C_KITAPADKOD")}},
    {"lcBFKitapAll", "KITAPSNO", {QStringLiteral("C_KITAPADKOD")}},
    {"lcBFKAllWithFirstItem", "KITAPSNO", {QStringLiteral("C_KITAPADKOD")}},
    {"lcBFKitapAllListKodu", "KITAPSNO", {QStringLiteral("KITAPKODU"), QStringLiteral("KITAPADI")}},
    {"lcBFKBolum", "BOLUMKODU", {QStringLiteral("BOLUMISMI")}},
    {"lcPozSinif", "SINIFSNO", {QStringLiteral("SINIFISMI")}},
    {"lcKasePersonel", "PERSONELID", {QStringLiteral("PERSADI")}},
};

} // namespace

LookupEdit::LookupEdit(const QString &keyField, const QStringList &shownFields, QWidget *parent)
    : QComboBox(parent), keyField_(keyField), shownFields_(shownFields)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit keyChanged(key()); });
}

void LookupEdit::setRows(const QList<QVariantMap> &rows)
{
    const QVariant chosen = key();
    {
        // Clearing and adding entries moves the current index, so signals are held back during the
        // rebuild and the comparison below decides whether one is sent.
        const QSignalBlocker quiet(this);
        clear();
        for (const QVariantMap &row : rows) {
            QStringList texts;
            for (const QString &field : shownFields_)
                texts << row.value(field).toString();
            // Fields "A1" and "Roads" give the text "A1  Roads".
            addItem(texts.join(QStringLiteral("  ")), row.value(keyField_));
        }
        // findData returns -1 for a key that is no longer listed; the choice is then empty and
        // keyChanged carries a null key.
        setCurrentIndex(chosen.isNull() ? -1 : findData(chosen));
    }
    if (key() != chosen)
        emit keyChanged(key());
}

QVariant LookupEdit::key() const { return currentIndex() < 0 ? QVariant() : currentData(); }

// A key that is not among the entries clears the choice, just as a null one does.
void LookupEdit::setKey(const QVariant &key) { setCurrentIndex(key.isNull() ? -1 : findData(key)); }

LookupEdit *CreateSharedLookup(const QString &name, QWidget *parent)
{
    for (const SharedLookup &lookup : kSharedLookups)
        if (name == QLatin1String(lookup.name)) {
            auto *edit = new LookupEdit(QLatin1String(lookup.keyField), lookup.shownFields, parent);
            edit->setObjectName(name);
            return edit;
        }
    return nullptr;
}
