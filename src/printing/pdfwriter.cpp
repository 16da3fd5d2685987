#include "printing/pdfwriter.h"

#include "printing/pdffaces.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSet>

// The text items QPainter hands a paint engine carry the glyphs it shaped, the
// characters they stand for and which character made which glyph; only the
// private class shows them. Drawing those glyphs as they are is what keeps the
// PDF's text the preview's text.
#include <private/qfontengine_p.h>
#include <private/qtextengine_p.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

constexpr int kResolution = 1200; // as fonts.cpp measures, so that text breaks the same
// A synthesized italic leans as Qt's own engines lean it.
constexpr double kSyntheticSlant = 0.2;
// An opaque picture with more colours than this is a photograph, kept as JPEG.
constexpr int kPhotoColours = 256;
constexpr int kPhotoMinPixels = 64 * 64;

cairo_matrix_t toCairo(const QTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
    return m;
}

cairo_line_cap_t capOf(Qt::PenCapStyle cap) {
    switch (cap) {
    case Qt::SquareCap:
        return CAIRO_LINE_CAP_SQUARE;
    case Qt::RoundCap:
        return CAIRO_LINE_CAP_ROUND;
    default:
        return CAIRO_LINE_CAP_BUTT;
    }
}

cairo_line_join_t joinOf(Qt::PenJoinStyle join) {
    switch (join) {
    case Qt::BevelJoin:
        return CAIRO_LINE_JOIN_BEVEL;
    case Qt::RoundJoin:
        return CAIRO_LINE_JOIN_ROUND;
    default:
        return CAIRO_LINE_JOIN_MITER;
    }
}

cairo_extend_t extendOf(QGradient::Spread spread) {
    switch (spread) {
    case QGradient::ReflectSpread:
        return CAIRO_EXTEND_REFLECT;
    case QGradient::RepeatSpread:
        return CAIRO_EXTEND_REPEAT;
    default:
        return CAIRO_EXTEND_PAD;
    }
}

// How many bytes a UTF-16 code unit adds to the UTF-8 form; a surrogate pair
// makes four.
int utf8Bytes(char16_t unit) {
    if (unit < 0x80)
        return 1;
    if (unit < 0x800)
        return 2;
    if (QChar::isSurrogate(unit))
        return 2;
    return 3;
}

// Shaping makes one cluster of a character and its marks. When each of them
// kept its own glyph, in order, on the baseline (a reader takes a glyph above or
// below it for another line) and at its pen position or a little before it (a
// reader takes a mark after the pen for the next character's), the PDF can name
// every glyph by its own character, which costs less than naming the cluster.
bool isOneToOne(const QTextItemInt& item, int firstChar, int endChar, int firstGlyph, int endGlyph) {
    if (endChar - firstChar != endGlyph - firstGlyph || endChar - firstChar < 2)
        return false;
    const double tolerance = item.fontEngine->fontDef.pixelSize / 50;
    for (int i = 0; i < endChar - firstChar; ++i) {
        const QChar c = item.chars[firstChar + i];
        const int g = firstGlyph + i;
        if (c.isSurrogate() || item.glyphs.glyphs[g] != item.fontEngine->glyphIndex(c.unicode()) ||
            item.glyphs.offsets[g].x.toReal() > 0 || item.glyphs.offsets[g].x.toReal() < -tolerance ||
            std::abs(item.glyphs.offsets[g].y.toReal()) > tolerance)
            return false;
    }
    return true;
}

bool looksLikePhoto(const QImage& image) {
    if (image.hasAlphaChannel() || image.width() * image.height() < kPhotoMinPixels)
        return false;
    // A sample of the picture is enough to tell a photograph from a drawing, a
    // logo or a code of black and white squares, which JPEG would blur.
    QSet<QRgb> colours;
    const int step = qMax(1, int(std::sqrt(double(image.width()) * image.height() / 4096)));
    for (int y = 0; y < image.height(); y += step) {
        for (int x = 0; x < image.width(); x += step) {
            colours.insert(image.pixel(x, y));
            if (colours.size() > kPhotoColours)
                return true;
        }
    }
    return false;
}

void freeBytes(void* data) {
    std::free(data);
}

