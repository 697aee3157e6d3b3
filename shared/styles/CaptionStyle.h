#pragma once

class QLabel;
class QWidget;

// Colours a screen's caption panel and its label for a skin, in the active or
// the inactive look. Either widget may be nullptr. The panel is matched by its
// object name, so it must have one.
void ApplyCaptionStyle(QWidget *panel, QLabel *label, int skinIndex, bool inactive);

// The label's text colour of the skin; black for an index outside the table.
void SetCaptionLabelColor(QLabel *label, int skinIndex, bool inactive);

// The panel's two-colour gradient of the skin; an index outside the table
// leaves the panel as it is.
void SetPanelGradient(QWidget *panel, int skinIndex, bool inactive);
