#pragma once
// The prefixes and last numbers of every numbered kind, as the document
// numbering screen shows and saves them.

#include "core/outcome.h"
#include "db/database.h"
#include "services/numbering.h"

#include <QString>
#include <array>

namespace mer::shell {

struct DocnoSetting {
    QString prefix;  // upper case, at most 15 characters
    qint64 last = 0; // the last number handed out
};

// Indexed by numbering::Kind, in the order of the Docno row.
using DocnoSettings = std::array<DocnoSetting, numbering::kindCount>;

inline constexpr int kMaxPrefixLength = 15;

// The stored row; empty prefixes and zero counters when there is none.
Outcome<DocnoSettings> loadDocno(const db::Database& db);

// The warning to show when `settings` cannot be stored, or an empty text.
QString checkDocno(const DocnoSettings& settings);

// Checks and stores every prefix (upper-cased) and counter in one transaction, creating
// the row when it is missing. A counter may be set back or forward freely:
// document saves skip numbers that are already stored.
Outcome<> saveDocno(const db::Database& db, const DocnoSettings& settings);

} // namespace mer::shell
