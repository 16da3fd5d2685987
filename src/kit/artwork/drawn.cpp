/*
 * Draws the program's font-based pictures (splash, logo and round letter badges) with QPainter
 * into transparent premultiplied ARGB images, and names the ready picture of each badge. The build
 * tool saves every drawBadge result of readyBadges under badgeFile's name, and at run time the
 * same name is looked up among the resources, so the two must always produce matching names for a
 * badge to be found rather than drawn again.
 */
#include "kit/artwork/drawn.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace mer::kit::artwork {

namespace {
const QColor kSea(0x1f, 0x6f, 0x8b);
const QColor kSun(0xe8, 0x9f, 0x3c);
} // namespace

QImage drawSplash() {
    QImage pm(520, 300, QImage::Format_ARGB32_Premultiplied);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, 520, 300), 28, 28);
    QLinearGradient g(0, 0, 0, 300);
    g.setColorAt(0, kSea.lighter(140));
    g.setColorAt(1, kSea.darker(120));
    p.fillPath(shape, g);
    // The sun sits in the upper right; the title and the second line are centred in bands below
    // it, at y 150 and 205 of the 300-pixel height.
    p.setBrush(kSun);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(420, 90), 46, 46);
    p.setPen(Qt::white);
    QFont f(u"Garuda"_s, 30, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(0, 150, 520, 60), Qt::AlignCenter, u"Kestrune Meridane"_s);
    // The second line reuses the title's font family, only smaller and not bold.
    f.setPointSize(13);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 205, 520, 40), Qt::AlignCenter, u"ระบบงานบริษัทนำเที่ยว"_s);
    return pm;
}

QImage drawLogo() {
    // Sized from the fonts' own metrics, so no line is cut at any font size.
    QFont big(u"Garuda"_s, 34, QFont::Bold);
    QFont small(u"Garuda"_s, 14);
    const QString title = u"Meridane"_s;
    const QString line = u"Kestrune · ระบบงานบริษัทนำเที่ยว"_s;
    const QFontMetrics mb(big);
    const QFontMetrics ms(small);
    const int width = qMax(mb.horizontalAdvance(title), ms.horizontalAdvance(line)) + 8;
    const int height = mb.height() + ms.height() + 8;
    QImage pm(width, height, QImage::Format_ARGB32_Premultiplied);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = kSea;
    // Alpha 150 of 255 leaves the logo partly see-through over what lies behind it.
    c.setAlpha(150);
    p.setPen(c);
    p.setFont(big);
    // Both lines are right-aligned, so they end at the same right edge.
    p.drawText(QRect(0, 0, width, mb.height()), Qt::AlignRight | Qt::AlignVCenter, title);
    p.setFont(small);
    p.drawText(QRect(0, mb.height() + 4, width, ms.height()), Qt::AlignRight | Qt::AlignVCenter, line);
    return pm;
}

QImage drawBadge(const QString& letters, const QColor& colour) {
    QImage pm(48, 48, QImage::Format_ARGB32_Premultiplied);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    // The 44-pixel circle leaves a 2-pixel transparent margin inside the 48-pixel image.
    p.drawEllipse(2, 2, 44, 44);
    p.setPen(Qt::white);
    QFont f(u"Garuda"_s, 15, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(0, 0, 48, 48), Qt::AlignCenter, letters);
    return pm;
}

QString badgeFile(const QString& letters, const QColor& colour) {
    QString codes;
    // Each UTF-16 unit becomes four hex digits, and the colour's "#rrggbb" loses its "#". For "i"
    // on 0x2e86ab the name is "badge-0069-2e86ab.png"; two letters give eight digits.
    for (QChar c : letters)
        codes += QString::number(c.unicode(), 16).rightJustified(4, u'0');
    return u"badge-"_s + codes + u'-' + colour.name().mid(1) + u".png"_s;
}

const std::vector<Badge>& readyBadges() {
    // Built once on first call; a letters and colour pair not listed here has no ready picture and
    // is drawn when shown.
    static const std::vector<Badge> badges = {
        // The toolbar.
        {u"i"_s, QColor(0x2e, 0x86, 0xab)},
        {u"?"_s, QColor(0x3c, 0x9d, 0x5d)},
        {u"±"_s, QColor(0xe8, 0x9f, 0x3c)},
        {u"×"_s, QColor(0x99, 0x33, 0x33)},
        // The quick menu.
        {u"ท"_s, QColor(0x2e, 0x86, 0xab)},
        {u"ข"_s, QColor(0xe8, 0x9f, 0x3c)},
        {u"ต"_s, QColor(0x8e, 0x5b, 0x9a)},
        {u"ร"_s, QColor(0x3c, 0x9d, 0x5d)},
        {u"ส"_s, QColor(0xc0, 0x4b, 0x4b)},
        {u"ล"_s, QColor(0x4b, 0x5d, 0xc0)},
        // The login window and the company screen.
        {u"M"_s, QColor(0x1f, 0x6f, 0x8b)},
        {u"ก"_s, QColor(0x2e, 0x86, 0xab)},
    };
    return badges;
}

} // namespace mer::kit::artwork
