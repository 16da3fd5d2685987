#pragma once
// The program's pictures, drawn in code so that they scale and need no files:
// splash, background tile, logo and the icons of the toolbar and side bar.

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