// A cairo copy of the picture. A picture drawn again (a logo on every page) is
// the same cairo surface, written into the file once.
cairo_surface_t* surfaceOf(const QImage& source) {
    const bool alpha = source.hasAlphaChannel();
    const QImage image =
        source.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    cairo_surface_t* surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                          image.width(), image.height());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return surface;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(data + qsizetype(y) * stride, image.constScanLine(y), rowBytes);
    cairo_surface_mark_dirty(surface);

    if (looksLikePhoto(image)) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (image.save(&buffer, "JPEG", 90)) {
            auto* bytes = static_cast<unsigned char*>(std::malloc(jpeg.size()));
            if (bytes) {
                std::memcpy(bytes, jpeg.constData(), jpeg.size());
                cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, bytes, jpeg.size(), freeBytes,
                                            bytes);
            }
        }
    }
    return surface;
}

} // namespace

struct PdfWriter::State {
    QIODevice* out = nullptr;
    QString title;
    QString creator;
    QPageLayout layout{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()};
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int layoutSerial = 0;     // counts the changes of layout
    bool pageTouched = false; // something was drawn on the page being drawn
    bool writeFailed = false;
    bool finished = false;
    Status outcome;
    QHash<qint64, cairo_surface_t*> pictures; // by QImage::cacheKey

    // Texts waiting to be shown. cairo's cost is mostly per call (each call is
    // recorded, then replayed twice when the page ends), so consecutive texts
    // in one font and one colour under one matrix go to it as one call; any
    // other drawing, a change of clip or transform, and the end of the page
    // show them first, so the order on the page stays the order of drawing.
    struct TextRun {
        cairo_scaled_font_t* font = nullptr; // held while the run waits
        cairo_matrix_t matrix{};
        double rgba[4] = {0, 0, 0, 1};
        std::vector<cairo_glyph_t> glyphs;
        std::vector<cairo_text_cluster_t> clusters;
        QByteArray utf8;

        bool continues(cairo_scaled_font_t* f, const cairo_matrix_t& m, const double (&c)[4]) const {
            return font == f && std::memcmp(&matrix, &m, sizeof m) == 0 &&
                   std::memcmp(rgba, c, sizeof rgba) == 0;
        }
    } run;

    void flushText() {
        if (!run.font)
            return;
        if (!run.glyphs.empty()) {
            cairo_set_matrix(cr, &run.matrix);
            cairo_set_scaled_font(cr, run.font);
            cairo_set_source_rgba(cr, run.rgba[0], run.rgba[1], run.rgba[2], run.rgba[3]);
            cairo_show_text_glyphs(cr, run.utf8.constData(), int(run.utf8.size()), run.glyphs.data(),
                                   int(run.glyphs.size()), run.clusters.data(), int(run.clusters.size()),
                                   cairo_text_cluster_flags_t(0));
        }
        cairo_scaled_font_destroy(run.font);
        run.font = nullptr;
        run.glyphs.clear();
        run.clusters.clear();
        run.utf8.clear();
    }

    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
        auto* state = static_cast<State*>(closure);
        if (state->out->write(reinterpret_cast<const char*>(data), length) != qint64(length)) {
            state->writeFailed = true;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
    }

    QSizeF pagePoints() const { return layout.fullRectPoints().size(); }

    // Device units to the PDF's points, from the corner inside the margins.
    cairo_matrix_t base() const {
        const QRectF paint = layout.paintRect(QPageLayout::Point);
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, paint.left(), paint.top());
        cairo_matrix_scale(&m, 72.0 / kResolution, 72.0 / kResolution);
        return m;
    }

    bool open() {
        if (cr)
            return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        const QSizeF size = pagePoints();
        surface = cairo_pdf_surface_create_for_stream(&State::write, this, size.width(), size.height());
        if (!title.isEmpty())
            cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
        if (!creator.isEmpty())
            cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, creator.toUtf8().constData());
        cr = cairo_create(surface);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
        return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    }

    void nextPage() {
        if (!open())
            return;
        flushText();
        cairo_show_page(cr);
        const QSizeF size = pagePoints();
        cairo_pdf_surface_set_size(surface, size.width(), size.height());
        pageTouched = false;
    }

    Status close() {
        if (finished)
            return outcome;
        finished = true;
        open(); // a document with nothing drawn is still one blank page
        flushText();
        const cairo_status_t drawn = cairo_status(cr);
        cairo_destroy(cr);
        cr = nullptr;
        cairo_surface_finish(surface);
        const cairo_status_t written = cairo_surface_status(surface);
        cairo_surface_destroy(surface);
        surface = nullptr;
        for (cairo_surface_t* picture : std::as_const(pictures))
            cairo_surface_destroy(picture);
        pictures.clear();
        if (writeFailed)
            outcome = Status::failure(out->errorString());
        else if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS)
            outcome = Status::failure(
                QString::fromUtf8(cairo_status_to_string(drawn != CAIRO_STATUS_SUCCESS ? drawn : written)));
        return outcome;
    }
};

