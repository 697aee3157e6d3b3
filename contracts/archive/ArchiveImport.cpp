/*
 * Unpacks a transfer archive under size limits and copies chosen contract files from it into the
 * database. Constructing ArchiveImportSource checks the member names, inflates the wanted members
 * into a temporary folder and reads the information and the file list. ChooseArchiveFiles splits
 * the marked files into taken and refused, and ImportArchive stages the rows of the ids it is
 * given in temporary tables, then calls two stored procedures. Rows go one at a time from readRows
 * to StageRows, which sends them on in JSON batches. Staging and copying share one transaction,
 * because the staged tables end with it.
 */
#include "ArchiveImport.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "MemIniFile.h"
#include "SqlRunner.h"
#include "TransactionGuard.h"
#include "ZipReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <string_view>

namespace {

// Rows, and about how many bytes of them, sent to the server in one
// statement while staging.
constexpr int kRowsPerStatement = 500;
// Whichever limit is reached first sends the batch. It is tested after a row is added, so a batch
// can exceed this size by its last row.
constexpr qsizetype kBytesPerStatement = qsizetype(8) << 20;

const QString kOldVersion = QStringLiteral("2014");

// Tables whose rows all come along: persons, firms and reference rows that
// the copy matches against what the database has.
const QSet<QString> &EveryRowTables()
{
    static const QSet<QString> tables{QStringLiteral("BORDRO_KISI_BILGILERI"),
                                      QStringLiteral("BORDRO_KISI_ISE_GIRIS_CIKIS"),
                                      QStringLiteral("BORDRO_ICRA_KESINTISI"),
                                      QStringLiteral("BORDRO_KISI_DOKUMANLAR"),
                                      QStringLiteral("BORDRO_KISI_ENGEL_DURUMU"),
                                      QStringLiteral("ARAC_GRUP_TANIMLARI"),
                                      QStringLiteral("ARAC_HAVUZU"),
                                      QStringLiteral("FIRMA"),
                                      QStringLiteral("BORDRO_KISI_BES"),
                                      QStringLiteral("BORDRO"),
                                      QStringLiteral("BORDRO_KISI_SENDIKALAR"),
                                      QStringLiteral("BORDRO_KISI_SOSYAL_YARDIMLAR"),
                                      QStringLiteral("FIRMA_SGK_MUAFIYETI"),
                                      QStringLiteral("SENDIKA_TANIMLARI"),
                                      QStringLiteral("BORDRO_KISI_YI"),
                                      QStringLiteral("BORDRO_KISI_YI_DILEKCE"),
                                      QStringLiteral("BORDRO_KISI_COCUK"),
                                      QStringLiteral("BORDRO_KISI_GELIRVERGISI"),
                                      QStringLiteral("TISTANIM"),
                                      QStringLiteral("SOSYAL_YARDIMLAR_EKLENEN_PERSONEL"),
                                      QStringLiteral("BORDRO_KISI_OZELSAGLIK"),
                                      QStringLiteral("BORDRO_OZEL_KESINTI"),
                                      QStringLiteral("BORDRO_ICRA_DOSYA_DETAY")};
    return tables;
}

// The file column by which the taken files' rows are picked; empty: every row.
QString FileColumn(const QString &table)
{
    // An empty name switches off the row filter in StageRows.
    if (EveryRowTables().contains(table))
        return {};
    if (table == QLatin1String("ZVARGENEL"))
        return QStringLiteral("PROJEID");
    if (table == QLatin1String("SOSYAL_YARDIMLAR_EKLENEN"))
        return QStringLiteral("DOSYAID");
    // A mapped table without this column has to be covered by a case above: its missing value
    // would read as 0 in StageRows, and its rows would be dropped unless 0 were a taken id.
    return QStringLiteral("DOSYA_ID");
}

// Archives of versions before these columns leave them empty; the live
// columns take no Null.
const QStringList &OivColumns()
{
    static const QStringList columns{QStringLiteral("ELEKTRONIK_HABERLESME"),
                                     QStringLiteral("OIV_BIRIM_FIYATA_DAHIL")};
    return columns;
}

bool SafeMemberName(const QString &name)
{
    // Two dots are refused anywhere in the name, so even "a..b" makes the constructor reject the
    // archive.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String(".."));
}

QJsonValue JsonValue(const QVariant &value)
{
    // PostgreSQL converts each JSON value with the input rules of its target column, so most types
    // can go as text.
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        // An integer column accepts 1 and 0 but would refuse a JSON true or false.
        return value.toBool() ? 1 : 0;
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case QMetaType::QByteArray:
        // PostgreSQL's hex form for bytea: the bytes 01 AB become "\x01ab". The JSON writer
        // escapes the backslash itself.
        return QString(QStringLiteral("\\x") + QString::fromLatin1(value.toByteArray().toHex()));
    default:
        return value.toString();
    }
}

