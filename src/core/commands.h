#pragma once
// The main menu as data: groups, items in their positions (separators
// included, since a position is what a rights row addresses) and the screen
// each item opens. The shell builds its menu from this table and the first
// rows of the command catalogue derive from it.

#include <QString>
#include <vector>

namespace mer {

enum class CommandKind { Screen, Separator, Help, About, Quit };

struct MenuItem {
    const char* objectName; // M000, Package3, N1, ...
    QString caption;
    CommandKind kind = CommandKind::Screen;
    const char* screen = ""; // object name of the screen it opens
};

struct MenuGroup {
    const char* objectName; // NX0 ... NX4
    QString caption;
    std::vector<MenuItem> items;
};

const std::vector<MenuGroup>& mainMenu();

// "M" + group digit + two-digit position, the address a rights row uses.
QString menuCode(int group, int position);

struct MenuAddress {
    int group = -1;
    int position = -1;
    bool valid() const { return group >= 0 && position >= 0; }
};
// Parses a rights code; invalid when it does not address an existing item.
MenuAddress parseMenuCode(const QString& code);

// The item a rights code addresses, or nullptr.
const MenuItem* itemAt(const MenuAddress& address);

// The menu address of the item that opens `screen`; invalid when no item does.
MenuAddress addressOfScreen(const QString& screen);

} // namespace mer
