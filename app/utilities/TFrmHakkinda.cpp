/*
 * Builds a frameless box from an already filled AboutInfo and closes it on a click or when another
 * window becomes active. ShowHakkinda reads the details, creates the box on the heap and returns
 * at once, so the box has to delete itself on closing. The constructor only lays out labels and
 * reads neither settings nor database.
 */
#include "TFrmHakkinda.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *ValueLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Keeps a value that contains "<" from being taken for markup, as QLabel otherwise guesses the
    // format from the text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TFrmHakkinda::TFrmHakkinda(const AboutInfo &info, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmHakkinda"));
    setWindowTitle(QStringLiteral("Hakkında"));

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto *title = new QLabel(QStringLiteral("Tarvelo"), frame);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);

    LBProg = ValueLabel(QStringLiteral("LBProg"), info.programVersion, frame);
    lblDbVer = ValueLabel(QStringLiteral("lblDbVer"), info.databaseVersion, frame);
    lblRapVer = ValueLabel(QStringLiteral("lblRapVer"), info.reportVersion, frame);
    lblDBServer = ValueLabel(QStringLiteral("lblDBServer"), info.databaseServer, frame);
    auto *versions = new QFormLayout;
    versions->addRow(QStringLiteral("Uygulama Sürümü "), LBProg);
    versions->addRow(QStringLiteral("Veritabanı Sürümü "), lblDbVer);
    versions->addRow(QStringLiteral("Rapor Sürümü "), lblRapVer);
    versions->addRow(QStringLiteral("Veritabanı "), lblDBServer);

    auto *contactTitle = new QLabel(QStringLiteral("İletişim Bilgileri"), frame);
    QFont bold = contactTitle->font();
    bold.setBold(true);
    contactTitle->setFont(bold);
    auto *contact = ValueLabel(QStringLiteral("LblIletisim"), info.contact, frame);
    LblWeb = new QLabel(frame);
    LblWeb->setObjectName(QStringLiteral("LblWeb"));
    if (!info.webAddress.isEmpty()) {
        // The address becomes part of the markup, where an unescaped quote would end the href
        // early.
        LblWeb->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(info.webAddress.toHtmlEscaped()));
        LblWeb->setTextFormat(Qt::RichText);
        LblWeb->setOpenExternalLinks(true);
    }
    LblWeb->setVisible(!info.webAddress.isEmpty());

    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(title);
    inner->addLayout(versions);
    inner->addSpacing(8);
    inner->addWidget(contactTitle);
    inner->addWidget(contact);
    inner->addWidget(LblWeb);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

void TFrmHakkinda::mousePressEvent(QMouseEvent *event)
{
    // Presses on the plain-text labels arrive here as well, because QLabel leaves them unhandled
    // and they pass up to the parent.
    QDialog::mousePressEvent(event);
    close();
}

void TFrmHakkinda::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // ActivationChange comes on gaining activation as well as on losing it. The visibility test
    // skips a change that arrives once the box is hidden, for example after a click has closed it.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        close();
}

void ShowHakkinda()
{
    QWidget *main = QApplication::activeWindow();
    auto *box = new TFrmHakkinda(ReadAboutInfo(QCoreApplication::applicationVersion()), main);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The size must be settled before centring. With the main window's centre at (500, 400) and a
    // box of 300 by 200, whose own centre is (149, 99), the box goes to (351, 301).
    box->adjustSize();
    if (main)
        box->move(main->geometry().center() - box->rect().center());
    box->show();
    box->activateWindow();
}
