/*
 * Shows a report template's page in millimetres and turns mouse, keyboard and drop gestures on it
 * into queued signals. show() rebuilds every item from a template: one BandItem per band, stacked
 * down the printable area, with an ObjectItem child for each of the band's objects, so object
 * positions are band-local. Moves go through ObjectItem::itemChange, which snaps them with
 * snapped(); resizes snap in the mouse handlers. The window learns of changes through edited(),
 * bandResized() and fieldDropped(), all emitted from a zero timer, and collect() reads the items'
 * geometry back into a template.
 */
#include "designer/designscene.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace mer::designer {

namespace {

// Side of the resize handle and the tolerance for grabbing a band's lower edge (half of it, 0.9 mm
// either side). It is also the stroke width used to hit-test lines and frames.
constexpr double kHandle = 1.8; // mm
// Lower bound for band heights and for the width and height of every object except lines.
constexpr double kMinSize = 1;  // mm
// Text is drawn in tenths of a millimetre, so that font sizes below a
// millimetre keep their shape whatever the screen's resolution.
constexpr double kTenth = 0.1;
// Millimetres per typographic point, about 0.353.
constexpr double kMmPerPoint = 25.4 / 72;

// Only Dotted gives a dotted pen; every other value, None included, gives a solid one, so paint()
// checks None itself before framing a rectangle or text.
Qt::PenStyle penStyle(printing::FrameStyle f) {
    return f == printing::FrameStyle::Dotted ? Qt::DotLine : Qt::SolidLine;
}

} // namespace

// A band: its name in a strip above it and its area, to scale.
class BandItem : public QGraphicsRectItem {
public:
    // The rect starts at 0,0 in the band's own coordinates and spans the printable width. z -1
    // keeps bands above the page (-3) and the margins (-2).
    BandItem(const BandRef& ref, QString caption, double width, double height)
        : QGraphicsRectItem(0, 0, width, height)
        , m_ref(ref)
        , m_caption(std::move(caption)) {
        // A pen width of 0 is Qt's cosmetic pen: one pixel at any zoom.
        setPen(QPen(QColor(120, 140, 170), 0));
        setBrush(QColor(250, 252, 255));
        setZValue(-1);
        setAcceptHoverEvents(true);
    }
    const BandRef& ref() const { return m_ref; }

