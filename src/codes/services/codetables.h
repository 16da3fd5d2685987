#pragma once
// The seventeen code tables as data: for each, its maintenance screen (fields,
// captions, messages), its printed list and its lookup (search columns and
// grid; the screens that open it say where its columns go). Adding a code
// table is adding one entry to codeTables(); screens, lookups, statements and
// lists all follow from it. Columns, their order and their types come from the
// database catalogue; the entry names the columns the screen shows.

#include "core/fieldkind.h"
#include "services/numbering.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace mer::codes {

// How the screen shows a column.
using mer::FieldKind;

struct Field {
    const char* column;  // as the catalogue spells it
    const char* control; // object name on the screen
    QString label;
    FieldKind kind = FieldKind::Text;
    QStringList choices{}; // Choice: the entries
    QString clearText{};   // Choice: the text after Clear
};

using ColumnPairs = std::vector<std::pair<const char*, const char*>>;

// A further code field that names a row of another code table: the city's
// country and continent.
struct Reference {
    const char* codeColumn; // the screen's column holding the code
    const char* table;      // the code table it names
    const char* lookup;
    const char* seekButton;
    ColumnPairs copies; // column of `table` → column of this screen
};

struct Lookup {
    const char* screen; // "Frm_seekdepartcode"
    QString caption;
    const char* searchColumn;                             // matched by modes 1 to 3
    std::vector<std::pair<const char*, QString>> columns; // grid: column, caption
};

struct CodeTable {
    const char* screen; // "Frm_departcode"
    const char* table;  // "Departcode"
    QString caption{};
    QString emptyCodeMessage{};
    QString reportTitle{};
    std::vector<Field> fields{}; // every column of the table, in table order; the key first
    // Emptied when the user leaves the code field with a code that is not stored;
    // nullptr: nothing changes.
    const char* clearedOnUnknownCode = nullptr;
    std::vector<Reference> references{};
    std::optional<numbering::Kind> numbering{}; // the "R" button and its counter
    // The printed list: a template and, for the shared code-list template, which of
    // the table's columns it prints as its "Code" and "Description".
    const char* reportTemplate = "codelist.xml";
    ColumnPairs reportColumns{};
    Lookup lookup{};

    const char* codeColumn() const { return fields.front().column; }
};

const std::vector<CodeTable>& codeTables();

// By screen, lookup or table name, ignoring case; nullptr when none.
const CodeTable* findCodeTable(QStringView name);

namespace text {
inline const QString duplicate = QStringLiteral("ข้อมูลซ้ำโปรดตรวจสอบ ");
inline const QString notFound = QStringLiteral("ไม่พบข้อมูลโปรดตรวจสอบ ");
} // namespace text

} // namespace mer::codes
