#pragma once
// The change history of what a record or document screen shows: its
// toolbar's "ประวัติ (Ctrl+H)" (commandBar adds it to every screen that keeps
// records) opens "ประวัติการแก้ไข" for the record on screen. The window
// itself prints through the report family, so the reports library hands it
// to the kit (setHistoryOpener); seeing it is the right of Frm_rephistory.

#include <QString>
#include <functional>
#include <optional>

namespace mer::kit {

class Screen;

// The record a screen shows: its head table and key (empty when the screen
// shows none yet, and for the one-row settings tables).
struct HistoryRecord {
    QString table;
    QString key;
};

// The record a document or settings screen shows, from the table in
// history.cpp (screen, head table, key fields); nullopt for screens that
// keep no records there. The code and party screens say it themselves.
std::optional<HistoryRecord> recordShownBy(const Screen& screen);

using HistoryOpener = std::function<void(Screen& screen, const HistoryRecord& record)>;
void setHistoryOpener(HistoryOpener opener);

// Ctrl+H and the button: refused for a user without the right, else the
// window for screen.historyRecord().
void showHistory(Screen& screen);

// The screen whose right the history follows.
inline constexpr const char* kHistoryScreen = "Frm_rephistory";

} // namespace mer::kit
