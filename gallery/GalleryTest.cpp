/*
 * Pictures each gallery screen, page by page, and checks its layout on the way. One test walks the
 * screen list: it opens a form on the shared sample, sizes and shows it, then for each page brings
 * it up, lets the event queue run, saves a picture, writes an index line and collects failures.
 * Layout findings do not stop the walk, so one run reports them for all the screens it reaches. A
 * form is destroyed before the next one opens.
 */
#include "GalleryFixture.h"
#include "GalleryScreens.h"
#include "GridColumns.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TurkishText.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTextStream>

// Run as "veldan-gallery OUTDIR": every screen of the gallery and each of its
// pages is opened on a small sample at 1280x800, pictured into OUTDIR with an
// index, and every shown grid title is checked against its column.

namespace {

const QSize ScreenSize(1280, 800);

// Takes the first argument that does not start with "--", so test options may stand before or
// after the folder. Without one it returns an empty string, which the test turns into the usage
// message.
QString outputFolder()
{
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith(QLatin1String("--")))
            return arguments[i];
    return {};
}

// File names stay plain ASCII whatever the screen is called.
QString fileStem(int number, const QString &name)
{
    QString stem;
    // A run of other characters becomes one hyphen: "A / B" as screen 3 gives "03-A-B". The number
    // keeps files apart even when two names reduce to the same stem.
    for (QChar ch : TrToAscii(name)) {
        if (ch.isLetterOrNumber() && ch.unicode() < 128)
            stem += ch;
        else if (!stem.endsWith(QLatin1Char('-')))
            stem += QLatin1Char('-');
    }
    while (stem.endsWith(QLatin1Char('-')))
        stem.chop(1);
    return QStringLiteral("%1-%2").arg(number, 2, 10, QLatin1Char('0')).arg(stem);
}

// Every screen types dates and numbers in the shared editors (DateEdit,
// AmountEdit): a spin or date-time box of Qt's own takes "05.05.2026" as
// 5052026 and its calendar opens in English.
QStringList BareEditors(const QWidget *form)
{
    QStringList bare;
    // Qt's date and number boxes all derive from QAbstractSpinBox, so a shared editor passes only
    // if it does not. The search covers hidden children too, so a field on one page is reported on
    // every page of its form.
    for (const QAbstractSpinBox *box : form->findChildren<QAbstractSpinBox *>())
        bare << QStringLiteral("%1 (%2)").arg(box->objectName(),
                                              QString::fromLatin1(box->metaObject()->className()));
    return bare;
}

// Handling one event can post another, such as a layout request after a show, so the queue is run
// several times.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

TEST_F(Gallery, EveryScreenAndPageIsPicturedWithNoClippedGridTitleNorBareField)
{
    const QString folder = outputFolder();
    ASSERT_FALSE(folder.isEmpty()) << "usage: veldan-gallery OUTDIR";
    ASSERT_TRUE(QDir().mkpath(folder));
    ScriptedDialogs dialogs;
    const GallerySample sample = makeSample();
    QFile indexFile(QDir(folder).filePath(QStringLiteral("index.txt")));
    ASSERT_TRUE(indexFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream index(&indexFile);
    const QList<GalleryScreen> screens = GalleryScreens();
    for (int number = 0; number < screens.size(); ++number) {
        const GalleryScreen &screen = screens[number];
        QWidget *form = screen.open(sample);
        ASSERT_NE(form, nullptr) << screen.name.toStdString();
        // A form with a smaller maximum keeps to it: a limit of 600x400 gives 600x400, not
        // 1280x800.
        form->resize(screen.ownSize ? form->sizeHint() : ScreenSize.boundedTo(form->maximumSize()));
        form->show();
        settle();
        const int pages = screen.pageCount ? screen.pageCount(form) : 1;
        for (int page = 0; page < pages; ++page) {
            if (screen.showPage)
                screen.showPage(form, page);
            settle();
            const QString file =
                fileStem(number + 1, screen.name) + QStringLiteral("-p%1.png").arg(page + 1);
            // A picture that cannot be saved is a failure but not a stop, and its index line is
            // still written.
            EXPECT_TRUE(form->grab().save(QDir(folder).filePath(file))) << file.toStdString();
            index << file << '\t' << screen.name << '\t' << (page + 1) << '/' << pages << '\t'
                  << form->width() << 'x' << form->height() << '\n';
            for (const QString &field : BareEditors(form))
                ADD_FAILURE() << screen.name.toStdString() << ", page " << page + 1 << ": "
                              << field.toStdString()
                              << " is a bare date or number field, not the shared editor";
            for (const QString &text : ClippedTexts(form))
                ADD_FAILURE() << screen.name.toStdString() << ", page " << page + 1
                              << ": the text " << text.toStdString() << " does not fit";
            for (QTableView *grid : form->findChildren<QTableView *>()) {
                // Grids on pages not shown are skipped here and checked when their own page comes
                // up.
                if (!grid->isVisible())
                    continue;
                for (const QString &title : ClippedGridTitles(grid))
                    ADD_FAILURE() << screen.name.toStdString() << ", page " << page + 1 << ", "
                                  << grid->objectName().toStdString() << ": the title \""
                                  << title.toStdString() << "\" is clipped";
                for (const QString &cell : ClippedGridCells(grid))
                    ADD_FAILURE() << screen.name.toStdString() << ", page " << page + 1 << ", "
                                  << grid->objectName().toStdString() << ": the cell "
                                  << cell.toStdString() << " is clipped";
            }
        }
        form->close();
        delete form;
        settle();
    }
}

} // namespace
