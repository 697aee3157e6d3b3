#pragma once

#include <QPixmap>

// The program's emblem and name as the main window shows them in its middle.
QPixmap ProgramLogoPixmap();
