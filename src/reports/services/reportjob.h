#pragma once
// Running a report screen's choice: its rows, and the job that prints them.

#include "reports/services/reporttypes.h"

namespace mer::reports {

struct ReportRequest {
    const db::Database& db;
    QString companyName; // the variable CompanyName
    QString dataFolder;  // its templates folder may hold the agency's own templates
};

// The rows the template of `choice` prints as "frxDBDataset": the statement's
// result, or the scratch table of a choice that prints only that. The
// statement runs with the criteria as they are (reportJob checks them first).
Outcome<std::shared_ptr<printing::DataTable>> reportRows(const ReportScreenDef& screen, int choice,
                                                         const Criteria& criteria, const db::Database& db);

// Runs `choice` (from 0) with `criteria`: its statement, its filler, its
// template and variables. The job, or the screen's warning: a bad date, or
// "ไม่พบข้อมูลที่ต้องการรายงาน" when the statement finds no rows. Each run starts
// from nothing; no scratch row of an earlier run remains.
Outcome<printing::PrintOutcome> reportJob(const ReportScreenDef& screen, int choice, const Criteria& criteria,
                                          const ReportRequest& request);

} // namespace mer::reports
