#include "kit/artwork.h"

#include "kit/artwork/drawn.h"

#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

// The ready pictures are a resource of a static library: keep the linker from
// dropping them. Q_INIT_RESOURCE may not be used inside a namespace.
// Read as PNG without asking the image format plugins, which Qt would
// otherwise load, every one, to ask whether they read it.
static QPixmap readyPicture(const QString& name) {
    static const bool linked = [] {
        Q_INIT_RESOURCE(meridane_artwork);
        return true;
    }();
    Q_UNUSED(linked);
    QImageReader reader(u":/artwork/"_s + name, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

namespace mer::kit::artwork {

namespace {
const QColor kSea(0x1f, 0x6f, 0x8b);
const QColor kSand(0xf4, 0xe9, 0xd8);
const QColor kSun(0xe8, 0x9f, 0x3c);
} // namespace

QPixmap splash() {
    return readyPicture(u"splash.png"_s);
}

QPixmap backgroundTile() {
    QPixmap pm(96, 96);
    pm.fill(kSand);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kSand.darker(108), 2));
    for (int y = 12; y < 96; y += 24) {
        QPainterPath wave;
        wave.moveTo(0, y);
        wave.cubicTo(24, y - 8, 24, y + 8, 48, y);
        wave.cubicTo(72, y - 8, 72, y + 8, 96, y);
        p.drawPath(wave);
    }
    return pm;
}

QPixmap logo() {
    return readyPicture(u"logo.png"_s);
}

QIcon appIcon() {
    // A sun over the sea, drawn at the sizes window managers ask for.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size / 64.0;
        QPainterPath frame;
        frame.addRoundedRect(QRectF(2 * s, 2 * s, 60 * s, 60 * s), 12 * s, 12 * s);
        QLinearGradient g(0, 0, 0, size);
        g.setColorAt(0, kSea.lighter(140));
        g.setColorAt(1, kSea.darker(120));
        p.fillPath(frame, g);
        p.setPen(Qt::NoPen);
        p.setBrush(kSun);
        p.drawEllipse(QPointF(32 * s, 28 * s), 13 * s, 13 * s);
        p.setBrush(kSand);
        QPainterPath wave;
        wave.moveTo(6 * s, 46 * s);
        wave.cubicTo(18 * s, 38 * s, 24 * s, 54 * s, 32 * s, 46 * s);
        wave.cubicTo(40 * s, 38 * s, 46 * s, 54 * s, 58 * s, 46 * s);
        wave.lineTo(58 * s, 52 * s);
        wave.cubicTo(58 * s, 57 * s, 55 * s, 60 * s, 50 * s, 60 * s);
        wave.lineTo(14 * s, 60 * s);
        wave.cubicTo(9 * s, 60 * s, 6 * s, 57 * s, 6 * s, 52 * s);
        wave.closeSubpath();
        p.drawPath(wave);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon badge(const QString& letters, const QColor& colour) {
    const QPixmap ready = readyPicture(badgeFile(letters, colour));
    return QIcon(ready.isNull() ? QPixmap::fromImage(drawBadge(letters, colour)) : ready);
}

} // namespace mer::kit::artwork
