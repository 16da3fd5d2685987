/*
 * Reuses an equal TextStyle's index or appends the style, so items with one style share one entry.
 */
#include "printing/pagemodel.h"

namespace mer::printing {

int Document::addStyle(const TextStyle& style) {
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i] == style)
            return static_cast<int>(i);
    }
    styles.push_back(style);
    return static_cast<int>(styles.size()) - 1;
}

} // namespace mer::printing
