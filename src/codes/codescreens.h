#pragma once
// The screens of the code tables: one code screen and one lookup per entry of
// codes::codeTables(), built on the kit's families.

#include "codes/services/codetables.h"
#include "kit/codescreen.h"
#include "kit/lookupdialog.h"

namespace mer::kit {
class Session;
}

namespace mer::codes {

// Adds every code screen and code lookup to the screen registry.
void registerCodeScreens();

kit::CodeScreenDef screenDef(const CodeTable& table);
kit::LookupDef lookupDef(const CodeTable& table);
std::unique_ptr<kit::CodeRecords> records(kit::Session& session, const CodeTable& table);

} // namespace mer::codes
