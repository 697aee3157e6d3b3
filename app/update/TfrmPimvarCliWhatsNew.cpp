/*
 * Downloads the list of changes, shows it in a modal dialog and reports whether the user wants the
 * update. ConfirmWhatsNew builds the dialog, whose constructor fetches the page before anything is
 * shown, and turns the dialog's result into a bool. A failed download is shown as text in place of
 * the page, so the user can still choose. Clicked links go through a replaceable opener kept in a
 * function-local static.
 */
#include "TfrmPimvarCliWhatsNew.h"

#include "HttpClient.h"
#include "HttpDownload.h"
#include "SettingsStore.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

std::function<bool(const QUrl &)> &linkOpener()
{
    static std::function<bool(const QUrl &)> opener = [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
    return opener;
}

// The page as the server sent it, or a short note of why it could not come.
QString fetchPage(const QString &address)
{
    // Removed with its contents on return. The QFile is declared later, so it is closed before the
    // folder is deleted.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("whatsnew.htm"));
    HttpClient client;
    TJEVProxyAyar proxies;
    GetProxyConfig(QSqlDatabase::database(), SettingsTable, QUrl(address), proxies);
    QFile page(file);
    // The order matters: the download needs the folder, and the file exists for reading only after
    // the download. The response text is escaped because it becomes part of an HTML page.
    if (!dir.isValid() || !HttpGetToFile(client, proxies, QUrl(address), file) ||
        !page.open(QIODevice::ReadOnly))
        return QStringLiteral("<p>Değişiklik listesi yüklenemedi: ") +
               client.responseText().toHtmlEscaped() + QStringLiteral("</p>");
    return QString::fromUtf8(page.readAll());
}

} // namespace

WhatsNewBrowser::WhatsNewBrowser(QWidget *parent) : QTextBrowser(parent)
{
    // A click then emits anchorClicked and the browser stays on its page; the dialog decides what
    // happens to the link.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant WhatsNewBrowser::loadResource(int, const QUrl &)
{
    // An empty answer for every type and name, so pictures and style sheets named by the page are
    // not loaded.
    return {};
}

TfrmPimvarCliWhatsNew::TfrmPimvarCliWhatsNew(const QString &address)
{
    setObjectName(QStringLiteral("frmPimvarCliWhatsNew"));
    setWindowTitle(QStringLiteral("Yeni Güncelleme Bildirimi"));
    LblCapt->setText(QStringLiteral("Yeni Güncelleme Bildirimi"));
    resize(734, 561);

    auto *intro = new QLabel(QStringLiteral("Kullandığınız program ile ilgili aşağıda belirtilen "
                                            "değişiklikleri içeren güncelleme paketi internete "
                                            "bulundu "),
                             this);
    intro->setWordWrap(true);
    wb1 = new WhatsNewBrowser(this);
    wb1->setObjectName(QStringLiteral("wb1"));
    BtnYukle = new QPushButton(QStringLiteral("&Yükle"), this);
    BtnYukle->setObjectName(QStringLiteral("BtnYukle"));
    BtnYukle->setDefault(true);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    acYuklemedenCik = new QAction(QStringLiteral("&Yüklemeden Çık"), this);
    acYuklemedenCik->setObjectName(QStringLiteral("acYuklemedenCik"));
    // The shortcut works only because the action is also added to the dialog with addAction.
    acYuklemedenCik->setShortcut(Qt::Key_Escape);
    addAction(acYuklemedenCik);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnYukle);
    buttons->addWidget(BtnKapat);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(intro);
    layout->addWidget(wb1, 1);
    layout->addLayout(buttons);

    connect(BtnYukle, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(acYuklemedenCik, &QAction::triggered, this, &QDialog::reject);
    connect(wb1, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        // Web and mail links are passed on; a link with another scheme, such as file:, does
        // nothing.
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("https") || scheme == QLatin1String("http") ||
            scheme == QLatin1String("mailto"))
            linkOpener()(url);
    });

    // The download runs inside the constructor, so the dialog appears only once it has succeeded
    // or failed.
    wb1->setHtml(fetchPage(address));
}

void SetWhatsNewLinkOpener(std::function<bool(const QUrl &)> opener)
{
    // The opener must be callable, as the click handler calls it without a check.
    linkOpener() = std::move(opener);
}

bool ConfirmWhatsNew(const QString &address)
{
    TfrmPimvarCliWhatsNew dialog(address);
    // Closing the dialog in any way other than accept() counts as a refusal.
    return dialog.exec() == QDialog::Accepted;
}
