#pragma once
// The printed list of the commands denied to one user.

#include "core/result.h"
#include "db/database.h"
#include "printing/printjob.h"

#include <QString>

namespace mer::kit {
class Screen;
}

namespace mer::shell {

// The job that prints the stored denied list of `userCode`; it has no rows
// (PrintJob::isEmpty) when the user is denied nothing.
Result<printing::PrintJob> userRightsJob(const db::Database& db, const QString& userCode,
                                         const QString& companyName, const QString& dataDir);

// F5 of the rights screen: previews the list, or warns that there is nothing to print.
void printUserRights(kit::Screen& screen, const QString& userCode);

} // namespace mer::shell
