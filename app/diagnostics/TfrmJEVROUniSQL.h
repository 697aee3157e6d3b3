#pragma once

#include "SqlConsole.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

// "SQL Komut Aracı": statements typed by an administrator, run on a
// connection of the console's own.
class TfrmJEVROUniSQL : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmJEVROUniSQL(const QString &baseConnection);

    QLabel *lblVeritabani;
    QTabWidget *PageSql;        // "SQL 0" … "SQL 10"
    QList<QPlainTextEdit *> Memos;
    QPlainTextEdit *MemoToplu;
    QTabWidget *PageSonuc;
    QPlainTextEdit *memosonuc;
    QTableView *GridSonuc;
    QLabel *Label1;
    QAction *acExec;
    QAction *acOpen;
    QAction *acDbClose;
    QAction *acAllPageExec;
    QAction *acTopluExec;
    QAction *acCleanSql;

    SqlConsole &console() { return console_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *currentMemo() const;
    void addResult(const QString &message);
    void runOpen();
    void runExec(int page);
    void runAllPages();
    void runBatch();
    void loadBatchFile();

    SqlConsole console_;
};

// Opens the console on the connection, modally; AppError "Uni Connection nil"
// when there is none.
void ShowSqlConsole(const QString &connectionName);
