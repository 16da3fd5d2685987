#pragma once
// The printed list of the commands denied to one user: the job, for the
// rights screen's F5 and for `meridane-cli print usercode <user>`.

#include "core/outcome.h"
#include "db/database.h"
#include "printing/printjob.h"

#include <QString>

namespace mer::shell {

// What the rights print says when the user is denied nothing or none is chosen.
extern const QString kNoRightsToPrint;

// The job that prints the stored denied list of `userCode`; it has no rows
// (PrintJob::isEmpty) when the user is denied nothing.
Outcome<printing::PrintJob> userRightsJob(const db::Database& db, const QString& userCode,
                                          const QString& companyName, const QString& dataDir);

// Makes the list printable without its screen ("usercode", keyed by the user code).
void registerRightsPrintTarget();

} // namespace mer::shell
