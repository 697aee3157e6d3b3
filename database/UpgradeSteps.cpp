/*
 * Turns a table of version numbers into the ordered list of upgrade steps and loads the SQL they
 * run from the Qt resources. The list is built on the first call of all(): a step gets the scripts
 * irregularSteps() names for it, or else the one scriptNameOf() derives from its number. A step's
 * script name goes to shippedScript(), and the text that returns can go through expandIncludes()
 * to be cut into runnable parts. Building the list opens no resource, so a missing script shows up
 * as an AppError when its text is read.
 */
#include "UpgradeSteps.h"

#include "AppError.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace {

// The steps keep the order of this table, as nothing sorts them later, so a new number belongs at
// its place by decimal value. The spelling matters as well as the value: it is the key into
// irregularSteps() and the source of the script name. Both 2026.1 and 2026.10 would lead to
// DBUP2026_10, but they are different keys.
const char *const kThresholds[] = {
    "2014.4",   "2014.5",  "2014.6",  "2014.7",  "2014.8",  "2015.01", "2015.02", "2015.03",
    "2015.05",  "2015.06", "2015.07", "2015.1",  "2015.11", "2015.12", "2015.13", "2015.14",
    "2015.16",  "2015.17", "2015.18", "2015.19", "2015.2",  "2015.21", "2015.22", "2015.23",
    "2015.24",  "2015.26", "2015.27", "2016.01", "2016.03", "2016.04", "2016.05", "2016.06",
    "2016.07",  "2016.08", "2016.09", "2016.1",  "2016.11", "2016.12", "2016.13", "2016.14",
    "2016.15",  "2017.01", "2017.02", "2017.03", "2017.04", "2017.05", "2017.06", "2017.07",
    "2017.08",  "2017.09", "2017.1",  "2017.11", "2017.12", "2017.13", "2017.131", "2017.14",
    "2017.16",  "2017.18", "2017.19", "2017.2",  "2018.01", "2018.02", "2018.03", "2018.04",
    "2018.05",  "2018.06", "2018.07", "2018.08", "2018.09", "2018.1",  "2018.11", "2018.12",
    "2018.13",  "2018.14", "2019.01", "2019.02", "2019.03", "2019.04", "2019.05", "2019.06",
    "2019.07",  "2019.08", "2019.09", "2019.1",  "2019.12", "2020.01", "2020.02", "2020.03",
    "2020.04",  "2020.05", "2020.06", "2020.07", "2020.08", "2020.09", "2020.1",  "2020.11",
    "2020.12",  "2021.02", "2021.03", "2021.04", "2021.05", "2021.06", "2021.07", "2021.08",
    "2021.09",  "2021.1",  "2022.01", "2022.02", "2022.03", "2022.04", "2022.05", "2022.06",
    "2022.07",  "2022.08", "2022.09", "2022.1",  "2022.11", "2022.12", "2022.13", "2022.14",
    "2023.01",  "2023.02", "2023.03", "2023.04", "2023.05", "2023.06", "2023.07", "2023.08",
    "2024.01",  "2024.02", "2024.03", "2024.05", "2025.01", "2025.02", "2025.03", "2025.04",
    "2025.05",  "2026.01", "2026.02", "2026.03", "2026.04", "2026.05", "2026.06", "2026.07",
    "2026.08",  "2026.09",  "2026.10",
    "2026.11",  "2026.12",  "2026.13",
    "2026.14",  "2026.15",  "2026.16",
    "2026.17",  "2026.18",  "2026.19",
    "2026.20",  "2026.21",  "2026.22",
    "2026.23",  "2026.24",  "2026.25",
    "2026.26",  "2026.27",  "2026.28",
    "2026.29",
     "2026.30",
     "2026.31",
     "2026.32",
     "2026.33",
     "2026.34",
     "2026.35",
     "2026.36",
     "2026.37",
     "2026.38",
     "2026.39",
     "2026.40",
     "2026.41",
     "2026.42",
     "2026.43",
     "2026.44",
     "2026.45",
};

