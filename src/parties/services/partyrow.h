#pragma once
// A party's rows are rows of the record layer: read and written through the
// catalogue's declaration of each table, so the forty columns of a customer
// need no hand-written list anywhere.

#include "db/record.h"

namespace mer::parties {

using Row = db::Row;
using db::tableDef;

} // namespace mer::parties
