#pragma once
// Column widths of the read-only lists (lookups, search results): each column
// as wide as its heading and the values it shows, the widest (the name)
// taking what is left, so names read whole and nothing hides under the
// scroll bar.

class QTableView;

namespace mer::kit {

// When the columns are fitted again: whenever the model's rows are replaced,
// or at each call (a QTableWidget filled item by item, whose own model must
// not be followed: it announces a reset while the widget is destroyed).
enum class Refit { OnNewRows, AtEachCall };

// Sizes the columns now, and again as `refit` says.
void fitColumnsToContents(QTableView* view, Refit refit = Refit::OnNewRows);

} // namespace mer::kit
