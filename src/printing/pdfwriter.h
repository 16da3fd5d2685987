#pragma once
// The program's one PDF writer: a paint device that QPainter draws on as on the
// preview or a printer, written out through cairo's PDF surface.
//
// Text stays text at the cost of glyphs: each glyph is embedded once in a
// subset of its font, and each run of glyphs carries the characters it was
// shaped from, cluster by cluster. Thai shaping draws marks with glyphs that
// their fonts reach only through private-use code points, moves NIKHAHIT
// before a tone mark and splits SARA AM; a PDF viewer still finds, and copies,
// the words as they were typed.

#include "core/status.h"

#include <QPageLayout>
#include <QPaintDevice>
#include <QString>

#include <memory>

class QIODevice;
class QPaintEngine;

namespace mer::printing {

class PdfPaintEngine;

class PdfWriter : public QPaintDevice {
public:
    // Writes to `out`, which stays open and owned by the caller.
    explicit PdfWriter(QIODevice* out);
    ~PdfWriter() override;
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    void setTitle(const QString& title);
    void setCreator(const QString& creator);

    // The paper of the page being drawn and of the pages after it. The painter's
    // origin is the top-left corner inside the margins, as on a printer.
    void setPageLayout(const QPageLayout& layout);
    QPageLayout pageLayout() const;

    // Device units per inch.
    int resolution() const;

    // Ends the page and starts the next one.
    bool newPage();

    // Ends the document; a failure to write any part of it is reported here.
    // Called by the destructor when not called before.
    Status finish();

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class PdfPaintEngine;
    struct State;
    std::unique_ptr<State> d;
    std::unique_ptr<PdfPaintEngine> m_engine;
};

} // namespace mer::printing
