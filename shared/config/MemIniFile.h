#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// An INI text held in memory: sections in brackets, key=value lines. Section
// and key names compare without regard to case, as the suite's INI files have
// always been read. Lines keep their order so a file written back reads the
// same.
class MemIniFile
{
public:
    MemIniFile() = default;
    explicit MemIniFile(const QStringList &lines);

    bool hasSection(const QString &section) const;
    std::optional<QString> value(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    // The key=value lines of the section in file order; none when it is missing.
    QList<std::pair<QString, QString>> entries(const QString &section) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    QStringList lines() const;

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };

    const Section *findSection(const QString &name) const;

    QList<Section> sections_;
};
