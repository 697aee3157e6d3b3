/*
 * Keeps the shared look of the screens in step with the skin and supplies the row styles of the
 * grids. The single TdmStyles object listens to the application's focus changes and flags the item
 * view around the focused widget with a dynamic property, which the selection rules put in by
 * setGridSelectionStyleSheet can match on. The same object holds the main window's skin host and
 * the image lists, from which InitFormResources takes its icons. The row styles at the end need no
 * TdmStyles object: they are constants that a grid model asks for by item role.
 */
#include "TdmStyles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QStyle>

namespace {
TdmStyles *theInstance = nullptr;
constexpr int kCaptionIconSize = 16;

// Starts at the widget itself and climbs its parents, because the focus may sit in a cell editor
// inside the view rather than in the view. Gives nullptr for a null widget or one outside an item
// view.
QAbstractItemView *enclosingView(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            return view;
    }
    return nullptr;
}

void setGridFocused(QAbstractItemView *view, bool focused)
{
    // A view that was never flagged has no such property, which reads as false, so clearing it
    // costs no repolish.
    if (!view || view->property(kGridFocusedProperty).toBool() == focused)
        return;
    view->setProperty(kGridFocusedProperty, focused);
    // Style sheet colours are resolved when a widget is polished, so a view
    // takes its new selection colours only when polished again.
    view->style()->unpolish(view);
    view->style()->polish(view);
    view->viewport()->update();
}

} // namespace

TdmStyles::TdmStyles()
{
    Q_ASSERT(!theInstance);
    theInstance = this;
    connect(qApp, &QApplication::focusChanged, this, &TdmStyles::trackGridFocus);
}

TdmStyles::~TdmStyles()
{
    // Takes the skin's block out of the application sheet, which outlives this object, so qApp
    // must still exist here.
    if (!appliedSheet_.isEmpty())
        setGridSelectionStyleSheet({});
    theInstance = nullptr;
}

TdmStyles *TdmStyles::instance()
{
    return theInstance;
}

void TdmStyles::setMainWindow(QWidget *window, MainWindowSkinHost *host)
{
    mainWindow_ = window;
    mainWindowHost_ = window ? host : nullptr;
}

MainWindowSkinHost *TdmStyles::mainWindow() const
{
    // The QPointer turns null when the window is destroyed, so the plain host pointer is not
    // handed out after that.
    return mainWindow_ ? mainWindowHost_ : nullptr;
}

void TdmStyles::setGridSelectionStyleSheet(const QString &sheet)
{
    // Other parts of the program may add their own rules to the application
    // sheet: only the skin's own block is replaced.
    QString appSheet = qApp->styleSheet();
    if (!appliedSheet_.isEmpty())
        appSheet.remove(appliedSheet_);
    // Remembered exactly as appended, since the next call finds the old block by its text.
    appliedSheet_ = sheet;
    qApp->setStyleSheet(appSheet + sheet);
}

void TdmStyles::trackGridFocus(QWidget *old, QWidget *now)
{
    QAbstractItemView *oldView = enclosingView(old);
    QAbstractItemView *newView = enclosingView(now);
    // When the focus moves inside one view, say from a cell to its editor, the flag stays on and
    // no repolish happens.
    if (oldView != newView)
        setGridFocused(oldView, false);
    setGridFocused(newView, true);
}

void InitFormResources(QLabel *captionImage, int iconIndex)
{
    if (!captionImage)
        return;
    const TdmStyles *styles = TdmStyles::instance();
    const QIcon icon = styles ? styles->ImageListCapt.icon(iconIndex) : QIcon();
    // An index without an icon, or a missing TdmStyles object, hides the label instead of leaving
    // an old picture.
    captionImage->setVisible(!icon.isNull());
    if (!icon.isNull())
        captionImage->setPixmap(icon.pixmap(kCaptionIconSize));
}

QVariant GridRowStyle::styled(int role) const
{
    switch (role) {
    case Qt::BackgroundRole:
        return background.isValid() ? QVariant(background) : QVariant();
    case Qt::ForegroundRole:
        return foreground.isValid() ? QVariant(foreground) : QVariant();
    case Qt::FontRole:
        if (!bold && !overline)
            return {};
        {
            // Built on the application font, so a bold or overlined row takes its family and size
            // from there and not from the grid's own font.
            QFont font = QApplication::font();
            font.setBold(bold);
            font.setOverline(overline);
            return font;
        }
    default:
        return {};
    }
}

const GridRowStyle &styArac1()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const GridRowStyle style{QColor(255, 248, 204), QColor(), false, false};
    return style;
}

const GridRowStyle &cxSerbestGiris()
{
    static const GridRowStyle style{QColor(220, 242, 214), QColor(), false, false};
    return style;
}

const GridRowStyle &cxStyleBoldSatir()
{
    static const GridRowStyle style{QColor(), QColor(), true, false};
    return style;
}

const GridRowStyle &cxStyleOverline()
{
    static const GridRowStyle style{QColor(), QColor(), false, true};
    return style;
}

const GridRowStyle &cxStyleWarning()
{
    static const GridRowStyle style{QColor(255, 228, 225), QColor(178, 34, 34), false, false};
    return style;
}

const GridRowStyle &cxStyUstcizgiMavi()
{
    static const GridRowStyle style{QColor(), QColor(0, 0, 255), false, true};
    return style;
}

const GridRowStyle &cxStyUstcizgiKirmizi()
{
    static const GridRowStyle style{QColor(), QColor(255, 0, 0), false, true};
    return style;
}

const GridRowStyle &cxStyleAyniYemekVerilmis()
{
    static const GridRowStyle style{QColor(255, 224, 178), QColor(), false, false};
    return style;
}

const GridRowStyle &cxStyleAyniYolVerilmis()
{
    static const GridRowStyle style{QColor(187, 222, 251), QColor(), false, false};
    return style;
}

const GridRowStyle &cxStyleAyniYemekYolVerilmis()
{
    static const GridRowStyle style{QColor(200, 230, 201), QColor(), false, false};
    return style;
}