    // The lower edge is dragged to change the band's height.
    bool onEdge(const QPointF& p) const { return std::abs(p.y() - rect().height()) <= kHandle / 2; }
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override {
        setCursor(onEdge(event->pos()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
    }
    // Accepting only on the edge makes the band the mouse grabber just for resizing; any other
    // press is ignored and reaches the items and scene below.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        m_resizing = event->button() == Qt::LeftButton && onEdge(event->pos());
        event->setAccepted(m_resizing);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override {
        if (!m_resizing)
            return;
        auto* s = static_cast<DesignScene*>(scene());
        prepareGeometryChange();
        // Only the height changes, snapped and kept at least kMinSize. With a 1 mm grid, releasing
        // at 12.4 mm gives 12 mm; dragging above the top gives 1 mm.
        setRect(0, 0, rect().width(), std::max(kMinSize, s->snapped(event->pos().y())));
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override {
        if (!m_resizing)
            return;
        m_resizing = false;
        event->accept();
        // The scene passes the final height on through a queued bandResized().
        static_cast<DesignScene*>(scene())->bandDragged(m_ref, rect().height());
    }
    QRectF boundingRect() const override {
        // Covers the caption strip above the band and half a handle below its edge, so hovering
        // the edge zone reaches hoverMoveEvent. bandAt() uses this rect too, so a drop on the
        // caption strip lands in the band.
        return rect().adjusted(0, -DesignScene::kCaption, 0, 0).adjusted(-0.5, -0.5, 0.5, kHandle / 2);
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem* o, QWidget* w) override {
        QGraphicsRectItem::paint(p, o, w);
        // The strip is 0.3 mm shorter than kCaption, leaving a gap above the band's top line.
        const QRectF strip(0, -DesignScene::kCaption, rect().width(), DesignScene::kCaption - 0.3);
        p->fillRect(strip, QColor(220, 228, 240));
        p->save();
        // After scaling by a tenth, a 30-pixel font is 3 mm high and the added 10 units indent the
        // caption by 1 mm.
        p->scale(kTenth, kTenth);
        QFont f;
        f.setPixelSize(30);
        p->setFont(f);
        p->setPen(Qt::black);
        const QRectF text(strip.x() / kTenth + 10, strip.y() / kTenth, strip.width() / kTenth,
                          strip.height() / kTenth);
        p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                    u"%1  (%2 mm)"_s.arg(m_caption).arg(rect().height()));
        p->restore();
    }

private:
    BandRef m_ref;
    QString m_caption;
    bool m_resizing = false;
};

// The family and point size fall back to the template's when the object has none or a size that is
// not positive. m_size is kept apart from m_object so resizing leaves the original geometry in
// place for collect() to compare against.
ObjectItem::ObjectItem(const printing::ReportObject& object, const ObjectRef& ref,
                       const printing::ReportTemplate& t, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_object(object)
    , m_ref(ref)
    , m_family(object.fontFamily.isEmpty() ? t.fontFamily : object.fontFamily)
    , m_pointSize(object.fontSize > 0 ? object.fontSize : t.fontSize)
    , m_size(object.geometry.size()) {
    // Placed where it prints before positions snap to the grid: only what the
    // user moves goes to the grid.
    setPos(object.geometry.topLeft());
    // Set after setPos(): position changes reach itemChange() only once ItemSendsGeometryChanges
    // is on, so the initial position escapes snapping. In the other order every rebuild would move
    // each object onto the grid.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges | ItemIsFocusable);
    setAcceptHoverEvents(true);
    setObjectName(object.name);
    setToolTip(object.name.isEmpty() ? object.text : object.name + u": "_s + object.text);
}

// pos() is band-local because the item's parent is the band item.
QRectF ObjectItem::geometryMm() const {
    return QRectF(pos(), m_size);
}

// prepareGeometryChange() must come before m_size changes, because boundingRect() and shape()
// depend on it.
void ObjectItem::setSizeMm(const QSizeF& size) {
    prepareGeometryChange();
    m_size = size;
    update();
}

QRectF ObjectItem::boundingRect() const {
    // Normalized for lines with negative sizes, then grown 1 mm up and left for the pen and
    // kHandle down and right, which covers the handle drawn centred on the corner.
    return QRectF(QPointF(0, 0), m_size).normalized().adjusted(-1, -1, kHandle, kHandle);
}

QPainterPath ObjectItem::shape() const {
    const QRectF box = QRectF(QPointF(0, 0), m_size).normalized();
    QPainterPath path;
    // Lines and rectangles are hit only within a kHandle-wide band around their outline; texts and
    // pictures over their whole box.
    if (m_object.kind == ObjectKind::Line || m_object.kind == ObjectKind::Rectangle) {
        QPainterPath outline;
        if (m_object.kind == ObjectKind::Line) {
            outline.moveTo(0, 0);
            outline.lineTo(m_size.width(), m_size.height());
        } else {
            outline.addRect(box);
        }
        QPainterPathStroker stroker;
        stroker.setWidth(kHandle);
        path = stroker.createStroke(outline);
    } else {
        path.addRect(box);
    }
    // Once selected, a 2×kHandle square around the corner is added so the handle can be grabbed
    // even where it sticks out of the outline. It matches the ±kHandle test in onHandle().
    if (isSelected())
        path.addRect(QRectF(m_size.width() - kHandle, m_size.height() - kHandle, 2 * kHandle, 2 * kHandle));
    return path;
}

// For a selected 40×10 object, x must be within 38.2–41.8 and y within 8.2–11.8.
bool ObjectItem::onHandle(const QPointF& pos) const {
    if (!isSelected())
        return false;
    const QPointF corner(m_size.width(), m_size.height());
    return std::abs(pos.x() - corner.x()) <= kHandle && std::abs(pos.y() - corner.y()) <= kHandle;
}

void ObjectItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF box = QRectF(QPointF(0, 0), m_size).normalized();
    // Widths below 0.1 mm, zero included, draw 0.1 mm wide, so the line scales with the page
    // instead of becoming a cosmetic pen.
    const double width = std::max(m_object.lineWidth, 0.1);
    QPen pen(Qt::black, width, penStyle(m_object.frame));
    switch (m_object.kind) {
    case ObjectKind::Line:
        p->setPen(pen);
        p->drawLine(QPointF(0, 0), QPointF(m_size.width(), m_size.height()));
        break;
    case ObjectKind::Rectangle:
    case ObjectKind::Text: {
        // An unframed rectangle draws nothing. An unframed text gets a grey dotted outline so it
        // can still be seen and clicked.
        if (m_object.frame != printing::FrameStyle::None) {
            p->setPen(pen);
            if (m_object.rounded)
                p->drawRoundedRect(box, 1.5, 1.5);
            else
                p->drawRect(box);
        } else if (m_object.kind == ObjectKind::Text) {
            p->setPen(QPen(QColor(180, 180, 180), 0, Qt::DotLine));
            p->drawRect(box);
        }
        if (m_object.kind == ObjectKind::Text) {
            p->save();
            p->scale(kTenth, kTenth);
            QFont f(m_family);
            // Converts points to tenths of a millimetre: 10 pt × 0.353 / 0.1 = 35.3, which rounds
            // to 35 pixels. It is at least 1 so tiny sizes still draw.
            f.setPixelSize(std::max(1, int(std::lround(m_pointSize * kMmPerPoint / kTenth))));
            f.setBold(m_object.bold);
            f.setItalic(m_object.italic);
            p->setFont(f);
            // Texts containing '[' draw in blue to set expressions apart from plain text.
            p->setPen(m_object.text.contains(u'[') ? QColor(0, 60, 160) : Qt::black);
            const QRectF r(box.x() / kTenth, box.y() / kTenth, box.width() / kTenth, box.height() / kTenth);
            // The alignment is stored as Qt alignment flags in an integer; word wrap is added to
            // them when it is set.
            int flags = m_object.alignment.toInt();
            if (m_object.wordWrap)
                flags |= Qt::TextWordWrap;
            // Clipped so long text cannot spill outside the object's box.
            p->setClipRect(r);
            p->drawText(r, flags, m_object.text);
            p->restore();
        }
        break;
    }
    // Pictures are shown as a crossed placeholder box; no image is drawn.
    case ObjectKind::Picture:
        p->setPen(QPen(QColor(90, 120, 90), 0, Qt::DashLine));
        p->setBrush(QColor(235, 245, 235));
        p->drawRect(box);
        p->drawLine(box.topLeft(), box.bottomRight());
        p->drawLine(box.topRight(), box.bottomLeft());
        break;
    }
    // The selection overlay draws last, over the content, with the filled handle centred on the
    // lower-right corner.
    if (isSelected()) {
        p->setPen(QPen(QColor(0, 120, 215), 0, Qt::DashLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(box);
        p->fillRect(QRectF(m_size.width() - kHandle / 2, m_size.height() - kHandle / 2, kHandle, kHandle),
                    QColor(0, 120, 215));
    }
}

QVariant ObjectItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Every position change snaps, whether it comes from a drag or from nudge(), once the item is
    // in a DesignScene. With a 1 mm grid, (12.4, 7.6) becomes (12, 8).
    if (change == ItemPositionChange) {
        if (auto* s = qobject_cast<DesignScene*>(scene())) {
            const QPointF p = value.toPointF();
            return QPointF(s->snapped(p.x()), s->snapped(p.y()));
        }
    }
    return QGraphicsObject::itemChange(change, value);
}

void ObjectItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    setCursor(onHandle(event->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
    QGraphicsObject::hoverMoveEvent(event);
}

void ObjectItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // A press on the handle starts a resize and is consumed, so the base class neither starts a
    // move nor changes the selection.
    if (event->button() == Qt::LeftButton && onHandle(event->pos())) {
        m_resizing = true;
        event->accept();
        return;
    }
    QGraphicsObject::mousePressEvent(event);
}

void ObjectItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (m_resizing) {
        auto* s = static_cast<DesignScene*>(scene());
        // The event position is item-local, so the corner follows the mouse and the snapped
        // position is the new size. With a 1 mm grid, (23.6, 4.2) gives 24×4. A line may take
        // negative sizes when dragged up or left; other kinds are clamped to kMinSize.
        double w = s->snapped(event->pos().x());
        double h = s->snapped(event->pos().y());
        if (m_object.kind != ObjectKind::Line) {
            w = std::max(w, kMinSize);
            h = std::max(h, kMinSize);
        }
        setSizeMm(QSizeF(w, h));
        return;
    }
    QGraphicsObject::mouseMoveEvent(event);
}

void ObjectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    m_resizing = false;
    QGraphicsObject::mouseReleaseEvent(event);
}

DesignScene::DesignScene(QObject* parent)
    : QGraphicsScene(parent) {
    setBackgroundBrush(QColor(200, 200, 200));
}

double DesignScene::snapped(double mm) const {
    // With snapping off or no positive grid, values round to a tenth: 12.34 → 12.3. With a 2.5 mm
    // grid, 12.34 / 2.5 = 4.94, which rounds to 5 and gives 12.5.
    if (!m_snap || m_grid <= 0)
        return std::round(mm * 10) / 10;
    return std::round(mm / m_grid) * m_grid;
}

void DesignScene::show(const printing::ReportTemplate& t, const std::vector<ObjectRef>& selected) {
    // clear() deletes every item, so the BandItem pointers in m_bands would dangle and are dropped
    // as well.
    clear();
    m_bands.clear();
    const QSizeF sheet = t.page.sizeMm();
    const QRectF inside = t.page.printableMm();
    // The first pass measures the stack: each band takes its caption, its height and a 1 mm gap.
    double y = inside.top();
    const std::vector<BandRef> refs = bandsInOrder(t);
    for (const BandRef& ref : refs)
        y += kCaption + findBand(t, ref)->height + 1;
    // The page grows past the sheet when the bands need more room. It never shrinks below the
    // sheet.
    const double height = std::max(sheet.height(), y + t.page.marginsMm.bottom());
    auto* page = addRect(0, 0, sheet.width(), height, QPen(Qt::black, 0), Qt::white);
    page->setZValue(-3);
    // The margin frame reaches down to the page's bottom less the bottom margin, so it stretches
    // along with a grown page.
    auto* margins = addRect(inside.left(), inside.top(), inside.width(),
                            height - inside.top() - t.page.marginsMm.bottom(),
                            QPen(QColor(160, 160, 160), 0, Qt::DashLine));
    margins->setZValue(-2);
    if (height > sheet.height()) // where the sheet ends when the bands need more room
        addLine(0, sheet.height(), sheet.width(), sheet.height(), QPen(Qt::red, 0, Qt::DashLine))
            ->setZValue(-2);
    y = inside.top();
    for (const BandRef& ref : refs) {
        const printing::Band* band = findBand(t, ref);
        y += kCaption;
        // bandSource() is asked only when ref.list is not negative; otherwise the caption gets an
        // empty source.
        const QString source = ref.list >= 0 ? bandSource(t, ref) : QString();
        auto* item = new BandItem(ref, bandCaption(ref, source), inside.width(), band->height);
        item->setPos(inside.left(), y);
        addItem(item);
        // Kept in stacking order, which bandAt(), bandOrigin(), itemOf() and collect() walk.
        m_bands.push_back({ref, item});
        for (int i = 0; i < int(band->objects.size()); ++i) {
            // Each object is a child of its band item, and its ref pairs the band with the
            // object's index in band->objects.
            auto* o = new ObjectItem(band->objects[i], {ref, i}, t, item);
            if (std::find(selected.begin(), selected.end(), ObjectRef{ref, i}) != selected.end())
                o->setSelected(true);
        }
        y += band->height + 1;
    }
    // Adds a 10 mm border around the page.
    setSceneRect(-10, -10, sheet.width() + 20, height + 20);
    // A current band that is no longer in the template is forgotten, so targetBand() cannot name a
    // band that has gone.
    if (m_currentBand && !findBand(t, *m_currentBand))
        m_currentBand.reset();
}

std::vector<ObjectRef> DesignScene::selectedObjects() const {
    std::vector<ObjectRef> out;
    for (QGraphicsItem* i : selectedItems())
        if (auto* o = dynamic_cast<ObjectItem*>(i))
            out.push_back(o->ref());
    // Sorted down the page: first by the band's y in the scene, then by object index within a
    // band.
    std::sort(out.begin(), out.end(), [this](const ObjectRef& a, const ObjectRef& b) {
        return std::make_pair(bandOrigin(a.band).y(), a.index) <
               std::make_pair(bandOrigin(b.band).y(), b.index);
    });
    return out;
}

// Searches only the matching band's children; returns nullptr when the object is not shown.
ObjectItem* DesignScene::itemOf(const ObjectRef& ref) const {
    for (const Placed& b : m_bands)
        if (b.ref == ref.band)
            for (QGraphicsItem* child : b.item->childItems())
                if (auto* o = dynamic_cast<ObjectItem*>(child); o && o->ref() == ref)
                    return o;
    return nullptr;
}

// The first band in stacking order whose extended bounding rect contains the point wins.
std::optional<BandRef> DesignScene::bandAt(const QPointF& scenePos, QPointF* inBand) const {
    for (const Placed& b : m_bands) {
        const QPointF local = b.item->mapFromScene(scenePos);
        if (b.item->boundingRect().contains(local)) {
            if (inBand)
                *inBand = QPointF(std::max(0.0, local.x()), std::max(0.0, local.y()));
            return b.ref;
        }
    }
    return std::nullopt;
}

QPointF DesignScene::bandOrigin(const BandRef& ref) const {
    for (const Placed& b : m_bands)
        if (b.ref == ref)
            return b.item->pos();
    // An unknown band yields (0,0).
    return {};
}

void DesignScene::nudge(int dx, int dy, bool resize) {
    // One step is a grid cell when snapping, else 0.1 mm.
    const double step = m_snap && m_grid > 0 ? m_grid : 0.1;
    bool moved = false;
    for (QGraphicsItem* i : selectedItems()) {
        auto* o = dynamic_cast<ObjectItem*>(i);
        if (!o)
            continue;
        if (resize) {
            const QSizeF s = o->sizeMm() + QSizeF(dx * step, dy * step);
            // Lines keep any size, negative too; other objects are clamped to kMinSize.
            o->setSizeMm(o->isLine() ? s
                                     : QSizeF(std::max(s.width(), kMinSize), std::max(s.height(), kMinSize)));
        } else {
            // setPos() still passes through itemChange(), so the new position snaps as well.
            o->setPos(o->pos() + QPointF(dx * step, dy * step));
        }
        moved = true;
    }
    // Queued only when at least one object was touched, so arrow keys with nothing selected change
    // nothing.
    if (moved)
        QTimer::singleShot(0, this, &DesignScene::edited);
}

void DesignScene::bandDragged(const BandRef& ref, double height) {
    // Queued so the window's rebuild, which deletes every item, runs after the BandItem that
    // called this has returned from its release handler.
    QTimer::singleShot(0, this, [this, ref, height] { emit bandResized(ref, height); });
}

void DesignScene::collect(printing::ReportTemplate& t) const {
    // Objects whose ref is not found in `t` are skipped.
    for (const Placed& b : m_bands)
        for (QGraphicsItem* child : b.item->childItems())
            if (auto* o = dynamic_cast<ObjectItem*>(child))
                if (printing::ReportObject* object = findObject(t, o->ref())) {
                    // An object counts as changed only when its geometry differs exactly; a
                    // changed one gets all four values rounded to a tenth.
                    const QRectF g = o->geometryMm();
                    // What was not moved keeps its place to the last digit.
                    if (g == object->geometry)
                        continue;
                    // Positions are kept to a tenth of a millimetre.
                    auto tenth = [](double v) {
                        return std::round(v * 10) / 10;
                    };
                    object->geometry =
                        QRectF(tenth(g.x()), tenth(g.y()), tenth(g.width()), tenth(g.height()));
                }
}

void DesignScene::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_pressPos = event->scenePos();
    // A press inside a band, or on an object within the band's rect, makes it current. A press off
    // every band keeps the previous one.
    if (auto band = bandAt(event->scenePos())) {
        m_currentBand = band;
        emit currentBandChanged();
    }
    QGraphicsScene::mousePressEvent(event);
}

void DesignScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // Queued after every release, whether or not anything moved.
    QGraphicsScene::mouseReleaseEvent(event);
    // The window rebuilds the scene from the changed template; not while the
    // scene is still handling the event.
    QTimer::singleShot(0, this, &DesignScene::edited);
}

void DesignScene::keyPressEvent(QKeyEvent* event) {
    // Shift turns the arrow keys from moving into resizing.
    const bool resize = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Left:
        nudge(-1, 0, resize);
        return;
    case Qt::Key_Right:
        nudge(1, 0, resize);
        return;
    case Qt::Key_Up:
        nudge(0, -1, resize);
        return;
    case Qt::Key_Down:
        nudge(0, 1, resize);
        return;
    default:
        // Every other key goes to the base class, which hands it to the focus item.
        QGraphicsScene::keyPressEvent(event);
    }
}

void DesignScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event) {
    // Only drags carrying a field expression are accepted.
    event->setAccepted(event->mimeData()->hasFormat(QLatin1StringView(kFieldMime)));
}

void DesignScene::dragMoveEvent(QGraphicsSceneDragDropEvent* event) {
    // Moves are accepted only over a band, so the drop is refused anywhere else.
    event->setAccepted(event->mimeData()->hasFormat(QLatin1StringView(kFieldMime)) &&
                       bandAt(event->scenePos()).has_value());
}

void DesignScene::dropEvent(QGraphicsSceneDragDropEvent* event) {
    QPointF at;
    const auto band = bandAt(event->scenePos(), &at);
    if (!band || !event->mimeData()->hasFormat(QLatin1StringView(kFieldMime))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QString expression = QString::fromUtf8(event->mimeData()->data(QLatin1StringView(kFieldMime)));
    m_currentBand = band;
    // The drop point is band-local and snapped like any other position.
    const QPointF snappedAt(snapped(at.x()), snapped(std::max(0.0, at.y())));
    // Queued like every other edit: the scene is rebuilt afterwards.
    QTimer::singleShot(
        0, this, [this, expression, b = *band, snappedAt] { emit fieldDropped(expression, b, snappedAt); });
}

} // namespace mer::designer
