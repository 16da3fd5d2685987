#pragma once
// The agency's particulars, default VAT rate and numbering options: the one
// row of Company. The one loader of it: the settings screen, the session every
// screen shares and the command line all read it here.

#include "core/outcome.h"
#include "db/database.h"

#include <QString>
#include <optional>

namespace mer::services {

struct CompanyRecord {
    QString name, addr1, addr2, tel, fax, web, mail, tax, reg;
    double taxRate = 0.0;
    int runningDigit = 3; // 3, 4, 5 or 7
    QString rundoc = QStringLiteral("Y");
    // A tour sale may not confirm more seats than the tour has left (without
    // it the clerk is asked and may overbook).
    bool seatLimit = false;
    QString shortName;
    QString taxType; // "1", "2", "3", or "" when not chosen
    // Where the sales' QR codes pay to (core/promptpay.h): a PromptPay id and,
    // optionally, a biller id that takes the sale's number as its reference.
    QString promptpayId;
    QString billerId;
    // A new sale's schedule: the deposit in per cent of the total, due so
    // many days after the sale; the balance so many days before travel.
    double depositRate = 0.0;
    int depositDays = 0;
    int balanceDays = 0;
};

// The stored row, or nullopt when the database has none.
Outcome<std::optional<CompanyRecord>> loadCompany(const db::Database& db);

// The warning to show when `record` cannot be stored, or an empty text.
QString checkCompany(const CompanyRecord& record);

// Checks and stores `record` in one transaction, creating the row when it is
// missing so that what the screens share is also what the database holds.
Outcome<> saveCompany(const db::Database& db, const CompanyRecord& record);

} // namespace mer::services