QString StagedName(const QString &table)
{
    // QString::toLower ignores the locale, so "FIRMA" gives "tmp_firma" with a dotted i on a
    // Turkish system as well. The name is checked because it goes into the SQL as text.
    return QStringLiteral("tmp_") + checkedIdentifier(table).toLower();
}

// The staged copy of a live table: its columns without identity or
// defaults, so the archive's own keys are stored as they are.
void CreateStagedTable(const QString &table)
{
    // A plain LIKE still copies the NOT NULL rules, which is why StageRows has to fill the
    // OivColumns. ON COMMIT DROP makes the table last only as long as the transaction, so the
    // caller must have one open.
    runSql(QStringLiteral("CREATE TEMP TABLE ") + StagedName(table) + QStringLiteral(" (LIKE ") +
           checkedIdentifier(table) + QStringLiteral(") ON COMMIT DROP"));
}

void StageRows(const ArchiveTable &entry, const QStringList &liveColumns,
               const ArchiveImportSource &source, const QSet<qlonglong> &files)
{
    const QString fileColumn = FileColumn(entry.table);
    QStringList oiv;
    // Only those columns that this database's table really has are filled in later.
    for (const QString &column : OivColumns())
        if (liveColumns.contains(column))
            oiv << column;
    QJsonArray batch;
    qsizetype batchBytes = 0;
    const auto flush = [&] {
        // Happens for a table without matching rows, and at the last call when the previous row
        // has just sent a full batch.
        if (batch.isEmpty())
            return;
        const QString staged = StagedName(entry.table);
        // The staged table's row type guides the conversion: JSON keys are matched to column
        // names, and a column without a key becomes Null. SELECT * therefore has the columns in
        // the order the INSERT expects.
        runSql(QStringLiteral(
                   "INSERT INTO pg_temp.%1 SELECT * FROM "
                   "jsonb_populate_recordset(NULL::pg_temp.%1, CAST(:PrmSatirlar AS jsonb))")
                   .arg(staged),
               {{QStringLiteral(":PrmSatirlar"),
                 QString::fromUtf8(QJsonDocument(batch).toJson(QJsonDocument::Compact))}});
        batch = QJsonArray();
        batchBytes = 0;
    };
    source.readRows(entry, [&](const QVariantMap &row) {
        // Rows of files that were not taken are dropped here, before they cost any memory in the
        // batch.
        if (!fileColumn.isEmpty() && !files.contains(row.value(fileColumn).toLongLong()))
            return;
        if (entry.table == QLatin1String("ARAC_GRUP_TANIMLARI") &&
            row.value(QStringLiteral("GRUP_ADI")).isNull())
            return;
        QJsonObject values;
        for (auto it = row.begin(); it != row.end(); ++it) {
            // A column the live table no longer has is passed over, so an archive with other
            // columns can still be staged. Nulls are left out because a missing key gives Null
            // anyway.
            if (!liveColumns.contains(it.key()) || it.value().isNull())
                continue;
            const int type = it.value().metaType().id();
            // An estimate of the JSON size. Byte arrays count double because they are sent as hex:
            // a document of 5 MB counts as 10 MB and sends the batch right after its row.
            batchBytes += it.key().size() +
                          (type == QMetaType::QByteArray ? 2 * it.value().toByteArray().size()
                           : type == QMetaType::QString  ? it.value().toString().size()
                                                         : 8);
            // PostgreSQL folds unquoted names to lower case, and the JSON keys must match the
            // column names exactly.
            values.insert(it.key().toLower(), JsonValue(it.value()));
        }
        // Nulls were skipped above, so this covers both a column the archive lacks and one it
        // carries empty.
        for (const QString &column : oiv)
            if (!values.contains(column.toLower()))
                values.insert(column.toLower(), 0);
        batch.append(values);
        // 1200 small rows go out as 500 and 500 from here, and the last 200 by the flush after the
        // reading.
        if (batch.size() >= kRowsPerStatement || batchBytes >= kBytesPerStatement)
            flush();
    });
    flush();
}

