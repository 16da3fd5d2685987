// The catalogue's change history: one entry per command that changed stored
// records, and under it one line per changed column (db/history.h writes them).

#include "db/catalogue_parts.h"

namespace mer::db::detail {

std::vector<TableDef> historyTables() {
    TableDef entries{
        "Historyhead",
        {
            // Unique across workstations and growing with time (history.cpp): entries are listed by it.
            whole("Histno"),
            // When, in UTC (ISO text to the millisecond) and as the workstation's clock showed it
            // (ISO text with its offset; its first ten characters are the day reports select by).
            text("Histat", 24),
            text("Histlocal", 32),
            text("Histuser", 30),
            text("Histhost", 64),
            // The screen or the command-line command that ran the command.
            text("Histsource", 40),
            // The record or document the command was about: its head table and key.
            text("Histtable", 30),
            text("Histkey", 80),
            // A add, C change, D delete, R restore, P purge.
            text("Histkind", 1),
            // What a restore or a purge says about itself.
            text("Histnote"),
        },
        {"Histno"},
        {index("Histtable", "Histkey"), index("Histlocal"), index("Histuser")},
    };
    TableDef lines{
        "Historydetail",
        {
            whole("Histno"),
            whole("Histline"),
            // The row changed: its table and key (a line's document key and number).
            text("Tablename", 30),
            text("Rowkey", 80),
            text("Columnname", 30),
            text("Oldvalue"),
            text("Newvalue"),
            // A line that holds no values says what changed ("เปลี่ยนรหัสผ่าน").
            text("Linenote", 40),
        },
        {"Histno", "Histline"},
        {},
    };
    entries.sinceVersion = lines.sinceVersion = kHistorySinceVersion;
    return {entries, lines};
}

} // namespace mer::db::detail
