#pragma once
// Believable sample data for trying the program and for measuring it: code
// tables, staff (some of them program users), customers, suppliers, tour
// programmes and tour sales whose totals, pay types and the tours' remaining
// seats agree with what the screens would have stored.

#include "core/result.h"
#include "db/database.h"

#include <QStringList>
#include <functional>

namespace mer::demo {

enum class Scale { Small, Large };

struct DemoOptions {
    Scale scale = Scale::Small;
    quint32 seed = 2569;
};

struct DemoCounts {
    int customers = 0;
    int suppliers = 0;
    int staff = 0;
    int tours = 0;
    int sales = 0;
};

DemoCounts countsFor(Scale scale);

struct DemoReport {
    DemoCounts counts;
    QStringList logins; // "P001:name / password" lines of the demo program users
};

// Called with a stage name and how far it got (done of total).
using DemoProgress = std::function<void(const QString& stage, qint64 done, qint64 total)>;

// Fills an empty database (the schema must exist). Refuses a database that
// already holds customers or tours, so nothing of the agency's is mixed in.
Result<DemoReport> fillDemo(const db::Database& db, const DemoOptions& options,
                            const DemoProgress& progress = {});

} // namespace mer::demo
