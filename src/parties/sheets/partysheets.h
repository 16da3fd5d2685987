#pragma once
// The printed customer, supplier and staff sheets as print jobs, for the
// screens' print command and for the command line.

#include "core/outcome.h"
#include "db/database.h"
#include "parties/services/parties.h"
#include "printing/printjob.h"
#include "printtargets/printtargets.h"

namespace mer::parties {

struct SheetContext {
    QString companyName;
    QString dataFolder;    // where a site's own template may override the built-in one
    QString pictureFolder; // where stored picture names are looked up
};

// The sheet of one customer or supplier, or of every employee (`code` is not
// used for staff); "ไม่พบข้อมูลโปรดตรวจสอบ " when there is nothing to print.
Outcome<printing::PrintOutcome> partySheet(const db::Database& db, Party party, const QString& code,
                                           const SheetContext& context);

// `meridane-cli print arcode|apcode <code>` and `print personcode`.
void registerPartyPrintTargets();

} // namespace mer::parties
