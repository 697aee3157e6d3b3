/*
 * Offers two large choices, loading from a transfer archive or saving to one, and runs the chosen
 * screen as a further page of the same window. The export form is created directly, while the
 * import form comes from a registered factory. dock() adds either screen to the stack and takes it
 * out again when it emits finished. Whether files were loaded travels through a heap flag into
 * imported_, which is returned once exec() ends.
 */
#include "TFrmDosyaYedeklemeTransfer.h"

#include "TFrmDosyaGonder.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A function-local static is built on first use, so a factory can be registered from another
// file's static initialiser whatever the initialisation order.
ArchiveImportFactory &importFactory()
{
    static ArchiveImportFactory factory;
    return factory;
}

QPushButton *BigButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumHeight(button->sizeHint().height() * 2);
    return button;
}

} // namespace

void SetArchiveImportFactory(ArchiveImportFactory factory)
{
    importFactory() = std::move(factory);
}

TFrmDosyaYedeklemeTransfer::TFrmDosyaYedeklemeTransfer(const QList<FileListRow> &rows)
    : rows_(rows)
{
    setObjectName(QStringLiteral("FrmDosyaYedeklemeTransfer"));
    LblCapt->setText(QStringLiteral("Dosya Yedekleme Ve Transfer"));
    acClose->setText(QStringLiteral("Kapat"));
    resize(900, 600);

    auto *choices = new QWidget(this);
    BtnDosyaYukle = BigButton(QStringLiteral("BtnDosyaYukle"),
                              QStringLiteral("Yedekten Dosya Yükle"), choices);
    // The factory is tested once, here: registering one later does not enable the button of a
    // chooser already built.
    BtnDosyaYukle->setEnabled(bool(importFactory()));
    BtnDosyaYedekle =
        BigButton(QStringLiteral("BtnDosyaYedekle"), QStringLiteral("Dosya Yedekle"), choices);
    BtnDosyaYedekle->setEnabled(!rows_.isEmpty());
    auto *close = BigButton(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), choices);
    auto *column = new QVBoxLayout(choices);
    column->addStretch();
    for (QPushButton *button : {BtnDosyaYukle, BtnDosyaYedekle, close})
        column->addWidget(button);
    column->addStretch();

    Pages = new QStackedWidget(this);
    Pages->addWidget(choices);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(Pages, 1);

    connect(close, &QPushButton::clicked, acClose, &QAction::trigger);
    connect(BtnDosyaYedekle, &QPushButton::clicked, this,
            [this] { dock(new TFrmDosyaGonder(rows_)); });
    connect(BtnDosyaYukle, &QPushButton::clicked, this, [this] {
        // Lives on the heap because the screen reports after this lambda has returned.
        // DockedDosyaYukle connects its write of the flag before the handler below is connected,
        // and Qt calls slots in connection order, so the flag is written before it is read and
        // deleted.
        auto *done = new bool(false);
        QDialog *screen = importFactory()(this, done);
        connect(screen, &QDialog::finished, this, [this, done] {
            imported_ = imported_ || *done;
            delete done;
        });
        dock(screen);
    });
}

void TFrmDosyaYedeklemeTransfer::dock(QDialog *screen)
{
    // A docked screen is a page of the chooser; closing it shows the
    // choices again and frees it.
    screen->setParent(Pages, Qt::Widget);
    Pages->addWidget(screen);
    Pages->setCurrentWidget(screen);
    screen->show();
    docked_ = screen;
    connect(screen, &QDialog::finished, this, [this, screen] {
        Pages->setCurrentIndex(0);
        Pages->removeWidget(screen);
        // The screen is still emitting finished here, so its deletion has to wait for the event
        // loop.
        screen->deleteLater();
        docked_ = nullptr;
    });
}

bool ShowDosyaYedeklemeTransfer(const QList<FileListRow> &rows)
{
    TFrmDosyaYedeklemeTransfer chooser(rows);
    chooser.exec();
    return chooser.imported();
}