QString TooLargeText(const QString &archivePath, const QString &cause)
{
    return QStringLiteral("Yedek Yüklenemedi.\r\"") + archivePath +
           QStringLiteral("\" Yükleme Dosyası İşlenebilecek Boyutu Aşıyor.\r") + cause;
}

// Inflates a member to a file, refusing one whose elements outgrow the
// limit: the row reader would hold such an element whole.
void Extract(ZipReader &zip, const QString &name, const QString &target,
             const ArchiveImportLimits &limits, const QString &archivePath)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw AppError(ArchiveWrongContentText());
    qint64 sinceTag = 0;
    const bool read = zip.stream(name, [&](QByteArrayView chunk) {
        const std::string_view bytes(chunk.data(), size_t(chunk.size()));
        const size_t first = bytes.find('<');
        // The count carries over from chunk to chunk. With 10 bytes pending, the chunk "ab<cd"
        // brings it to 12, which is tested against the limit; the count then restarts at 2 for the
        // "cd" after the last "<".
        sinceTag += qint64(first == std::string_view::npos ? bytes.size() : first);
        if (sinceTag > limits.elementBytes)
            throw AppError(TooLargeText(
                archivePath, name + QStringLiteral(" bölümünde %1 MB sınırını aşan bir satır var.")
                                        .arg(limits.elementBytes >> 20)));
        if (first != std::string_view::npos)
            sinceTag = qint64(bytes.size() - bytes.rfind('<') - 1);
        // A short write, as on a full disk, would otherwise leave a cut-off table file for the row
        // reader.
        if (out.write(chunk.data(), chunk.size()) != chunk.size())
            throw AppError(QStringLiteral("Yedek Yüklenemedi.\r") + out.errorString());
    });
    // Only the size limits get the text about size; other reading failures count as wrong content.
    if (!read)
        throw AppError(zip.failure() == ZipReader::Failure::TooLarge
                           ? TooLargeText(archivePath, zip.errorText())
                           : ArchiveWrongContentText());
}

} // namespace

QString ArchiveWrongContentText()
{
    return QStringLiteral("Yüklenen Dosya İçeriği Yanlıştır.\rDosyanın \"") + applicationTitle() +
           QStringLiteral("\" Programı Tarafından Oluşturulduğundan Emin Olun.");
}

