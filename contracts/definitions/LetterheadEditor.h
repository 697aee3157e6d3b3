#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class QProcess;

// The work file of a unit's letterhead: the user folder (without one, a
// private temporary folder of this run) + "Antet_" + the first 10
// characters of the unit's code + ".rtf". Characters a file name
// cannot hold become "_", so no code reaches outside the folder.
QString LetterheadWorkFile(const QString &unitCode);

// The key in the user's Veldan.ini that replaces the editor's command line.
// Its words are split as a shell would split them (never run through one);
// "{DOSYA}" stands for the work file, "{KLASOR}" for its folder and
// "{PROFIL}" for the editor's private profile folder as a file URL.
inline const QString kLetterheadEditorKey = QStringLiteral("Antet/DuzenleyiciKomutu");

// The program and arguments that edit the work file: the setting when there
// is one, else LibreOffice Writer with the private profile.
QStringList LetterheadEditorCommand(const QString &workFile);

// Edits a letterhead in the office program: writes it (or the empty report
// template when the unit has none) to the work file, opens it, and when the
// program ends reads the file back and deletes it. The program runs with a
// profile of its own, so it never hands the document to an office window
// already open and its end is the document's end.
class LetterheadEditor : public QObject
{
    Q_OBJECT
public:
    explicit LetterheadEditor(QObject *parent = nullptr);
    ~LetterheadEditor() override;

    // False with errorText() when the file cannot be written or the program
    // cannot start.
    bool start(const QString &unitCode, const QVariant &antet);
    bool isRunning() const;
    const QString &errorText() const { return error_; }

signals:
    // The letterhead as the work file held it when the program ended.
    void finished(const QString &antet);
    void failed(const QString &text);

private:
    void processEnded();

    QProcess *process_ = nullptr;
    QString workFile_;
    QString error_;
};
