/*
 * Lets the user grant and revoke other users' rights on one contract file, with the candidates in
 * the left grid and the present holders in the right one. ShowDosyaYetki builds the form and shows
 * it if OpenData succeeds; OpenData reads the file's row, which gives the owner, the unit and the
 * file number that the later steps need. Adding and removing then work on the current row of a
 * grid's data set and go through AddFileRight and RemoveFileRight. After a change the holders are
 * read again, while the candidates stay as first read.
 */
#include "TFrmDosyaYetki.h"

#include "AppError.h"
#include "DbHelpers.h"
#include "Dialogs.h"
#include "FileAccessRights.h"
#include "FormHelpers.h"
#include "GridColumns.h"
#include "GridFields.h"
#include "Session.h"
#include "SqlDataSet.h"
#include "SqlDataSetModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the form is destroyed, so this variable cannot dangle
// between two openings.
QPointer<TFrmDosyaYetki> FrmDosyaYetki;

// Serves both as the form's object name and as the source name handed to AddFileRight and
// RemoveFileRight.
const QString kFormName = QStringLiteral("FrmDosyaYetki");

// The unit column only where the user may see more than one unit.
QList<GridField> UserColumns(bool withUnit)
{
    QList<GridField> columns = {
        {QStringLiteral("AD_SOYAD"), QStringLiteral("Adı Soyadı")},
        {QStringLiteral("USER_NAME"), QStringLiteral("Kullanıcı Adı")},
        {QStringLiteral("UNVANI"), QStringLiteral("Ünvanı")},
    };
    if (withUnit)
        columns.prepend({QStringLiteral("BIRIM"), QStringLiteral("Birimi")});
    return columns;
}

// Puts a ready-built statement into a data set that was created without SQL. The old result is
// closed first, then text and parameters are set, and the opening comes last because it runs the
// query with them.
void openStatement(SqlDataSet &dataSet, const FileRightsStatement &statement)
{
    dataSet.close();
    dataSet.setSql(statement.sql);
    // The keys carry the placeholder's colon while setParam takes the bare name, so mid(1) turns
    // ":PrmDosyaID" into "PrmDosyaID".
    for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
        dataSet.setParam(it.key().mid(1), it.value());
    OpenChecked(dataSet);
}

// Both grids select one whole row and cannot be edited in place, so rights change through the two
// actions and not by typing.
QTableView *makeGrid(const QString &name, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FitGridColumns(grid);
    return grid;
}

} // namespace

// Builds the widgets and the data sets but opens no query; OpenData has to run before the form has
// anything to show.
TFrmDosyaYetki::TFrmDosyaYetki(int dosyaId) : dosyaId_(dosyaId)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Dosya Üzerinde Kullanıcı Yetkilendirme"));
    LblCapt->setText(windowTitle());
    resize(980, 520);

    qSeciliDosya =
        new SqlDataSet(QStringLiteral("SELECT * FROM DOSYA WHERE DOSYA_ID = :PrmDosyaID"), this);
    qSeciliDosya->setObjectName(QStringLiteral("qSeciliDosya"));
    qSeciliDosya->setReadOnly(true);
    // Created without SQL because the candidate statement depends on the file's owner and unit,
    // which are known only once qSeciliDosya has been read.
    QKullanici = new SqlDataSet({}, this);
    QKullanici->setObjectName(QStringLiteral("QKullanici"));
    QKullanici->setReadOnly(true);
    QDosyaYetki = new SqlDataSet({}, this);
    QDosyaYetki->setObjectName(QStringLiteral("QDosyaYetki"));
    QDosyaYetki->setReadOnly(true);

    LblDosyaNo = new QLabel(this);
    LblDosyaNo->setObjectName(QStringLiteral("LblDosyaNo"));
    LblIsinAdi = new QLabel(this);
    LblIsinAdi->setObjectName(QStringLiteral("LblIsinAdi"));
    LblIsinAdi->setWordWrap(true);

    grKullanici = makeGrid(QStringLiteral("grKullanici"), this);
    grYetki = makeGrid(QStringLiteral("grYetki"), this);
    SqlDataSetModel::attach(grKullanici, QKullanici);
    SqlDataSetModel::attach(grYetki, QDosyaYetki);

    AcEkle = new QAction(QStringLiteral(">"), this);
    AcEkle->setObjectName(QStringLiteral("AcEkle"));
    AcEkle->setToolTip(QStringLiteral("Ekle"));
    AcSil = new QAction(QStringLiteral("<"), this);
    AcSil->setObjectName(QStringLiteral("AcSil"));
    AcSil->setToolTip(QStringLiteral("Sil"));
    acClose->setText(QStringLiteral("Kapat"));
    BtnEkle = new QToolButton(this);
    BtnEkle->setObjectName(QStringLiteral("BtnEkle"));
    BtnEkle->setDefaultAction(AcEkle);
    BtnSil = new QToolButton(this);
    BtnSil->setObjectName(QStringLiteral("BtnSil"));
    BtnSil->setDefaultAction(AcSil);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("BtnKapat"));
    close->setDefaultAction(acClose);

    connect(AcEkle, &QAction::triggered, this, [this] { acEkleExecute(); });
    connect(AcSil, &QAction::triggered, this, [this] { acSilExecute(); });
    // A double click triggers the same action as the button, so both ways share one set of checks
    // and messages.
    connect(grKullanici, &QTableView::doubleClicked, AcEkle, &QAction::trigger);
    connect(grYetki, &QTableView::doubleClicked, AcSil, &QAction::trigger);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Sistemde Aktif Olan Kullanıcılar"), this));
    left->addWidget(grKullanici, 1);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(BtnEkle);
    middle->addWidget(BtnSil);
    middle->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Dosya Üzerinde Yetkili Olan Kullanıcılar"), this));
    right->addWidget(grYetki, 1);
    auto *grids = new QHBoxLayout;
    // The equal stretch gives both grids the same share of the width, while the button column
    // takes no more than it needs.
    grids->addLayout(left, 1);
    grids->addLayout(middle);
    grids->addLayout(right, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(LblDosyaNo);
    layout->addWidget(LblIsinAdi);
    layout->addLayout(grids, 1);
    layout->addLayout(bottom);
}

