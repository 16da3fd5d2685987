#include "kit/artwork.h"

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
    QPixmap pm(400, 180);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = kSea;
    c.setAlpha(150);
    p.setPen(c);
    QFont f(u"Garuda"_s, 34, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(0, 30, 400, 70), Qt::AlignRight | Qt::AlignVCenter, u"Meridane"_s);
    f.setPointSize(14);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 100, 400, 40), Qt::AlignRight | Qt::AlignVCenter, u"Kestrune · ระบบงานบริษัทนำเที่ยว"_s);
    return pm;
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