// Steps that run other scripts than their own: some run an earlier script
// again, some only record the version.
QHash<QString, QStringList> irregularSteps()
{
    auto list = [](std::initializer_list<const char *> names) {
        QStringList out;
        for (const char *name : names)
            out.append(QString::fromLatin1(name));
        return out;
    };
    // The keys must be spelled as in kThresholds, or the lookup misses them and the naming rule
    // applies. An empty list means a step without scripts. Order within a list is run order:
    // 2021.02 runs DBUP2020_13, which has no threshold of its own, before DBUP2021_02. DBUP2022_11
    // is named by three steps, 2022.11, 2022.12 and 2022.13, so it has to bear being run again.
    return {
        {QStringLiteral("2020.11"), list({"DBUP2020_10", "DBUP2020_11"})},
        {QStringLiteral("2021.02"), list({"DBUP2020_13", "DBUP2021_02"})},
        {QStringLiteral("2021.05"), {}},
        {QStringLiteral("2022.12"), list({"DBUP2022_11", "DBUP2022_12"})},
        {QStringLiteral("2022.13"), list({"DBUP2022_11", "DBUP2022_12"})},
        {QStringLiteral("2022.14"), {}},
        {QStringLiteral("2023.01"), list({"DBUP2022_12", "DBUP2023_01"})},
        {QStringLiteral("2023.02"), {}},
        {QStringLiteral("2024.03"), list({"DBUP2024_02", "DBUP2024_03"})},
        {QStringLiteral("2025.01"), list({"DBUP2025_01", "DBUP2025_01_Gorev_Tanim"})},
        {QStringLiteral("2026.06"), list({"DBUP2026_06_A", "DBUP2026_06_B"})},
    };
}

QList<UpgradeStep> buildSteps()
{
    const QHash<QString, QStringList> irregular = irregularSteps();
    QList<UpgradeStep> steps;
    for (const char *text : kThresholds) {
        UpgradeStep step;
        step.threshold = QString::fromLatin1(text);
        // parse() is dereferenced without a check, so each entry of the table must be a valid
        // decimal number.
        step.version = *Decimal::parse(step.threshold);
        // contains() is asked first because an empty list is a valid entry: 2021.05 must stay
        // without scripts and not fall back to DBUP2021_05.
        step.scripts = irregular.contains(step.threshold)
                           ? irregular.value(step.threshold)
                           : QStringList{UpgradeSteps::scriptNameOf(step.threshold)};
        step.backupFirst = step.threshold == QLatin1String("2021.09");
        steps.append(step);
    }
    return steps;
}

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Güncelleme betiği bulunamadı: ") + path);
    return QString::fromUtf8(file.readAll());
}

// Blank lines that keep a part's line numbers those of the script's own file.
QString linePadding(const QString &text, qsizetype from)
{
    return QString(text.left(from).count(QLatin1Char('\n')), QLatin1Char('\n'));
}

} // namespace

const QList<UpgradeStep> &UpgradeSteps::all()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QList<UpgradeStep> steps = buildSteps();
    return steps;
}

QString UpgradeSteps::scriptNameOf(const QString &threshold)
{
    const QString year = threshold.section(QLatin1Char('.'), 0, 0);
    // Taken as text, not as a number, so the leading zero survives: 2015.01 gives DBUP2015_01.
    QString count = threshold.section(QLatin1Char('.'), 1);
    // A one-digit count after the point is a tens count (2015.1 is step 10),
    // except in 2014 whose steps were numbered with one digit.
    if (count.size() == 1 && year != QLatin1String("2014"))
        count += QLatin1Char('0');
    return QStringLiteral("DBUP") + year + QLatin1Char('_') + count;
}

QString UpgradeSteps::shippedScript(const QString &name)
{
    return readResource(QStringLiteral(":/sql/steps/") + name + QStringLiteral(".sql"));
}

QList<SqlScriptPart> UpgradeSteps::expandIncludes(const QString &name, const QString &text)
{
    // The folder name admits no slash or dot, so an include reaches just one level below :/sql.
    // The file name may hold a star, which entryList() takes as a wildcard.
    static const QRegularExpression include(
        QStringLiteral("^--#include[ \\t]+([A-Za-z0-9_]+)/([A-Za-z0-9_.*]+)[ \\t]*$"),
        QRegularExpression::MultilineOption);
    QList<SqlScriptPart> parts;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = include.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        parts.append({name, linePadding(text, from) + text.mid(from, m.capturedStart() - from)});
        const QDir folder(QStringLiteral(":/sql/") + m.captured(1));
        const QStringList files = folder.entryList({m.captured(2)}, QDir::Files, QDir::Name);
        // A pattern or file name that matches nothing stops the expansion, so a mistyped include
        // cannot pass as an empty one.
        if (files.isEmpty())
            throw AppError(QStringLiteral("%1: eklenecek dosya yok: %2").arg(name, m.captured(0)));
        // Included text is appended as it is; include lines inside it are not expanded.
        for (const QString &file : files)
            parts.append({m.captured(1) + QLatin1Char('/') + file, readResource(folder.filePath(file))});
        from = m.capturedEnd();
    }
    // The rest after the last include, or the whole text when there is none, so the result has at
    // least one part.
    parts.append({name, linePadding(text, from) + text.mid(from)});
    return parts;
}
