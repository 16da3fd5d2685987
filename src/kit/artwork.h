#pragma once
// The program's pictures, drawn in code so that they need no files: splash,
// background tile, logo and the icons of the toolbar and side bar. The splash
// and the logo are drawn when the program is built (artwork/drawn.h) and
// shown from the ready pictures in the resources.

#include <QIcon>
#include <QPixmap>

namespace mer::kit::artwork {

QPixmap splash();
QPixmap backgroundTile();
QPixmap logo();
// The program's own icon (windows, task bar, desktop entry).
QIcon appIcon();
// A round icon with one or two letters on a colour.
QIcon badge(const QString& letters, const QColor& colour);

} // namespace mer::kit::artwork
