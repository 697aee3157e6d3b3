#pragma once

#include "ImageList.h"

#include <QColor>
#include <QObject>
#include <QPointer>

class MainWindowSkinHost;
class QLabel;
class QWidget;

// The dynamic property that marks an item view holding the keyboard focus;
// the skin's style sheet colours its selected rows by it.
inline constexpr char kGridFocusedProperty[] = "gridFocused";

// What every screen shares for its look. One instance is created at start-up
// and lives until the program ends.
class TdmStyles : public QObject
{
    Q_OBJECT
public:
    TdmStyles();
    ~TdmStyles() override;
    TdmStyles(const TdmStyles &) = delete;
    TdmStyles &operator=(const TdmStyles &) = delete;

    // nullptr before start-up created it and after it is gone.
    static TdmStyles *instance();

    ImageList ImageListCapt;
    ImageList cxSmallImages;
    ImageList cxLargeImages;

    // The main window registers itself once it exists and again with
    // nullptr before it goes away.
    void setMainWindow(QWidget *window, MainWindowSkinHost *host);
    MainWindowSkinHost *mainWindow() const;

    void setGridSelectionStyleSheet(const QString &sheet);

private:
    void trackGridFocus(QWidget *old, QWidget *now);

    QPointer<QWidget> mainWindow_;
    MainWindowSkinHost *mainWindowHost_ = nullptr;
    QString appliedSheet_;
};

// A style the grids give whole rows: what it changes of a cell, by role.
struct GridRowStyle
{
    QColor background; // invalid: the grid's own
    QColor foreground;
    bool bold = false;
    bool overline = false;
    // The value for Qt::BackgroundRole, Qt::ForegroundRole or Qt::FontRole;
    // invalid for what the style leaves alone.
    QVariant styled(int role) const;
};

// The rows of substitutes and hired vehicles: pale yellow.
const GridRowStyle &styArac1();
// A value entered outside the usual rule (a receipt dated as a special
// case): pale green.
const GridRowStyle &cxSerbestGiris();
// A row that stands out by its weight.
const GridRowStyle &cxStyleBoldSatir();
// A row ruled off from the one above it.
const GridRowStyle &cxStyleOverline();
// A row that must catch the eye, such as a deduction: dark red on pale red.
const GridRowStyle &cxStyleWarning();
// Day cells of the staff sheet: a day off ruled over in blue, a day of
// unpaid leave in red, and the days whose meal, transport or both were
// given in kind.
const GridRowStyle &cxStyUstcizgiMavi();
const GridRowStyle &cxStyUstcizgiKirmizi();
const GridRowStyle &cxStyleAyniYemekVerilmis();
const GridRowStyle &cxStyleAyniYolVerilmis();
const GridRowStyle &cxStyleAyniYemekYolVerilmis();

// Shows icon `iconIndex` of the caption image list in a screen's caption
// image; a nullptr image is skipped.
void InitFormResources(QLabel *captionImage, int iconIndex);