class PdfPaintEngine : public QPaintEngine {
public:
    explicit PdfPaintEngine(PdfWriter::State& state)
        : QPaintEngine(PrimitiveTransform | PatternTransform | PixmapTransform | LinearGradientFill |
                       RadialGradientFill | AlphaBlend | PainterPaths | Antialiasing | BrushStroke |
                       ConstantOpacity | ObjectBoundingModeGradients)
        , m_state(state) {}

    bool begin(QPaintDevice*) override {
        if (!m_state.open())
            return false;
        m_state.flushText();
        m_transform = QTransform();
        m_matrixLayout = -1;
        m_pen = QPen();
        m_brush = QBrush();
        m_brushOrigin = QPointF();
        m_opacity = 1;
        cairo_reset_clip(m_state.cr);
        return true;
    }

    bool end() override {
        m_state.flushText();
        return true;
    }

    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags flags = state.state();
        // Waiting texts keep the transform and clip they were drawn under.
        if (flags & (DirtyTransform | DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            m_state.flushText();
        if (flags & DirtyTransform) {
            m_transform = state.transform();
            m_matrixLayout = -1;
        }
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyBrushOrigin)
            m_brushOrigin = state.brushOrigin();
        if (flags & DirtyOpacity)
            m_opacity = state.opacity();
        if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            updateClip();
    }

    void drawPath(const QPainterPath& path) override {
        if (path.isEmpty())
            return;
        m_state.flushText();
        setMatrix();
        appendPath(path);
        paintShape(path.fillRule() == Qt::WindingFill ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD,
                   path.boundingRect(), true);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count < 1)
            return;
        m_state.flushText();
        cairo_t* cr = m_state.cr;
        setMatrix();
        cairo_new_path(cr);
        cairo_move_to(cr, points[0].x(), points[0].y());
        QRectF bounds(points[0], QSizeF());
        for (int i = 1; i < count; ++i) {
            cairo_line_to(cr, points[i].x(), points[i].y());
            bounds |= QRectF(points[i], QSizeF(0.001, 0.001));
        }
        const bool closed = mode != PolylineMode;
        if (closed)
            cairo_close_path(cr);
        paintShape(mode == WindingMode ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD, bounds, closed);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override {
        drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags) override {
        if (image.isNull() || r.isEmpty())
            return;
        m_state.flushText();
        cairo_t* cr = m_state.cr;
        cairo_surface_t* surface = pictureOf(image);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
            return;
        const QRectF source = sr.isValid() ? sr : QRectF(image.rect());
        cairo_save(cr);
        setMatrix();
        cairo_new_path(cr);
        cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
        cairo_clip(cr);
        cairo_translate(cr, r.x(), r.y());
        cairo_scale(cr, r.width() / source.width(), r.height() / source.height());
        cairo_set_source_surface(cr, surface, -source.x(), -source.y());
        const bool smooth = painter() && painter()->testRenderHint(QPainter::SmoothPixmapTransform);
        cairo_pattern_set_filter(cairo_get_source(cr), smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_paint_with_alpha(cr, m_opacity);
        cairo_restore(cr);
        m_state.pageTouched = true;
    }

    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;

private:
    struct Cluster {
        int firstChar;
        int chars;
        int firstGlyph;
        int glyphs;
    };

    // The painter's coordinates on the page: its transform, then device units to points.
    void setMatrix() {
        if (m_matrixLayout != m_state.layoutSerial) {
            const cairo_matrix_t base = m_state.base();
            const cairo_matrix_t transform = toCairo(m_transform);
            cairo_matrix_multiply(&m_matrix, &transform, &base);
            m_matrixLayout = m_state.layoutSerial;
        }
        cairo_set_matrix(m_state.cr, &m_matrix);
    }

    void appendPath(const QPainterPath& path) {
        cairo_t* cr = m_state.cr;
        cairo_new_path(cr);
        const int count = path.elementCount();
        for (int i = 0; i < count; ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                cairo_move_to(cr, e.x, e.y);
                break;
            case QPainterPath::LineToElement:
                cairo_line_to(cr, e.x, e.y);
                break;
            case QPainterPath::CurveToElement: {
                if (i + 2 >= count)
                    break;
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element end = path.elementAt(i + 2);
                cairo_curve_to(cr, e.x, e.y, c2.x, c2.y, end.x, end.y);
                i += 2;
                break;
            }
            case QPainterPath::CurveToDataElement:
                break;
            }
        }
    }

