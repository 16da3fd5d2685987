#pragma once
// Believable sample data for trying the program and for measuring it: code
// tables, staff (some of them program users), customers, suppliers, tour
// programmes and tour sales, tour cost sheets and rooming lists of departed
// tours, packages with their price lists and sales, goods sales and the
// souvenir stock's receipts and issues. Totals, pay types, the tours'
// remaining seats and the stock on hand agree with what the screens would
// have stored. The last few documents of each kind are dated today, so that
// every report finds something with its default dates.

#include "core/outcome.h"
#include "db/database.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace mer::demo {

enum class Scale { Small, Large };

struct DemoOptions {
    Scale scale = Scale::Small;
    quint32 seed = 2569;
    // Tours that left before this day are stored as travelled (closed).
    QDate today = QDate::currentDate();
};

struct DemoCounts {
    int customers = 0;
    int suppliers = 0;
    int staff = 0;
    int tours = 0;
    int sales = 0; // tour sales
    int packages = 0;
    int packageSales = 0;
    int goodsSales = 0;
    int souvenirDocs = 0; // receipts and issues
};

DemoCounts countsFor(Scale scale);

struct DemoReport {
    DemoCounts counts;
    QStringList logins;       // "P001:name / password" lines of the demo program users
    bool startedOver = false; // an unfinished demo was emptied first
};

// Called with a stage name and how far it got (done of total).
using DemoProgress = std::function<void(const QString& stage, qint64 done, qint64 total)>;

// Fills an empty database (the schema must exist), one stage (codes, staff,
// customers, ...) per transaction. Refuses a database that already holds
// customers or tours, so nothing of the agency's is mixed in, and one that
// holds a finished demo; a demo that stopped part-way is emptied and filled
// again from the start.
Outcome<DemoReport> fillDemo(const db::Database& db, const DemoOptions& options,
                             const DemoProgress& progress = {});

// The agency's immigration card as a demo agency would have made it, for
// Frm_repimm: written as cards/immigration-card.xml into the data folder
// (kept if it is there already). Gives the file's path.
Outcome<QString> writeCardTemplate(const QString& dataFolder);

} // namespace mer::demo
