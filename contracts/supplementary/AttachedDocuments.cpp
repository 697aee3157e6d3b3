/*
 * Checks files to be attached to a payment, writes stored bytes back out as temporary files, and
 * supplies the SQL that lists and copies documents. WriteDocumentCopy returns a path that can be
 * handed to the open or print action from CurrentDocumentActions. Those actions live in one
 * program-wide object, which SetDocumentActions replaces.
 */
#include "AttachedDocuments.h"

#include "AppError.h"
#include "DbHelpers.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

const QString kRepeatedDocumentText = QStringLiteral("Tekrarlanan Döküman..!");

namespace {

DocumentActions defaultActions()
{
    // Printing goes to LibreOffice's default printer with the path as one
    // argument, never through a shell.
    return {[](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
            [](const QString &path) {
                QProcess::startDetached(QStringLiteral("soffice"),
                                        {QStringLiteral("--headless"), QStringLiteral("-p"), path});
            }};
}

DocumentActions &actions()
{
    // Created on first use and shared by every caller, so a replacement holds until the next
    // SetDocumentActions.
    static DocumentActions current = defaultActions();
    return current;
}

} // namespace

QString DocumentListSql()
{
    // The left join keeps documents whose user no longer exists, with a null name; ID orders those
    // of the same day.
    return QStringLiteral(
        "SELECT D.*, U.AD_SOYAD FROM HAKEDIS_YUKLENEN_DOKUMANLAR D LEFT JOIN USERS U ON "
        "U.USER_ID = D.USER_ID WHERE D.DOSYA_ID = :PrmDosyaID AND D.HAKEDIS_ID = :PrmHakedisID "
        "ORDER BY D.TARIH, D.ID");
}

QString DocumentPaymentsSql()
{
    return QStringLiteral("SELECT * FROM DOSYA_HAKEDIS WHERE DOSYA_ID = :PrmDosyaID ORDER BY "
                          "BAS_TARIHI, HAKEDIS_ID");
}

std::optional<DocumentRefusal> CheckDocument(const QString &description, const QString &path)
{
    if (description.trimmed().isEmpty())
        return DocumentRefusal{DocumentField::Description,
                               QStringLiteral("Açıklama Girmelisiniz..!")};
    if (path.trimmed().isEmpty())
        return DocumentRefusal{DocumentField::Path,
                               QStringLiteral("Yüklenecek Dökümanı Seçmelisiniz..!")};
    const QFileInfo file(path.trimmed());
    if (!file.isFile())
        return DocumentRefusal{DocumentField::Path, QStringLiteral("Geçerli Bir Dosya Seçiniz..!")};
    // A file of exactly 52,428,800 bytes is still accepted.
    if (file.size() > kDocumentSizeLimit)
        return DocumentRefusal{DocumentField::Path,
                               QStringLiteral("50 MB dan büyük dosya yükleyemezsiniz..!")};
    return std::nullopt;
}

QString DocumentBaseName(const QString &name)
{
    // Both separators count on every platform, so "C:\belge\rapor.pdf" gives "rapor.pdf". Without
    // any separator cut is -1, and the whole name is kept.
    const qsizetype cut =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString base = name.mid(cut + 1);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return QStringLiteral("Dokuman");
    return base;
}

QString WriteDocumentCopy(const QByteArray &bytes, const QString &storedName)
{
    // QTemporaryDir makes its folder readable by this user only. Each copy
    // gets a folder of its own inside it: a second document of the same name
    // must not replace one a program may still have open.
    static QTemporaryDir folder;
    if (!folder.isValid())
        throw AppError(QStringLiteral("Geçici klasör oluşturulamadı: ") + folder.errorString());
    // The outer folder removes them all when the program ends.
    QTemporaryDir copyFolder(QDir(folder.path()).filePath(QStringLiteral("XXXXXX")));
    if (!copyFolder.isValid())
        throw AppError(QStringLiteral("Geçici klasör oluşturulamadı: ") + copyFolder.errorString());
    // copyFolder is local, and its destructor would otherwise delete the file just as its path is
    // returned.
    copyFolder.setAutoRemove(false);
    const QString path = QDir(copyFolder.path()).filePath(DocumentBaseName(storedName));
    QFile file(path);
    // NewOnly fails rather than overwrite an existing file, and a short write counts as a failure
    // too.
    if (!file.open(QIODevice::NewOnly) || file.write(bytes) != bytes.size())
        throw AppError(QStringLiteral("Dosya yazılamadı: ") + path);
    return path;
}

void CopyDocumentToPayment(int documentId, int hakedisId, int userId)
{
    // The bytes are copied inside the database and never pass through the program. An unknown
    // document ID selects no row, so nothing is inserted.
    ExecSql(QStringLiteral("INSERT INTO HAKEDIS_YUKLENEN_DOKUMANLAR (DOSYA_ID, HAKEDIS_ID, TARIH, "
                           "ACIKLAMA, USER_ID, DOKUMAN, DOKUMAN_ADI) SELECT DOSYA_ID, "
                           ":PrmHakedisID, CURRENT_DATE, ACIKLAMA, :PrmUserID, DOKUMAN, "
                           "DOKUMAN_ADI FROM HAKEDIS_YUKLENEN_DOKUMANLAR WHERE ID = :PrmID"),
            {{QStringLiteral(":PrmHakedisID"), hakedisId},
             {QStringLiteral(":PrmUserID"), userId},
             {QStringLiteral(":PrmID"), documentId}});
}

void SetDocumentActions(DocumentActions a)
{
    // One action is enough to replace the pair, the other then staying empty; the defaults return
    // only when both are empty.
    actions() = a.open || a.print ? std::move(a) : defaultActions();
}

const DocumentActions &CurrentDocumentActions()
{
    return actions();
}
