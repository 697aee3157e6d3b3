/*
 * Lets an administrator type SQL and run it through one SqlConsole, which holds the connection and
 * the result set. The single-statement side has eleven editor pages that can be opened as a query,
 * executed one by one, or executed in a row; the batch side sends one long text that the console
 * splits itself. The console answers with message texts, which the run methods append to the log
 * memo, while rows reach the grid through a model attached once in the constructor. ShowSqlConsole
 * is the entry point and rejects an unknown connection before a dialog exists.
 */
#include "TfrmJEVROUniSQL.h"

#include "ActionButton.h"
#include "AppError.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kRunning = QStringLiteral("Komut Çalıştırılıyor... Lütfen Bekleyiniz...");

// Ties the wait cursor to a scope, so an early return or an exception still restores it. Qt keeps
// override cursors on a stack, so each set needs exactly one restore; copying is disabled because
// a copy would restore a second time.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

TfrmJEVROUniSQL::TfrmJEVROUniSQL(const QString &baseConnection) : console_(baseConnection)
{
    setObjectName(SqlConsoleFormName);
    setWindowTitle(QStringLiteral("SQL Komut Aracı"));
    resize(1000, 700);

    lblVeritabani = new QLabel(console_.description(), this);
    lblVeritabani->setObjectName(QStringLiteral("lblVeritabani"));

    PageSql = new QTabWidget(this);
    PageSql->setObjectName(QStringLiteral("PageSql"));
    // Memos and the tabs are filled in step, so a tab index is also an index into Memos;
    // currentMemo() and runExec() depend on that. The object names run one ahead of the titles:
    // page 0 is "memo1" under "SQL 0", page 10 is "Memo11" under "SQL 10".
    for (int page = 0; page <= 10; ++page) {
        auto *memo = new QPlainTextEdit(PageSql);
        memo->setObjectName(page == 0 ? QStringLiteral("memo1")
                                      : QStringLiteral("Memo%1").arg(page + 1));
        Memos << memo;
        PageSql->addTab(memo, QStringLiteral("SQL %1").arg(page));
    }
    MemoToplu = new QPlainTextEdit(this);
    MemoToplu->setObjectName(QStringLiteral("MemoToplu"));
    // Mouse events of a scrolling editor arrive at its viewport, not at the editor itself, so the
    // filter has to sit there for eventFilter() to see the double click.
    MemoToplu->viewport()->installEventFilter(this);

    acExec = NamedAction(QStringLiteral("acExec"), QStringLiteral("Exec"), this);
    acExec->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    acOpen = NamedAction(QStringLiteral("acOpen"), QStringLiteral("&Open"), this);
    acOpen->setShortcut(QKeySequence(Qt::Key_F9));
    acDbClose = NamedAction(QStringLiteral("acDbClose"), QStringLiteral("DB &Close"), this);
    acAllPageExec =
        NamedAction(QStringLiteral("acAllPageExec"), QStringLiteral("All Page Exec(1-10)"), this);
    acTopluExec = NamedAction(QStringLiteral("acTopluExec"), QStringLiteral("Toplu Exec"), this);
    acCleanSql = NamedAction(QStringLiteral("acCleanSql"), QStringLiteral("Clean SQL ($D$A)"), this);
    // Adding the actions to the dialog itself makes F9 and Ctrl+F9 work wherever the focus is in
    // the window.
    for (QAction *action : {acExec, acOpen, acDbClose, acAllPageExec, acTopluExec, acCleanSql})
        addAction(action);
    connect(acOpen, &QAction::triggered, this, &TfrmJEVROUniSQL::runOpen);
    connect(acExec, &QAction::triggered, this, [this] { runExec(PageSql->currentIndex()); });
    connect(acAllPageExec, &QAction::triggered, this, &TfrmJEVROUniSQL::runAllPages);
    connect(acTopluExec, &QAction::triggered, this, &TfrmJEVROUniSQL::runBatch);
    connect(acDbClose, &QAction::triggered, this, [this] { console_.closeConnection(); });
    connect(acCleanSql, &QAction::triggered, this, [this] {
        currentMemo()->setPlainText(CleanPastedSql(currentMemo()->toPlainText()));
    });
    for (QPlainTextEdit *memo : Memos) {
        // Replaces the editor's standard context menu with one that offers only the clean-up. The
        // action works on currentMemo(), which is the memo clicked, since only the current page
        // can be reached with the mouse.
        memo->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(memo, &QWidget::customContextMenuRequested, this, [this, memo](const QPoint &at) {
            QMenu menu(this);
            menu.addAction(acCleanSql);
            menu.exec(memo->mapToGlobal(at));
        });
    }

    auto *single = new QWidget(this);
    auto *singleLayout = new QVBoxLayout(single);
    singleLayout->addWidget(PageSql, 1);
    singleLayout->addLayout(ActionRow({acExec, acOpen, acDbClose, acAllPageExec}, {}, single));
    auto *batch = new QWidget(this);
    auto *batchLayout = new QVBoxLayout(batch);
    batchLayout->addWidget(MemoToplu, 1);
    batchLayout->addLayout(ActionRow({acTopluExec}, {}, batch));
    auto *statements = new QTabWidget(this);
    statements->addTab(single, QStringLiteral("Tek Komut Çalıştırma"));
    statements->addTab(batch, QStringLiteral("Toplu Komut Çalıştırma"));

    memosonuc = new QPlainTextEdit(this);
    memosonuc->setObjectName(QStringLiteral("memosonuc"));
    memosonuc->setReadOnly(true);
    GridSonuc = new QTableView(this);
    GridSonuc->setObjectName(QStringLiteral("GridSonuc"));
    // The grid is bound here once and never again, so it relies on result() being the same dataset
    // object for every later open().
    SqlDataSetModel::attach(GridSonuc, console_.result());
    PageSonuc = new QTabWidget(this);
    PageSonuc->setObjectName(QStringLiteral("PageSonuc"));
    PageSonuc->addTab(memosonuc, QStringLiteral("Exec Sorgu Sonucu "));
    PageSonuc->addTab(GridSonuc, QStringLiteral("Open Sorgu Sonucu Gelen Data"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto *close = NamedAction(QStringLiteral("acKapat"), QStringLiteral("&Kapat"), this);
    connect(close, &QAction::triggered, this, &QDialog::accept);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(statements);
    splitter->addWidget(PageSonuc);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblVeritabani);
    layout->addWidget(splitter, 1);
    layout->addWidget(Label1);
    layout->addLayout(ActionRow({}, {close}, this));
}

QPlainTextEdit *TfrmJEVROUniSQL::currentMemo() const
{
    return Memos.at(PageSql->currentIndex());
}

// The line of 50 spaces separates one result from the next in the log.
void TfrmJEVROUniSQL::addResult(const QString &message)
{
    memosonuc->appendPlainText(message);
    memosonuc->appendPlainText(QString(50, QLatin1Char(' ')));
}

// Runs the current page as a query. An empty message means there was nothing to run, as with a
// blank page; the log, the grid and the selected result tab then stay as they were and only the
// running text is removed.
void TfrmJEVROUniSQL::runOpen()
{
    BusyCursor busy;
    Label1->setText(kRunning);
    const QString message = console_.open(PageSql->currentIndex(), currentMemo()->toPlainText());
    if (message.isEmpty()) {
        Label1->clear();
        return;
    }
    addResult(message);
    GridSonuc->resizeColumnsToContents();
    PageSonuc->setCurrentWidget(GridSonuc);
    Label1->setText(message);
}

// Takes the page as a parameter so that runAllPages() can use it without switching tabs. A blank
// page gives an empty message: nothing is logged, but the label is still overwritten, which clears
// the running text.
void TfrmJEVROUniSQL::runExec(int page)
{
    BusyCursor busy;
    Label1->setText(kRunning);
    const QString message = console_.exec(page, Memos.at(page)->toPlainText());
    if (!message.isEmpty())
        addResult(message);
    PageSonuc->setCurrentWidget(memosonuc);
    Label1->setText(message);
}

void TfrmJEVROUniSQL::runAllPages()
{
    // Any answer but Yes, Cancel included, leaves without running a statement.
    if (DlgAskYesNoCancel(QString(),
                          QStringLiteral("\r\n\r\nTüm Sayfalardaki SQL ler seçili veritabanı "
                                         "üzerinde çalıştırılacak riskli bir işlem dikkatli olun "
                                         "\r\n\r\nİşlem Yapılsın mı ?")) != mrYes)
        return;
    // Pages run in tab order from 0. The loop does not look at the outcome of a page, so a failure
    // reported as a message does not stop the following ones; the label ends with the message of
    // the last page.
    for (int page = 0; page < Memos.size(); ++page)
        runExec(page);
}

// The whole text goes to the console in one call, and each returned entry becomes its own block in
// the log.
void TfrmJEVROUniSQL::runBatch()
{
    BusyCursor busy;
    for (const QString &line : console_.execBatch(MemoToplu->toPlainText()))
        addResult(line);
    PageSonuc->setCurrentWidget(memosonuc);
}

void TfrmJEVROUniSQL::loadBatchFile()
{
    const QString path =
        ChooseOpenFile(QStringLiteral("SQL dosyası seçiniz."), QStringLiteral("SQL Dosyaları (*.sql)"));
    // Constructing the QFile touches nothing on disk, so the path can be tested afterwards: it is
    // empty when no file was chosen. The memo keeps its text in that case and when the file cannot
    // be opened; otherwise the file, read as UTF-8, replaces it.
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    MemoToplu->setPlainText(QString::fromUtf8(file.readAll()));
}

bool TfrmJEVROUniSQL::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MemoToplu->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        loadBatchFile();
        // Consumes the double click, so the editor does not also select the word under the mouse.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowSqlConsole(const QString &connectionName)
{
    if (connectionName.isEmpty() || !QSqlDatabase::contains(connectionName))
        throw AppError(QStringLiteral("Uni Connection nil"));
    TfrmJEVROUniSQL console(connectionName);
    console.exec();
}