    void updateClip() {
        cairo_t* cr = m_state.cr;
        cairo_reset_clip(cr);
        QPainter* p = painter();
        if (!p || !p->hasClipping())
            return;
        const QPainterPath clip = p->clipPath();
        setMatrix();
        appendPath(clip);
        cairo_set_fill_rule(cr, clip.fillRule() == Qt::WindingFill ? CAIRO_FILL_RULE_WINDING
                                                                   : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
    }

    // The brush as cairo's source; `bounds` is the shape's, for gradients laid
    // over the shape rather than the page.
    void setSource(const QBrush& brush, const QRectF& bounds) {
        cairo_t* cr = m_state.cr;
        const QGradient* gradient = brush.gradient();
        cairo_pattern_t* pattern = nullptr;
        if (gradient && gradient->type() == QGradient::LinearGradient) {
            const auto* g = static_cast<const QLinearGradient*>(gradient);
            pattern = cairo_pattern_create_linear(g->start().x(), g->start().y(), g->finalStop().x(),
                                                  g->finalStop().y());
        } else if (gradient && gradient->type() == QGradient::RadialGradient) {
            const auto* g = static_cast<const QRadialGradient*>(gradient);
            pattern = cairo_pattern_create_radial(g->focalPoint().x(), g->focalPoint().y(), g->focalRadius(),
                                                  g->center().x(), g->center().y(), g->centerRadius());
        } else if (brush.style() == Qt::TexturePattern) {
            cairo_surface_t* surface = pictureOf(brush.textureImage());
            pattern = cairo_pattern_create_for_surface(surface);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        }
        if (!pattern) {
            const QColor c = brush.color();
            cairo_set_source_rgba(cr, c.redF(), c.greenF(), c.blueF(), c.alphaF() * m_opacity);
            return;
        }
        QTransform toUser =
            brush.transform() * QTransform::fromTranslate(m_brushOrigin.x(), m_brushOrigin.y());
        if (gradient) {
            for (const QGradientStop& stop : gradient->stops()) {
                const QColor c = stop.second;
                cairo_pattern_add_color_stop_rgba(pattern, stop.first, c.redF(), c.greenF(), c.blueF(),
                                                  c.alphaF() * m_opacity);
            }
            cairo_pattern_set_extend(pattern, extendOf(gradient->spread()));
            if (gradient->coordinateMode() == QGradient::ObjectBoundingMode ||
                gradient->coordinateMode() == QGradient::ObjectMode) {
                toUser = QTransform(bounds.width(), 0, 0, bounds.height(), bounds.x(), bounds.y()) *
                         brush.transform();
            }
        }
        bool invertible = false;
        const QTransform toPattern = toUser.inverted(&invertible);
        if (invertible) {
            const cairo_matrix_t m = toCairo(toPattern);
            cairo_pattern_set_matrix(pattern, &m);
        }
        cairo_set_source(cr, pattern);
        cairo_pattern_destroy(pattern);
    }

    // Fills the current path with the brush, then outlines it with the pen.
    void paintShape(cairo_fill_rule_t rule, const QRectF& bounds, bool fill) {
        cairo_t* cr = m_state.cr;
        m_state.pageTouched = true;
        if (fill && m_brush.style() != Qt::NoBrush) {
            setSource(m_brush, bounds);
            cairo_set_fill_rule(cr, rule);
            cairo_fill_preserve(cr);
        }
        if (m_pen.style() == Qt::NoPen || m_pen.brush().style() == Qt::NoBrush) {
            cairo_new_path(cr);
            return;
        }
        setSource(m_pen.brush(), bounds);
        double width = m_pen.widthF();
        if (m_pen.isCosmetic()) {
            // A cosmetic pen is as wide on the paper whatever the painter's scale.
            const cairo_matrix_t base = m_state.base();
            cairo_set_matrix(cr, &base);
            if (width <= 0)
                width = 1;
        }
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, capOf(m_pen.capStyle()));
        cairo_set_line_join(cr, joinOf(m_pen.joinStyle()));
        cairo_set_miter_limit(cr, m_pen.miterLimit());
        if (m_pen.style() != Qt::SolidLine) {
            const QList<qreal> pattern = m_pen.dashPattern();
            const double unit = width > 0 ? width : 1;
            std::vector<double> dashes;
            dashes.reserve(pattern.size());
            for (qreal d : pattern)
                dashes.push_back(d * unit);
            cairo_set_dash(cr, dashes.data(), int(dashes.size()), m_pen.dashOffset() * unit);
        } else {
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        cairo_stroke(cr);
    }

    cairo_surface_t* pictureOf(const QImage& image) {
        auto it = m_state.pictures.constFind(image.cacheKey());
        if (it != m_state.pictures.cend())
            return it.value();
        cairo_surface_t* surface = surfaceOf(image);
        m_state.pictures.insert(image.cacheKey(), surface);
        return surface;
    }

    // The characters of a text item in UTF-8, with where each one starts.
    struct Text {
        QByteArray utf8;
        std::vector<int> byteAt; // one more than the characters: the end
    };

    void drawGlyphs(const QPointF& p, const QTextItemInt& item, QFontEngine* engine, int glyphMask,
                    const Cluster* clusters, std::size_t clusterCount, const Text& text, QFixed& x);

    std::vector<cairo_glyph_t> m_glyphs; // reused from one text to the next
    std::vector<cairo_text_cluster_t> m_clusters;

    PdfWriter::State& m_state;
    QTransform m_transform;
    cairo_matrix_t m_matrix; // setMatrix's, for m_transform on the layout it was made for
    int m_matrixLayout = -1; // the State::layoutSerial of m_matrix
    QPen m_pen;
    QBrush m_brush;
    QPointF m_brushOrigin;
    double m_opacity = 1;
};

// Draws the clusters' glyphs in one face, from `x` on. A face that cannot be
// embedded has its glyphs drawn as outlines.
void PdfPaintEngine::drawGlyphs(const QPointF& p, const QTextItemInt& item, QFontEngine* engine,
                                int glyphMask, const Cluster* clusters, std::size_t clusterCount,
                                const Text& text, QFixed& x) {
    const int synthesized = engine->synthesized();
    const QFontEngine::FaceId id = engine->faceId();
    cairo_font_face_t* face =
        (synthesized & QFontEngine::SynthesizedBold) ? nullptr : pdfFace(id.filename, id.index);
    cairo_t* cr = m_state.cr;
    cairo_scaled_font_t* font = nullptr;
    glyph_t space = 0;
    if (face) {
        setMatrix();
        cairo_set_font_face(cr, face);
        const double size = engine->fontDef.pixelSize;
        cairo_matrix_t fontMatrix;
        cairo_matrix_init_scale(&fontMatrix, size, size);
        if (synthesized & QFontEngine::SynthesizedStretch)
            fontMatrix.xx *= engine->fontDef.stretch / 100.0;
        if (synthesized & QFontEngine::SynthesizedItalic)
            fontMatrix.xy = -kSyntheticSlant * size;
        cairo_set_font_matrix(cr, &fontMatrix);
        font = cairo_get_scaled_font(cr);
        space = engine->glyphIndex(u' ');
    }
    // How far the PDF says a glyph moves the pen: its advance in the font, which
    // for a mark is none however shaping placed it.
    const auto advanceOf = [&](unsigned long glyph) {
        cairo_glyph_t one{glyph, 0, 0};
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font, &one, 1, &extents);
        return extents.x_advance;
    };

