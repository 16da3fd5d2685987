/*
 * Searches the text items of every page for a needle, ignoring case, and returns matches in page
 * order, sorted within each page by position.
 */
#include "printing/textsearch.h"

#include <algorithm>

namespace mer::printing {

std::vector<TextMatch> findText(const Document& doc, const QString& needle) {
    std::vector<TextMatch> matches;
    if (needle.isEmpty())
        return matches;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const std::vector<PageItem>& items = doc.pages[p].items;
        // first marks where this page's matches begin, so the sort reorders only this page and the
        // pages stay in order.
        const auto first = matches.size();
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const PageItem& item = items[i];
            if (item.kind == PageItem::Kind::Text && item.text.contains(needle, Qt::CaseInsensitive))
                matches.push_back({p, i});
        }
        std::stable_sort(matches.begin() + static_cast<std::ptrdiff_t>(first), matches.end(),
                         [&](const TextMatch& a, const TextMatch& b) {
                             const QRectF& ra = items[a.item].rect;
                             const QRectF& rb = items[b.item].rect;
                             // Tops within 0.5 count as one row and are ordered by left. For
                             // example, tops of 100.2 and 100.6 share a row. Because the sort is
                             // stable, equal lefts keep the order of the items.
                             if (qAbs(ra.top() - rb.top()) > 0.5)
                                 return ra.top() < rb.top();
                             return ra.left() < rb.left();
                         });
    }
    return matches;
}

} // namespace mer::printing
