#include "LetterheadEditor.h"

#include "BirimStore.h"
#include "PdfConverter.h"
#include "Session.h"
#include "UserFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Without a user folder the work file and the editor's profile go to a
// folder of this run that only its user can enter, never under a name
// another user of the machine could guess and plant first.
QString WorkFolder()
{
    if (!gUserFolder.isEmpty())
        return gUserFolder;
    static const QTemporaryDir own(QDir::tempPath() + QStringLiteral("/veldan-antet-XXXXXX"));
    return own.isValid() ? own.path() + QLatin1Char('/') : QString();
}

QString ProfileUrl()
{
    return QUrl::fromLocalFile(WorkFolder() + QStringLiteral("AntetProfili")).toString();
}

// Office programs write RTF in 7-bit text with escapes; a letterhead that
// came from elsewhere in a single-byte code page keeps its bytes.
QString RtfText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

QString LetterheadWorkFile(const QString &unitCode)
{
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QString part = unitCode.left(10);
    part.replace(unsafe, QStringLiteral("_"));
    return WorkFolder() + QStringLiteral("Antet_") + part + QStringLiteral(".rtf");
}

QStringList LetterheadEditorCommand(const QString &workFile)
{
    const QString setting =
        QSettings(UserFolderIniPath(), QSettings::IniFormat).value(kLetterheadEditorKey).toString();
    QStringList command;
    if (setting.trimmed().isEmpty()) {
        command = {PdfConverter::officeProgram(),
                   QStringLiteral("--writer"),
                   QStringLiteral("--nologo"),
                   QStringLiteral("--norestore"),
                   QStringLiteral("-env:UserInstallation={PROFIL}"),
                   QStringLiteral("{DOSYA}")};
    } else {
        command = QProcess::splitCommand(setting);
    }
    const QFileInfo file(workFile);
    for (QString &word : command) {
        word.replace(QStringLiteral("{PROFIL}"), ProfileUrl());
        word.replace(QStringLiteral("{KLASOR}"), file.absolutePath());
        word.replace(QStringLiteral("{DOSYA}"), file.absoluteFilePath());
    }
    return command;
}

LetterheadEditor::LetterheadEditor(QObject *parent) : QObject(parent) {}

LetterheadEditor::~LetterheadEditor()
{
    // A form closed while the user still edits leaves the office program
    // open with the user's work rather than killing it; the edit is dropped.
    if (isRunning()) {
        process_->disconnect(this);
        process_->setParent(nullptr);
        connect(process_, &QProcess::finished, process_, &QObject::deleteLater);
    }
}

bool LetterheadEditor::isRunning() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

bool LetterheadEditor::start(const QString &unitCode, const QVariant &antet)
{
    error_.clear();
    if (isRunning()) {
        error_ = QStringLiteral("Antet zaten düzenleniyor.");
        return false;
    }
    delete process_;
    process_ = nullptr;

    workFile_ = LetterheadWorkFile(unitCode);
    if (QFileInfo(workFile_).isRelative()) {
        error_ = QStringLiteral("Antet için geçici klasör oluşturulamadı.");
        return false;
    }
    QDir().mkpath(QFileInfo(workFile_).absolutePath());
    QByteArray content = antet.isNull() ? EmptyReportTemplate() : antet.toString().toUtf8();
    // An office program opens an empty file as plain text; start it as RTF.
    if (content.isEmpty())
        content = QByteArrayLiteral("{\\rtf1\\ansi\n}");
    QSaveFile file(workFile_);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
        !file.commit()) {
        error_ = QStringLiteral("Antet dosyası yazılamadı: ") + workFile_;
        return false;
    }

    QStringList command = LetterheadEditorCommand(workFile_);
    const QString program = command.isEmpty() ? QString() : command.takeFirst();
    if (program.isEmpty()) {
        error_ = QStringLiteral("LibreOffice (soffice) bulunamadı.");
        QFile::remove(workFile_);
        return false;
    }
    process_ = new QProcess(this);
    process_->setProgram(program);
    process_->setArguments(command);
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process_, &QProcess::finished, this, &LetterheadEditor::processEnded);
    process_->start();
    if (!process_->waitForStarted()) {
        error_ = QStringLiteral("Antet düzenleyicisi başlatılamadı: ") + process_->errorString();
        delete process_;
        process_ = nullptr;
        QFile::remove(workFile_);
        return false;
    }
    return true;
}

void LetterheadEditor::processEnded()
{
    QFile file(workFile_);
    if (!file.open(QIODevice::ReadOnly)) {
        emit failed(QStringLiteral("Antet dosyası okunamadı: ") + workFile_);
        return;
    }
    const QString antet = RtfText(file.readAll());
    file.close();
    QFile::remove(workFile_);
    emit finished(antet);
}
