/*
 * Parses INI lines into an ordered list of sections with their entries, and turns that list back
 * into lines. Reads and writes compare names through the same folding, so they agree on which
 * names are equal. When a section or a key occurs twice, the first one answers value() and
 * receives writes, though lines() still returns both. Comment lines, and lines that are neither a
 * section header nor key=value inside a section, are dropped while parsing and do not come back
 * from lines().
 */
#include "MemIniFile.h"

namespace {

// Names match in any case, in the Turkish sense as well as the plain one: the
// four forms of the letter i (I, ı, İ, i) are one letter here, so "SIFRE",
// "şifre" and "ŞİFRE" name the same key the way each workstation wrote it.
QString foldedName(const QString &name)
{
    QString folded = name.toCaseFolded();
    for (QChar &ch : folded)
        if (ch == QChar(0x0130) || ch == QChar(0x0131))
            ch = QLatin1Char('i');
    return folded;
}

bool sameName(const QString &a, const QString &b)
{
    return foldedName(a) == foldedName(b);
}

} // namespace

MemIniFile::MemIniFile(const QStringList &lines)
{
    Section *current = nullptr;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections_.append({line.mid(1, line.size() - 2).trimmed(), {}});
            // Taken again after each append, since growing the list can move the sections and
            // leave an older pointer dangling.
            current = &sections_.last();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!current || eq < 0)
            continue;
        // Only the first = separates, so "A=b=c" gives key A with value b=c. Spaces directly after
        // the = stay in the value.
        current->entries.append({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
}

const MemIniFile::Section *MemIniFile::findSection(const QString &name) const
{
    for (const Section &s : sections_)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

bool MemIniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

std::optional<QString> MemIniFile::value(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return std::nullopt;
    for (const Entry &e : s->entries)
        if (sameName(e.key, key))
            return e.value;
    return std::nullopt;
}

QString MemIniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    return value(section, key).value_or(def);
}

int MemIniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const std::optional<QString> text = value(section, key);
    if (!text)
        return def;
    bool ok = false;
    // Trimming removes the space the parser keeps after the =, so "Port= 5433" still gives 5433.
    const int number = text->trimmed().toInt(&ok);
    return ok ? number : def;
}

void MemIniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    auto it = std::find_if(sections_.begin(), sections_.end(),
                           [&](const Section &s) { return sameName(s.name, section); });
    if (it == sections_.end()) {
        sections_.append({section, {}});
        // The append may reallocate the list and invalidate the old iterator, so it is set again
        // to the new last section.
        it = sections_.end() - 1;
    }
    for (Entry &e : it->entries) {
        if (sameName(e.key, key)) {
            // Only the value changes; the key keeps its existing spelling and its place in the
            // section.
            e.value = value;
            return;
        }
    }
    it->entries.append({key, value});
}

QStringList MemIniFile::lines() const
{
    QStringList out;
    for (const Section &s : sections_) {
        out.append(QLatin1Char('[') + s.name + QLatin1Char(']'));
        for (const Entry &e : s.entries)
            out.append(e.key + QLatin1Char('=') + e.value);
    }
    return out;
}

QList<std::pair<QString, QString>> MemIniFile::entries(const QString &section) const
{
    QList<std::pair<QString, QString>> list;
    if (const Section *found = findSection(section)) {
        for (const Entry &entry : found->entries)
            list.append({entry.key, entry.value});
    }
    return list;
}
