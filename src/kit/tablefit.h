#pragma once
// Column widths of the read-only lists (lookups, search results): each column
// as wide as its heading and the values it shows, the widest (the name)
// taking what is left, so names read whole and nothing hides under the
// scroll bar.

class QTableView;

namespace mer::kit {

// Sizes the columns now and again whenever the model's rows are replaced.
void fitColumnsToContents(QTableView* view);

} // namespace mer::kit
