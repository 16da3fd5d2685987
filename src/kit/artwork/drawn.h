#pragma once
// The pictures of the artwork that are drawn from fonts: drawn once, when the
// program is built (makeartwork.cpp), and shown from the ready pictures, since
// drawing 30-point Thai at every start costs more than the rest of the window.

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace mer::kit::artwork {

QImage drawSplash();
QImage drawLogo();

// A round badge with one or two letters on a colour, and the name of its
// ready picture: "badge-<the letters' UTF-16 codes in hex>-<rrggbb>.png".
QImage drawBadge(const QString& letters, const QColor& colour);
QString badgeFile(const QString& letters, const QColor& colour);

struct Badge {
    QString letters;
    QColor colour;
};
// The badges the program shows (the toolbar, the quick menu, the login and
// company screens), made ready when it is built; another is drawn when shown.
const std::vector<Badge>& readyBadges();

} // namespace mer::kit::artwork