ArchiveImportSource::ArchiveImportSource(const QString &archivePath)
    : path_(archivePath), folder_(std::make_unique<QTemporaryDir>())
{
    ZipReader zip;
    if (!folder_->isValid() || !zip.open(archivePath))
        throw AppError(ArchiveWrongContentText());
    // Has to come before the first Extract, which inflates under these limits.
    zip.setLimits(limits_.memberBytes, limits_.totalBytes);
    QSet<QString> wanted{ArchiveInfoFile};
    for (const ArchiveTable &entry : ArchiveTableMap())
        wanted << entry.file;
    // Unwanted members have their names checked too, though they are not unpacked. If a bad name
    // follows members already extracted, the throw destroys folder_ and its contents with it.
    for (const QString &name : zip.names()) {
        // A member with a path could be written outside the work folder.
        if (!SafeMemberName(name))
            throw AppError(ArchiveWrongContentText());
        if (wanted.contains(name))
            Extract(zip, name, memberPath(name), limits_, archivePath);
    }

    QFile infoFile(memberPath(ArchiveInfoFile));
    if (!infoFile.open(QIODevice::ReadOnly))
        throw AppError(ArchiveWrongContentText());
    // ArchiveInfoText ends its lines with CR LF; a bare LF is accepted as well.
    const MemIniFile ini(
        QString::fromUtf8(infoFile.readAll()).split(QRegularExpression(QStringLiteral("\r?\n"))));
    info_.name = ini.readString(QStringLiteral("DOSYA_ADI"), QStringLiteral("DOSYA_ADI"), {});
    info_.description = ini.readString(QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA"), {});
    info_.version = ini.readString(QStringLiteral("VERSION"), QStringLiteral("VERSION"), {});
    // Only this exact version is refused; a missing entry reads as empty and passes.
    if (info_.version == kOldVersion)
        throw AppError(
            QStringLiteral("Yedek Yüklenemedi.\r\"") + archivePath +
            QStringLiteral("\" Yükleme Dosyası Eski Versiyona Aittir.\rDosyanın \"") +
            applicationTitle() +
            QStringLiteral("\" Mevcut Versiyon Tarafından Oluşturulduğundan Emin Olun."));
    // The result is dereferenced unchecked, so the map must keep its DOSYA entry, and DOSYA_YETKI
    // below likewise.
    const ArchiveTable &fileList = *FindArchiveTable(QStringLiteral("DOSYA"));
    try {
        // The empty text is never shown: the handler below replaces it with the message about the
        // file list.
        if (!hasTable(fileList))
            throw AppError(QString());
        files_ =
            projected(fileList, {QStringLiteral("DOSYA_ID"), QStringLiteral("BIRIM_ID"),
                                 QStringLiteral("DOSYA_NO"), QStringLiteral("ISIN_ADI"),
                                 QStringLiteral("TEMIN_TURU"), QStringLiteral("SOZLESME_TIPI")});
    } catch (const RowsetTooLarge &) {
        // Its text already names the archive and the table, so it must not be replaced by the
        // general one below.
        throw;
    } catch (const AppError &) {
        throw AppError(QStringLiteral("Dosya Listesi Yüklenemedi.\r\"") + archivePath +
                       QStringLiteral("\" Yükleme Dosyası Eksik ya da Hatalı.\rDosyanın \"") +
                       applicationTitle() +
                       QStringLiteral("\" Programı Tarafından Oluşturulduğundan Emin Olun."));
    }
    const ArchiveTable &rights = *FindArchiveTable(QStringLiteral("DOSYA_YETKI"));
    // Rights are optional. Without them the choice rests on the unit and the administrator flag
    // alone.
    if (hasTable(rights))
        rights_ = projected(rights, {QStringLiteral("DOSYA_ID"), QStringLiteral("USER_ID")});
}

QString ArchiveImportSource::memberPath(const QString &member) const
{
    return folder_->filePath(member);
}

bool ArchiveImportSource::hasTable(const ArchiveTable &entry) const
{
    // The temporary folder is asked, not the zip, so this answers for what the constructor
    // unpacked.
    return QFile::exists(memberPath(entry.file));
}

void ArchiveImportSource::readRows(const ArchiveTable &entry,
                                   const std::function<void(const QVariantMap &)> &take) const
{
    QFile file(memberPath(entry.file));
    // A table the archive does not carry fails here, so callers ask hasTable first.
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(file.errorString());
    try {
        ReadRowsetRows(file, limits_.rows, take);
    } catch (const RowsetTooLarge &error) {
        // Thrown again as the same type, so that the callers' handlers can still tell it from
        // other errors and pass it on.
        throw RowsetTooLarge(
            TooLargeText(path_, entry.table + QStringLiteral(": ") + error.message()));
    }
}

RowsetTable ArchiveImportSource::projected(const ArchiveTable &entry,
                                           const QStringList &columns) const
{
    // Unlike readRows this keeps every row in memory, which is why only the named columns are
    // copied. A column absent from the row stays absent.
    RowsetTable table;
    readRows(entry, [&](const QVariantMap &row) {
        QVariantMap kept;
        for (const QString &column : columns)
            if (row.contains(column))
                kept.insert(column, row.value(column));
        table.rows << kept;
    });
    return table;
}

ArchiveFileChoice ChooseArchiveFiles(const RowsetTable &files, const RowsetTable &rights,
                                     const QList<int> &marked, int userId, int userUnit,
                                     bool administrator)
{
    ArchiveFileChoice choice;
    for (const QVariantMap &file : files.rows) {
        const int id = file.value(QStringLiteral("DOSYA_ID")).toInt();
        // The result follows the order of the archive's list, and a marked id that the archive
        // lacks appears in neither list.
        if (!marked.contains(id))
            continue;
        // For a user of unit 3 without rights rows, a marked file of unit 3 is taken and one of
        // unit 4 is refused.
        bool allowed = administrator || file.value(QStringLiteral("BIRIM_ID")).toInt() == userUnit;
        for (const QVariantMap &right : rights.rows)
            allowed = allowed || (right.value(QStringLiteral("DOSYA_ID")).toInt() == id &&
                                  right.value(QStringLiteral("USER_ID")).toInt() == userId);
        if (allowed)
            choice.taken << id;
        else
            choice.refused << QVariantMap{
                {QStringLiteral("DOSYA_NO"), file.value(QStringLiteral("DOSYA_NO"))},
                {QStringLiteral("ISIN_ADI"), file.value(QStringLiteral("ISIN_ADI"))}};
    }
    return choice;
}

void ImportArchive(const ArchiveImportSource &source, const QList<int> &fileIds, int userId,
                   int unitId, const std::function<void(int)> &progress)
{
    // Widened to the type StageRows looks up, since it compares the archive's ids as 64-bit
    // numbers.
    QSet<qlonglong> files;
    for (int id : fileIds)
        files << id;
    // Must be open before the first staged table is created; outside a transaction ON COMMIT DROP
    // would remove each table as soon as its own statement ended.
    TransactionGuard tx;
    QList<std::pair<const ArchiveTable *, QStringList>> present;
    try {
        for (const ArchiveTable &entry : ArchiveTableMap()) {
            const QStringList columns = LiveTableColumns(entry.table);
            if (columns.isEmpty())
                continue;
            CreateStagedTable(entry.table);
            // The entry's address identifies it in the loop below, so ArchiveTableMap must return
            // the same container on each call.
            present.append({&entry, columns});
        }
    } catch (const AppError &error) {
        throw AppError(QStringLiteral("Temp Tablolar Oluşturulurken Hata Oluştu!\n") +
                       error.message());
    }
    int done = 0;
    for (const ArchiveTable &entry : ArchiveTableMap()) {
        for (const auto &[staged, columns] : present) {
            // A table missing from the archive keeps its staged table, which stays empty.
            if (staged != &entry || !source.hasTable(entry))
                continue;
            try {
                StageRows(entry, columns, source, files);
            } catch (const RowsetTooLarge &) {
                throw;
            } catch (const AppError &error) {
                throw AppError(QStringLiteral("Yedek Açmada Hata Oluştu!\n") + error.message() +
                               QStringLiteral("\n") + entry.table);
            }
        }
        // Counted for every map entry, staged or not, so the last call reports the map's size.
        if (progress)
            progress(++done);
    }
    // Read before the copy adds its files, since afterwards the maximum would include them. An
    // empty DOSYA table gives 0.
    const int highest =
        QueryScalar(QStringLiteral("SELECT coalesce(max(DOSYA_ID), 0) FROM DOSYA")).toInt();
    // Whole numbers of the session, not outside input: CALL cannot be prepared.
    runSql(QStringLiteral("CALL SP_TMP_DOSYA_COPY(%1, %2)").arg(userId).arg(unitId));
    runSql(QStringLiteral("CALL SP_TMP_OIV_YEDEK_KOPYALA(%1, %2)").arg(highest).arg(userId));
    // Makes the copy permanent and drops the staged tables.
    tx.commit();
}
