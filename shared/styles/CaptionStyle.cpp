/*
 * Colours caption panels and labels by giving each widget its own style sheet. ApplyCaptionStyle()
 * is the entry point: with gUseSkins on it takes the colours from SkinColorTable(), otherwise it
 * paints panel and label in one desktop tone. Each call replaces the widget's whole style sheet,
 * so other rules set on the same widget are lost.
 */
#include "CaptionStyle.h"

#include "SkinColorTable.h"
#include "SkinGlobals.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

namespace {

// The # selector limits the background to the widget of that name; a bare property would also
// reach the panel's children.
QString panelSheet(const QWidget *panel, const QString &background)
{
    return QStringLiteral("#%1 { background: %2; }").arg(panel->objectName(), background);
}

QString labelSheet(const QColor &text, const QString &background)
{
    return QStringLiteral("QLabel { color: %1; background: %2; }").arg(text.name(), background);
}

// Without skins a caption keeps to the desktop's own colours: the tone the
// desktop paints behind document windows.
QColor workspaceColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Dark);
}

} // namespace

// The look is chosen by the inactive flag.
void SetCaptionLabelColor(QLabel *label, int skinIndex, bool inactive)
{
    if (!label)
        return;
    const SkinColors *skin = SkinColorTable(skinIndex);
    QColor text(Qt::black);
    if (skin)
        text = inactive ? skin->inactiveCaptionText : skin->captionText;
    // A transparent background lets the panel's gradient show behind the text.
    label->setStyleSheet(labelSheet(text, QStringLiteral("transparent")));
}

void SetPanelGradient(QWidget *panel, int skinIndex, bool inactive)
{
    const SkinColors *skin = SkinColorTable(skinIndex);
    if (!panel || !skin)
        return;
    const QColor &start = inactive ? skin->inactiveCaptionStart : skin->captionStart;
    const QColor &stop = inactive ? skin->inactiveCaptionStop : skin->captionStop;
    // Only y changes from 0 to 1, so the colour runs from top to bottom.
    panel->setStyleSheet(panelSheet(
        panel, QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                   .arg(start.name(), stop.name())));
}

void ApplyCaptionStyle(QWidget *panel, QLabel *label, int skinIndex, bool inactive)
{
    // Both functions check their own widget for nullptr. With an index outside the table the panel
    // stays as it is, while the label still turns black.
    if (gUseSkins) {
        SetPanelGradient(panel, skinIndex, inactive);
        SetCaptionLabelColor(label, skinIndex, inactive);
        return;
    }
    // Here skinIndex and inactive have no effect.
    const QString workspace = workspaceColor().name();
    if (panel)
        panel->setStyleSheet(panelSheet(panel, workspace));
    if (label)
        label->setStyleSheet(labelSheet(Qt::white, workspace));
}
