/*
 * Derives the printed sheet's size, its printable area and Qt's page size and layout from the
 * stored paper and orientation, and maps a dialog's layout back into a page set-up.
 */
#include "printing/reporttemplate.h"

#include <QPageSize>

using namespace Qt::StringLiterals;

namespace mer::printing {

QSizeF PageSetup::sizeMm() const {
    return orientation == QPageLayout::Landscape ? paperSizeMm.transposed() : paperSizeMm;
}

// Letter portrait with 10 mm margins gives (10, 10, 195.9 × 259.4); margins wider than the sheet
// give a negative size.
QRectF PageSetup::printableMm() const {
    const QSizeF size = sizeMm();
    return QRectF(marginsMm.left(), marginsMm.top(), size.width() - marginsMm.left() - marginsMm.right(),
                  size.height() - marginsMm.top() - marginsMm.bottom());
}

QPageSize PageSetup::pageSize() const {
    const QSizeF portrait(qMin(paperSizeMm.width(), paperSizeMm.height()),
                          qMax(paperSizeMm.width(), paperSizeMm.height()));
    return QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

QPageLayout PageSetup::toPageLayout() const {
    const QSizeF oriented = sizeMm();
    // Orientation follows the turned sheet's shape, not the field alone; a square sheet comes out
    // portrait.
    const bool wide = oriented.width() > oriented.height();
    return QPageLayout(pageSize(), wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

PageSetup PageSetup::withLayout(const QPageLayout& layout) const {
    PageSetup p = *this;
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    // The smaller side is stored first, so the transposition in sizeMm for landscape holds
    // whatever order the layout reported.
    p.paperSizeMm = QSizeF(qMin(size.width(), size.height()), qMax(size.width(), size.height()));
    p.orientation = layout.orientation();
    const QPageSize::PageSizeId id = layout.pageSize().id();
    p.paper = id == QPageSize::Custom ? u"Custom"_s : layout.pageSize().key();
    p.marginsMm = layout.margins(QPageLayout::Millimeter);
    return p;
}

} // namespace mer::printing
