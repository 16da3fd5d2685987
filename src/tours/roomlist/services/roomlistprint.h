#pragma once
// The two printed rooming lists of a stored list, one entry per traveller,
// grouped by room: rooms in order (room numbers by their value, so 9 comes
// before 10), and within a room the lines in their order. The Thai list
// ("รายชื่อลูกทัวร์", roomlistth.xml) takes the traveller's Thai title, name
// and telephone from the customer record and prints Buddhist-era dates; the
// English "Rooming list" (roomlist.xml) prints the particulars stored on the
// list, dates in the Christian era. The same jobs serve F5 on the screen and
// `meridane-cli print roomlist <Docno> [--thai]`.

#include "core/outcome.h"
#include "printtargets/printtargets.h"

namespace mer::tours::roomlist {

// Rooms compared as a reader expects: two numbers by their value, anything
// else as text; < 0, 0 or > 0.
int compareRooms(const QString& a, const QString& b);

// request.key is the list's number; request.thai chooses the Thai list.
// Nothing to print: the number is empty (documentText::noNumber), or not a
// stored list with travellers (documentText::notStoredForPrint).
Outcome<printing::PrintOutcome> roomListPrint(const printing::PrintRequest& request);

// Adds "roomlist" (with its Thai form) to the print targets.
void registerRoomListPrintTargets();

} // namespace mer::tours::roomlist