    m_glyphs.clear();
    m_clusters.clear();
    for (std::size_t i = 0; i < clusterCount; ++i) {
        const Cluster& c = clusters[i];
        int drawn = 0;
        for (int g = c.firstGlyph; g < c.firstGlyph + c.glyphs; ++g) {
            const QFixedPoint offset = item.glyphs.offsets[g];
            if (!item.glyphs.attributes[g].dontPrint) {
                m_glyphs.push_back({item.glyphs.glyphs[g] & glyphMask, p.x() + (x + offset.x).toReal(),
                                    p.y() + offset.y.toReal()});
                ++drawn;
            }
            x += item.glyphs.advances[g] + QFixed::fromFixed(item.glyphs.justifications[g].space_18d6);
        }
        // A text extractor takes a cluster to end where its last glyph does. When
        // that is a mark shaping moved to the left, it would see a gap before the
        // next character and split the word; a blank glyph ending at the pen
        // closes the gap without a mark on the page.
        if (font && space != 0 && drawn > 1) {
            const cairo_glyph_t& lastGlyph = m_glyphs.back();
            const double end = p.x() + x.toReal();
            const double spaceAdvance = advanceOf(space);
            if (lastGlyph.x + advanceOf(lastGlyph.index) < end - spaceAdvance / 8) {
                m_glyphs.push_back({space, end - spaceAdvance, p.y()});
                ++drawn;
            }
        }
        const int bytes = text.byteAt[c.firstChar + c.chars] - text.byteAt[c.firstChar];
        if (bytes > 0 || drawn > 0)
            m_clusters.push_back({bytes, drawn});
    }
    if (m_glyphs.empty())
        return;

