#include "kit/artwork.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace mer::kit::artwork {

namespace {
const QColor kSea(0x1f, 0x6f, 0x8b);
const QColor kSand(0xf4, 0xe9, 0xd8);
const QColor kSun(0xe8, 0x9f, 0x3c);
} // namespace

QPixmap splash() {
    QPixmap pm(520, 300);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, 520, 300), 28, 28);
    QLinearGradient g(0, 0, 0, 300);
    g.setColorAt(0, kSea.lighter(140));
    g.setColorAt(1, kSea.darker(120));
    p.fillPath(shape, g);
    p.setBrush(kSun);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(420, 90), 46, 46);
    p.setPen(Qt::white);
    QFont f(u"Garuda"_s, 30, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(0, 150, 520, 60), Qt::AlignCenter, u"Kestrune Meridane"_s);
    f.setPointSize(13);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 205, 520, 40), Qt::AlignCenter, u"ระบบงานบริษัทนำเที่ยว"_s);
    return pm;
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
    // Sized from the fonts' own metrics, so no line is cut at any font size.
    QFont big(u"Garuda"_s, 34, QFont::Bold);
    QFont small(u"Garuda"_s, 14);
    const QString title = u"Meridane"_s;
    const QString line = u"Kestrune · ระบบงานบริษัทนำเที่ยว"_s;
    const QFontMetrics mb(big);
    const QFontMetrics ms(small);
    const int width = qMax(mb.horizontalAdvance(title), ms.horizontalAdvance(line)) + 8;
    const int height = mb.height() + ms.height() + 8;
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = kSea;
    c.setAlpha(150);
    p.setPen(c);
    p.setFont(big);
    p.drawText(QRect(0, 0, width, mb.height()), Qt::AlignRight | Qt::AlignVCenter, title);
    p.setFont(small);
    p.drawText(QRect(0, mb.height() + 4, width, ms.height()), Qt::AlignRight | Qt::AlignVCenter, line);
    return pm;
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
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 44, 44);
    p.setPen(Qt::white);
    QFont f(u"Garuda"_s, 15, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(0, 0, 48, 48), Qt::AlignCenter, letters);
    return QIcon(pm);
}

} // namespace mer::kit::artwork
