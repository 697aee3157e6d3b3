#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Files attached to the payments of a contract file
// (HAKEDIS_YUKLENEN_DOKUMANLAR), stored byte for byte.

// qYuklenenDokumanlar: the documents of the file (:PrmDosyaID) and payment
// (:PrmHakedisID) with the name of the user who added each.
QString DocumentListSql();
// QHakedisListesiDokuman: the file's (:PrmDosyaID) payments by start date.
QString DocumentPaymentsSql();

constexpr qint64 kDocumentSizeLimit = 50 * 1024 * 1024;

enum class DocumentField
{
    Description,
    Path,
};
struct DocumentRefusal
{
    DocumentField field;
    QString message;
};
// The checks of a save, in order; nothing when the file may be stored.
std::optional<DocumentRefusal> CheckDocument(const QString &description, const QString &path);
// The name a document is stored and written under: the text after the last
// "/" or "\", never a name that leaves its folder.
QString DocumentBaseName(const QString &name);
// Writes the bytes under the document's base name into a new folder of its
// own that only this user reads, so each opened copy has its own path; the
// file's path.
QString WriteDocumentCopy(const QByteArray &bytes, const QString &storedName);
// A copy of the document for another payment, dated today and added by the
// user.
void CopyDocumentToPayment(int documentId, int hakedisId, int userId);

// How a written document is opened (the desktop's program for it) and
// printed (LibreOffice's default printer); tests set both, empty actions
// bring the defaults back.
struct DocumentActions
{
    std::function<void(const QString &path)> open;
    std::function<void(const QString &path)> print;
};
void SetDocumentActions(DocumentActions actions);
const DocumentActions &CurrentDocumentActions();

extern const QString kRepeatedDocumentText;
