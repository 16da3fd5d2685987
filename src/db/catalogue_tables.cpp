// The schema of the back office: every table and every view, declared once.
//
// Columns are listed in the order of each table's CREATE TABLE; the record layer's
// statements name them and bind their values in this order. Names are never quoted in
// statements; both back ends match them without regard to case.
//
// The tables are declared by area, one file each (catalogue_parts.h names them); this
// file holds the settings and joins the areas. The views are in catalogue_views.cpp.

#include "db/catalogue.h"
#include "db/catalogue_parts.h"

#include <QByteArray>
#include <algorithm>
#include <iterator>

namespace mer::db {

using namespace detail;

namespace {

// The heads of the documents and records that several workstations may have
// open at once: their saves are stamped (catalogue.h), so that a change made
// elsewhere since a screen read the record is never overwritten unseen. The
// stamps stand before the columns later versions added, in the order an
// upgrade adds them to a stored table.
std::vector<TableDef> withStamps(std::vector<TableDef> all) {
    static const char* const stamped[] = {
        "Arcode",   "Apcode",       "Personcode",  "Tourlistmain",     "Saletourhead",
        "Costhead", "Roomlisthead", "Packagemain", "Packagepricehead", "Salepackagehead",
        "Salehead", "Surinhead",    "Surouthead",
    };
    for (TableDef& t : all)
        for (const char* name : stamped)
            if (qstricmp(t.name, name) == 0) {
                const auto later = std::find_if(t.columns.begin(), t.columns.end(), [](const ColumnDef& c) {
                    return c.sinceVersion > kStampSinceVersion;
                });
                t.columns.insert(later, {since(kStampSinceVersion, whole(kStampVersion)),
                                         since(kStampSinceVersion, text(kStampUser, 30)),
                                         since(kStampSinceVersion, text(kStampTime, 20))});
            }
    return all;
}

std::vector<TableDef> settingsTables() {
    return {
        // ---- Settings, numbering and menu rights.

        // The agency's own particulars, default VAT rate and numbering options; exactly one row.
        TableDef{
            "Company",
            {
                text("Companyname"),
                text("Companyaddr1"),
                text("Companyaddr2"),
                text("Companytel"),
                text("Companyfax"),
                text("Companyweb"),
                text("Companymail"),
                text("Companytax"),
                text("Companyreg"),
                quantity("Taxrate"),
                whole("RunningDigit"),
                text("Rundoc", 1),
                text("Companyshortname", 50),
                text("Companytaxtype", 1),
                // "Y": a tour sale may not confirm more seats than the tour has left.
                since(4, text("Seatlimit", 1)),
                // Where the sales' QR codes pay to: a mobile number, a 13-digit
                // tax or citizen number or a 15-digit e-wallet; a biller id
                // takes the payment with the sale's number as its reference.
                since(kScheduleSinceVersion, text("Promptpayid", 20)),
                since(kScheduleSinceVersion, text("Billerid", 15)),
                // A new sale's schedule: the deposit (per cent of the total)
                // due so many days after the sale, the balance so many days
                // before travel.
                since(kScheduleSinceVersion, quantity("Depositrate")),
                since(kScheduleSinceVersion, whole("Depositdays")),
                since(kScheduleSinceVersion, whole("Balancedays")),
            },
            {},
            {},
        },
        // Prefix and last number used for every numbered kind of code and document; exactly one row.
        TableDef{
            "Docno",
            {
                code("Personcoderef"), whole("Personcoderun"), code("Stcoderef"),   whole("Stcoderun"),
                code("Arcoderef"),     whole("Arcoderun"),     code("Apcoderef"),   whole("Apcoderun"),
                code("Saleref"),       whole("Salerun"),       code("Saletourref"), whole("Saletourrun"),
                code("Costref"),       whole("Costrun"),       code("Roomlistref"), whole("Roomlistrun"),
                code("Surinref"),      whole("Surinrun"),      code("Suroutref"),   whole("Suroutrun"),
                code("SalepackRef"),   whole("SalepackRun"),
            },
            {},
            {},
        },
        // Menu commands that can be denied to a user, with a description for the administrator.
        TableDef{
            "Menucode",
            {
                code("Menucode", 4),
                text("Menudes"),
            },
            {"Menucode"},
            {},
        },
        // Menu commands denied to each program user, one row per user and command.
        TableDef{
            "Usercode",
            {
                code("Usercode"),
                text("Username"),
                code("Menucode", 4),
                text("Menudes"),
            },
            {},
            {index("Usercode")},
        },
    };
}

} // namespace

const std::vector<TableDef>& tables() {
    // The areas in this order; within each, the tables in the order of their declarations.
    static const std::vector<TableDef> all = [] {
        std::vector<TableDef> joined;
        for (auto area :
             {settingsTables, partyTables, tourTables, packageTables, goodsTables, historyTables}) {
            std::vector<TableDef> part = area();
            joined.insert(joined.end(), std::make_move_iterator(part.begin()),
                          std::make_move_iterator(part.end()));
        }
        return withStamps(std::move(joined));
    }();
    return all;
}

} // namespace mer::db
