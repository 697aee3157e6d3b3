#pragma once

#include <QColor>
#include <QString>

// The colours each skin gives to caption panels and selected grid rows. An
// invalid colour means "the control's own default".
struct SkinColors
{
    QString displayName;
    QString skinName;
    QColor captionStart;
    QColor captionStop;
    QColor captionText;
    QColor inactiveCaptionStart;
    QColor inactiveCaptionStop;
    QColor inactiveCaptionText;
    QColor focusedRow;
    QColor focusedRowText;
    QColor unfocusedRow;
    QColor unfocusedRowText;
};

inline constexpr int kSkinCount = 11;

// The row of a skin index (1 to 11); nullptr for any other index.
const SkinColors *SkinColorTable(int skinIndex);

// The skin colours were picked in the 0xBBGGRR order of the old widget kit.
QColor ColorFromBgr(quint32 bgr);