// The order matters: the file's row comes first, then the owner check, then the two lists. When it
// returns false neither list has been opened, so the caller must not show the form.
bool TFrmDosyaYetki::OpenData()
{
    qSeciliDosya->setParam(QStringLiteral("PrmDosyaID"), dosyaId_);
    OpenChecked(*qSeciliDosya);
    const QVariant owner = qSeciliDosya->value(QStringLiteral("USER_ID"));
    // The null test stands first so that the count is not run for a missing owner; an owner whose
    // USERS row is gone counts 0 and is refused in the same way.
    if (owner.isNull() || CountRecords(QStringLiteral("USERS WHERE USER_ID = :PrmUserID"),
                                       {{QStringLiteral(":PrmUserID"), owner}}) == 0) {
        DlgInfo(QStringLiteral("Dosyanın Kullanıcısı Silinmiş. Dosya Yetkilendirilemez."));
        return false;
    }
    dosyaNo_ = qSeciliDosya->asString(QStringLiteral("DOSYA_NO"));
    LblDosyaNo->setText(QStringLiteral("Dosya No :") + dosyaNo_);
    LblIsinAdi->setText(QStringLiteral("İşin Adı: ") +
                        qSeciliDosya->asString(QStringLiteral("ISIN_ADI")));
    openStatement(*QKullanici, CandidateUsersStatement(
                                   owner.toInt(), qSeciliDosya->asInt(QStringLiteral("BIRIM_ID"))));
    openStatement(*QDosyaYetki, FileRightsListStatement(dosyaId_));
    // Type 1 users get the unit column among the candidates; the holders' grid shows it for
    // everyone.
    ShowOnlyFields(grKullanici, UserColumns(gYetkiTipi == 1));
    ShowOnlyFields(grYetki, UserColumns(true));
    return true;
}

// Reads the holders again and sets their columns anew. A rightId of 0 means no positioning, for a
// caller that has no row to return to or finds it by another field.
void TFrmDosyaYetki::reopenRights(int rightId)
{
    ReopenDataSet(*QDosyaYetki);
    ShowOnlyFields(grYetki, UserColumns(true));
    if (rightId > 0)
        QDosyaYetki->locate(QStringLiteral("ID"), rightId);
}

void TFrmDosyaYetki::acEkleExecute()
{
    if (QKullanici->isEmpty())
        return;
    // Kept for the search at the end: the screen never learns the ID of the new right, so its row
    // is found by USER_ID.
    const int userId = QKullanici->asInt(QStringLiteral("USER_ID"));
    try {
        // A duplicate is an ordinary result with its own message, while a failure arrives as an
        // AppError. Both leave early, so the list is read again only after a right was added.
        if (AddFileRight(dosyaId_, dosyaNo_, userId, kFormName) == AddRightResult::AlreadyGranted) {
            DlgError(QStringLiteral("İşlemi Gerçekleştirilemedi..!\nSeçtiğiniz Kullanıcı, İlgili "
                                    "Dosya İçin Daha Önceden Yetkilendirilmiştir!"));
            return;
        }
    } catch (const AppError &e) {
        DlgError(QStringLiteral("Kullanıcı Dosya Yetkilendirme İşlemi Gerçekleştirilemedi..!\n "
                                "Orjinal Hata Mesajı :") +
                 e.message());
        return;
    }
    reopenRights(0);
    QDosyaYetki->locate(QStringLiteral("USER_ID"), userId);
}

void TFrmDosyaYetki::acSilExecute()
{
    if (QDosyaYetki->isEmpty())
        return;
    try {
        // False means the row belongs to the user who opened the file; it stays, and the list
        // needs no new reading.
        if (!RemoveFileRight(QDosyaYetki->asInt(QStringLiteral("ID")), dosyaNo_, kFormName)) {
            DlgInfo(QStringLiteral("Bu Kullanıcı, Dosyayı Açan Kullanıcıdır Silemezsiniz."));
            return;
        }
    } catch (const AppError &e) {
        DlgError(e.message());
        return;
    }
    reopenRights(0);
}

void ShowDosyaYetki(int dosyaId)
{
    // The form is released on both paths, whether it was shown or OpenData refused the file.
    TFrmDosyaYetki *form = OpenFormOnce(FrmDosyaYetki, dosyaId);
    if (form->OpenData())
        form->exec();
    FreeFormVar(FrmDosyaYetki);
}