    if (!face) {
        QPainterPath outlines;
        std::vector<glyph_t> ids;
        std::vector<QFixedPoint> at;
        for (const cairo_glyph_t& g : m_glyphs) {
            ids.push_back(glyph_t(g.index));
            at.push_back(QFixedPoint::fromPointF(QPointF(g.x, g.y)));
        }
        engine->addGlyphsToPath(ids.data(), at.data(), int(ids.size()), &outlines, {});
        const QBrush brush = m_brush;
        const QPen pen = m_pen;
        m_brush = pen.brush();
        m_pen = Qt::NoPen;
        drawPath(outlines);
        m_brush = brush;
        m_pen = pen;
        return;
    }

    const int byteStart = text.byteAt[clusters[0].firstChar];
    const Cluster& last = clusters[clusterCount - 1];
    const int byteCount = text.byteAt[last.firstChar + last.chars] - byteStart;
    m_state.pageTouched = true;
    const QBrush& brush = m_pen.brush();
    if (brush.gradient() || brush.style() == Qt::TexturePattern) {
        m_state.flushText();
        setMatrix();
        cairo_set_scaled_font(cr, font);
        setSource(brush, QRectF());
        cairo_show_text_glyphs(cr, text.utf8.constData() + byteStart, byteCount, m_glyphs.data(),
                               int(m_glyphs.size()), m_clusters.data(), int(m_clusters.size()),
                               cairo_text_cluster_flags_t(0));
        return;
    }
    const QColor c = brush.color();
    const double rgba[4] = {c.redF(), c.greenF(), c.blueF(), c.alphaF() * m_opacity};
    PdfWriter::State::TextRun& run = m_state.run;
    if (!run.continues(font, m_matrix, rgba)) {
        m_state.flushText();
        run.font = cairo_scaled_font_reference(font);
        run.matrix = m_matrix;
        std::memcpy(run.rgba, rgba, sizeof rgba);
    }
    run.glyphs.insert(run.glyphs.end(), m_glyphs.begin(), m_glyphs.end());
    run.clusters.insert(run.clusters.end(), m_clusters.begin(), m_clusters.end());
    run.utf8.append(text.utf8.constData() + byteStart, byteCount);
}

void PdfPaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem) {
    const auto& item = static_cast<const QTextItemInt&>(textItem);
    const int glyphCount = item.glyphs.numGlyphs;
    if (glyphCount == 0 || item.num_chars == 0)
        return;
    if (!item.fontEngine || !item.logClusters || (item.flags & QTextItem::RightToLeft)) {
        QPaintEngine::drawTextItem(p, textItem);
        return;
    }

    // Characters that shaped into the same glyphs are one cluster; the PDF keeps
    // each cluster's characters with its glyphs. A line that starts inside a
    // shaped item counts its glyphs from the item's start.
    const int base = item.logClusters[0];
    const auto glyphOf = [&](int ch) {
        return ch < item.num_chars ? item.logClusters[ch] - base : glyphCount;
    };
    std::vector<Cluster> clusters;
    clusters.reserve(item.num_chars);
    for (int ch = 0; ch < item.num_chars;) {
        const int first = glyphOf(ch);
        int end = ch + 1;
        while (end < item.num_chars && glyphOf(end) == first)
            ++end;
        const int next = glyphOf(end);
        if (next <= first || next > glyphCount) { // not in logical order: leave it to Qt
            QPaintEngine::drawTextItem(p, textItem);
            return;
        }
        if (isOneToOne(item, ch, end, first, next)) {
            for (int i = 0; i < end - ch; ++i)
                clusters.push_back({ch + i, 1, first + i, 1});
        } else {
            clusters.push_back({ch, end - ch, first, next - first});
        }
        ch = end;
    }

    Text text;
    text.byteAt.resize(item.num_chars + 1);
    text.byteAt[0] = 0;
    for (int ch = 0; ch < item.num_chars; ++ch)
        text.byteAt[ch + 1] = text.byteAt[ch] + utf8Bytes(item.chars[ch].unicode());
    text.utf8 = QString::fromRawData(item.chars, item.num_chars).toUtf8();
    if (text.utf8.size() != text.byteAt.back()) { // a lone surrogate: UTF-8 cannot carry it
        QPaintEngine::drawTextItem(p, textItem);
        return;
    }

    QFixed x;
    QFontEngine* engine = item.fontEngine;
    if (engine->type() != QFontEngine::Multi) {
        drawGlyphs(p, item, engine, -1, clusters.data(), clusters.size(), text, x);
        return;
    }
    // A text in fonts chosen per character: each run of clusters in one face.
    auto* multi = static_cast<QFontEngineMulti*>(engine);
    constexpr int kGlyphMask = 0x00ffffff;
    const auto faceOf = [&](int glyph) {
        return int(item.glyphs.glyphs[glyph] >> 24);
    };
    for (const Cluster& c : clusters) {
        for (int g = c.firstGlyph + 1; g < c.firstGlyph + c.glyphs; ++g) {
            if (faceOf(g) != faceOf(c.firstGlyph)) {
                QPaintEngine::drawTextItem(p, textItem);
                return;
            }
        }
    }
    std::size_t start = 0;
    while (start < clusters.size()) {
        const int which = faceOf(clusters[start].firstGlyph);
        std::size_t end = start + 1;
        while (end < clusters.size() && faceOf(clusters[end].firstGlyph) == which)
            ++end;
        multi->ensureEngineAt(which);
        drawGlyphs(p, item, multi->engine(which), kGlyphMask, clusters.data() + start, end - start, text, x);
        start = end;
    }
}

PdfWriter::PdfWriter(QIODevice* out)
    : d(std::make_unique<State>())
    , m_engine(std::make_unique<PdfPaintEngine>(*d)) {
    d->out = out;
}

PdfWriter::~PdfWriter() {
    (void)d->close(); // a caller that wants the outcome called finish()
}

void PdfWriter::setTitle(const QString& title) {
    d->title = title;
}

void PdfWriter::setCreator(const QString& creator) {
    d->creator = creator;
}

void PdfWriter::setPageLayout(const QPageLayout& layout) {
    d->layout = layout;
    ++d->layoutSerial;
    // cairo takes a page's size before anything is drawn on it.
    if (d->surface && !d->pageTouched) {
        const QSizeF size = d->pagePoints();
        cairo_pdf_surface_set_size(d->surface, size.width(), size.height());
    }
}

QPageLayout PdfWriter::pageLayout() const {
    return d->layout;
}

int PdfWriter::resolution() const {
    return kResolution;
}

bool PdfWriter::newPage() {
    if (d->finished)
        return false;
    d->nextPage();
    return true;
}

Status PdfWriter::finish() {
    return d->close();
}

QPaintEngine* PdfWriter::paintEngine() const {
    return m_engine.get();
}

int PdfWriter::metric(PaintDeviceMetric metric) const {
    const QRect paint = d->layout.paintRectPixels(kResolution);
    const QRectF paintMm = d->layout.paintRect(QPageLayout::Millimeter);
    switch (metric) {
    case PdmWidth:
        return paint.width();
    case PdmHeight:
        return paint.height();
    case PdmWidthMM:
        return qRound(paintMm.width());
    case PdmHeightMM:
        return qRound(paintMm.height());
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kResolution;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace mer::printing
