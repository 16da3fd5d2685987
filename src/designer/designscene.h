#pragma once
// The page as the designer shows it, in millimetres: the sheet, its margins
// and the bands stacked down it to scale, each with its objects. Objects are
// moved and resized with the mouse (the handle at the lower right corner)
// and with the arrow keys (Shift resizes), on a grid they snap to. The scene
// only shows the template; every change goes back to the window as edited().

#include "designer/designdocument.h"

#include <QGraphicsObject>
#include <QGraphicsScene>

namespace mer::designer {

class BandItem;

// One object of a band; its position is the object's x and y in the band.
class ObjectItem : public QGraphicsObject {
    Q_OBJECT
public:
    ObjectItem(const printing::ReportObject& object, const ObjectRef& ref, const printing::ReportTemplate& t,
               QGraphicsItem* parent);

    const ObjectRef& ref() const { return m_ref; }
    // Where the item stands now, as the object's geometry.
    QRectF geometryMm() const;
    void setSizeMm(const QSizeF& size);
    QSizeF sizeMm() const { return m_size; }
    bool isLine() const { return m_object.kind == printing::ObjectKind::Line; }

    QRectF boundingRect() const override;
    // Frames and lines are taken by their outline, so that a click inside a
    // frame reaches the texts it surrounds.
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    bool onHandle(const QPointF& pos) const;

    printing::ReportObject m_object;
    ObjectRef m_ref;
    QString m_family;
    double m_pointSize = 10;
    QSizeF m_size; // a line's size may be negative: it runs from pos to pos + size
    bool m_resizing = false;
};

class DesignScene : public QGraphicsScene {
    Q_OBJECT
public:
    explicit DesignScene(QObject* parent = nullptr);

    // Shows `t`, selecting `selected`.
    void show(const printing::ReportTemplate& t, const std::vector<ObjectRef>& selected);

    double grid() const { return m_grid; }
    void setGrid(double mm) { m_grid = mm; }
    bool snaps() const { return m_snap; }
    void setSnaps(bool on) { m_snap = on; }
    double snapped(double mm) const;

    std::vector<ObjectRef> selectedObjects() const;
    ObjectItem* itemOf(const ObjectRef& ref) const;
    // The band under a point of the scene, if any, and the point in that band.
    std::optional<BandRef> bandAt(const QPointF& scenePos, QPointF* inBand = nullptr) const;
    // The band last clicked (also a click on one of its objects).
    std::optional<BandRef> currentBand() const { return m_currentBand; }
    void setCurrentBand(const BandRef& ref) { m_currentBand = ref; }
    // Where band `ref` stands in the scene (its top-left corner).
    QPointF bandOrigin(const BandRef& ref) const;

    // Moves (or with `resize` resizes) the selected objects by one step.
    void nudge(int dx, int dy, bool resize);

    // A band's lower edge was dragged to `height`; the window takes it (queued).
    void bandDragged(const BandRef& ref, double height);

    // The geometry of every object as the items stand now.
    void collect(printing::ReportTemplate& t) const;

    static constexpr double kCaption = 5; // the band's name above it, mm

signals:
    // Items were moved or resized; the window takes the change (queued).
    void edited();
    // A field or variable dropped on a band.
    void fieldDropped(const QString& expression, const mer::designer::BandRef& band, const QPointF& at);
    void currentBandChanged();
    void bandResized(const mer::designer::BandRef& band, double height);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    struct Placed {
        BandRef ref;
        BandItem* item;
    };
    std::vector<Placed> m_bands;
    double m_grid = 1;
    bool m_snap = true;
    std::optional<BandRef> m_currentBand;
    QPointF m_pressPos;
};

// The type of the field list's drags: the expression to place, as text.
inline constexpr char kFieldMime[] = "application/x-meridane-field";

} // namespace mer::designer
