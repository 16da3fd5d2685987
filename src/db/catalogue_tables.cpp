// The schema of the back office: every table and every view, declared once.
//
// Columns are listed in the order of each table's CREATE TABLE; the record layer's
// statements name them and bind their values in this order. Names are never quoted in
// statements; both back ends match them without regard to case.

#include "db/catalogue.h"

#include <QByteArray>

namespace mer::db {

namespace {

ColumnDef code(const char* name, int length = 15) {
    return {name, ColumnType::Code, length};
}
ColumnDef text(const char* name, int length = 0) {
    return {name, ColumnType::Text, length};
}
ColumnDef money(const char* name) {
    return {name, ColumnType::Money};
}
ColumnDef quantity(const char* name) {
    return {name, ColumnType::Quantity};
}
ColumnDef date(const char* name) {
    return {name, ColumnType::Date};
}
ColumnDef whole(const char* name) {
    return {name, ColumnType::Integer};
}
ColumnDef secret(ColumnDef column) {
    column.secret = true;
    return column;
}
ColumnDef since(int version, ColumnDef column) {
    column.sinceVersion = version;
    return column;
}

template <typename... Names> IndexDef index(Names... columns) {
    return IndexDef{{columns...}};
}

// A code table whose rows are a code and a description, searched by the description.
TableDef codeTable(const char* table, const char* codeColumn, const char* descriptionColumn) {
    return {table, {code(codeColumn), text(descriptionColumn, 80)}, {codeColumn}, {index(descriptionColumn)}};
}

// The heads of the documents and records that several workstations may have
// open at once: their saves are stamped (catalogue.h), so that a change made
// elsewhere since a screen read the record is never overwritten unseen.
std::vector<TableDef> withStamps(std::vector<TableDef> all) {
    static const char* const stamped[] = {
        "Arcode",   "Apcode",       "Personcode",  "Tourlistmain",     "Saletourhead",
        "Costhead", "Roomlisthead", "Packagemain", "Packagepricehead", "Salepackagehead",
        "Salehead", "Surinhead",    "Surouthead",
    };
    for (TableDef& t : all)
        for (const char* name : stamped)
            if (qstricmp(t.name, name) == 0) {
                t.columns.push_back(since(kStampSinceVersion, whole(kStampVersion)));
                t.columns.push_back(since(kStampSinceVersion, text(kStampUser, 30)));
                t.columns.push_back(since(kStampSinceVersion, text(kStampTime, 20)));
            }
    return all;
}

} // namespace

const std::vector<TableDef>& tables() {
    static const std::vector<TableDef> all = withStamps({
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

        // ---- Code tables.

        // Departments of the agency's staff.
        codeTable("Departcode", "Departcode", "Departdes"),
        // Job positions of staff and of contact persons.
        codeTable("Positioncode", "Positioncode", "Positiondes"),
        // Commission schemes: per head or percent, with the seller's and the centre's share.
        TableDef{
            "commitcode",
            {
                code("commitcode"),
                text("committype", 1),
                quantity("commitrate"),
                quantity("commitsale"),
                quantity("commitcenter"),
            },
            {"commitcode"},
            {index("committype")},
        },
        // Customer levels.
        codeTable("Levelcode", "Levelcode", "Leveldes"),
        // Occupations of customers.
        codeTable("occcode", "occcode", "occdes"),
        // Customer groups.
        codeTable("Argroupcode", "Argroupcode", "Argroupdes"),
        // Kinds of extra detail that can be noted on a customer.
        codeTable("optioncode", "optioncode", "optiondes"),
        // Supplier groups.
        codeTable("Apgroupcode", "Apgroupcode", "Apgroupdes"),
        // Continents.
        codeTable("countcode", "countcode", "countdes"),
        // Countries.
        codeTable("countrycode", "countrycode", "countrydes"),
        // Cities, each with a copy of its country and continent.
        TableDef{
            "citycode",
            {
                code("citycode"),
                text("citydes", 80),
                code("countrycode"),
                text("countrydes", 80),
                code("countcode"),
                text("countdes", 80),
            },
            {"citycode"},
            {index("citydes")},
        },
        // Cost codes of tour costing.
        codeTable("costcode", "costcode", "costdes"),
        // Income codes of tour price lists and sales.
        codeTable("recvcode", "recvcode", "recvdes"),
        // Income codes of package price lists.
        codeTable("Packagepricecode", "Pricecode", "Part"),
        // Exchange-rate codes.
        codeTable("exchangecode", "exchangecode", "exchangedes"),
        // Other goods for sale, with unit, cost and sale price; no stock is kept.
        TableDef{
            "stcode",
            {
                code("stcode"),
                text("stdes", 80),
                text("stcount", 15),
                money("stcost"),
                money("stprice"),
            },
            {"stcode"},
            {index("stdes")},
        },
        // Souvenirs, with unit, cost and the quantity on hand.
        TableDef{
            "surcode",
            {
                code("surcode"),
                text("surdes", 80),
                text("surcount", 15),
                money("surcost"),
                quantity("surquan"),
            },
            {"surcode"},
            {index("surdes")},
        },

        // ---- Customers, suppliers and staff.

        // Customers: Thai and English identity, addresses, credit terms, group, level and passport.
        TableDef{
            "Arcode",
            {
                code("Arcode"),           text("Artitle", 30),
                text("Arname", 80),       text("Arcallname", 30),
                text("Artype", 1),        code("Argroupcode"),
                text("Argroupdes", 80),   text("Araddr1", 80),
                text("Araddr2", 80),      text("Arcntaddr1", 80),
                text("Arcntaddr2", 80),   text("Artel", 100),
                text("Arfax", 100),       text("Arsms", 15),
                text("Aremail", 80),      text("Arweb", 80),
                money("Arcreditmoney"),   whole("Arcreditday"),
                code("Levelcode"),        text("Leveldes", 80),
                text("Arbirthday", 10),   text("Arpictpath"),
                text("Armappath"),        text("Arcomments", 80),
                text("Pricetype", 1),     text("Artitleeng", 30),
                text("Arfirstname", 50),  text("Arfamilyname", 50),
                text("Armiddlename", 50), code("Occcode"),
                text("Occdes", 80),       text("Gender"),
                text("Placeofbirth", 80), text("Nationality", 80),
                text("Religion", 80),     text("Marries"),
                text("Passportno", 20),   date("Passportissue"),
                date("Passportexpire"),   text("Placeofpassport", 80),
            },
            {"Arcode"},
            {index("Arname"), index("Arcallname"), index("Arfirstname"), index("Arfamilyname"),
             index("Arbirthday"), index("Artype", "Levelcode")},
        },
        // Contact persons of a customer.
        TableDef{
            "Arcontact",
            {
                code("Arcode"),
                text("Arcontacttitle"),
                text("Arcontactname"),
                code("Arcontactpositioncode"),
                text("Arcontactposition"),
                date("Arcontactbirthday"),
                text("Arcontacttel"),
                text("Arcontactfax"),
                text("Arcontactsms"),
            },
            {},
            {index("Arcode"), index("Arcontactname"), index("Arcontactbirthday")},
        },
        // Extra details noted on a customer.
        TableDef{
            "Aroption",
            {
                code("Arcode"),
                code("Optioncode"),
                text("Optiondes", 80),
                text("Optioncomments"),
            },
            {},
            {index("Arcode"), index("Optioncode")},
        },
        // Suppliers: hotels, carriers, agencies and other partners, with their city.
        TableDef{
            "Apcode",
            {
                code("Apcode"),          text("Aptitle", 30),     text("Apname", 80),
                text("Apcallname", 30),  text("Aptype", 1),       code("Apgroupcode"),
                text("Apgroupdes", 80),  text("Apaddr1", 100),    text("Apaddr2", 100),
                text("Apcntaddr1", 100), text("Apcntaddr2", 100), text("Aptel", 100),
                text("Apfax", 100),      text("Apsms", 15),       text("Apemail", 80),
                text("Apweb", 80),       money("Apcreditmoney"),  whole("Apcreditday"),
                code("Levelcode"),       text("Leveldes", 80),    date("Apbirthday"),
                text("Appictpath", 100), text("Apmappath", 100),  text("Apcomments", 80),
                code("Citycode"),        text("Citydes", 80),     code("Countrycode"),
                text("Countrydes", 80),  code("Countcode"),       text("Countdes", 80),
            },
            {"Apcode"},
            {index("Apname"), index("Apcallname"), index("Apbirthday")},
        },
        // Contact persons of a supplier.
        TableDef{
            "Apcontact",
            {
                code("Apcode"),
                text("Apcontacttitle"),
                text("Apcontactname"),
                code("Apcontactpositioncode"),
                text("Apcontactposition"),
                date("Apcontactbirthday"),
                text("Apcontacttel"),
                text("Apcontactfax"),
                text("Apcontactsms"),
            },
            {},
            {index("Apcode"), index("Apcontactname"), index("Apcontactbirthday")},
        },
        // Employees, who are also the program's users; Password holds a password hash.
        TableDef{
            "Personcode",
            {
                code("Personcode"),
                text("Persontitle", 30),
                text("Personname", 80),
                text("Personnickname", 30),
                code("Departcode"),
                text("Departdes", 80),
                code("Positioncode"),
                text("Positiondes", 80),
                text("Personaddr1", 80),
                text("Personaddr2", 80),
                text("Personlawaddr1", 80),
                text("Personlawaddr2", 80),
                text("Persontel", 100),
                text("Personfax", 100),
                text("Personmail", 80),
                text("Personsms", 15),
                text("Personpictpath", 100),
                text("Prguser", 1),
                secret(text("Password", 255)),
            },
            {"Personcode"},
            {index("Personname")},
        },

        // ---- Tour programmes and their lists.

        // Tour programmes: one departure with its dates, seats and remaining seats.
        TableDef{
            "Tourlistmain",
            {
                code("Tourcode"),
                text("Tourname", 100),
                quantity("Tourquan"),
                quantity("Tourreader"),
                quantity("Tourremain"),
                text("Tourtype", 1),
                date("Beginday"),
                date("Endday"),
                quantity("Totalday"),
                quantity("Totalroom"),
                code("Commitcode"),
                text("Tourstatus", 1),
            },
            {"Tourcode"},
            {index("Tourname"), index("Beginday")},
        },
        // Sale price of a tour per income code.
        TableDef{
            "Tourlistprice",
            {
                code("Tourcode"),
                code("Recvcode"),
                text("Recvdes", 80),
                quantity("Tourprice"),
            },
            {},
            {index("Tourcode", "Recvcode")},
        },
        // Cities a tour visits, with their country and continent.
        TableDef{
            "Tourlistcity",
            {
                code("Tourcode"),
                code("Citycode"),
                text("Citydes", 80),
                code("Countrycode"),
                text("Countrydes", 80),
                code("Countcode"),
                text("Countdes", 80),
            },
            {},
            {index("Tourcode"), index("Citycode"), index("Countrycode"), index("Countcode")},
        },
        // Countries of a tour that need a visa, with the appointment and application dates.
        TableDef{
            "Tourlistvisa",
            {
                code("Tourcode"),
                code("Countrycode"),
                text("Countrydes", 80),
                date("Appointday"),
                date("Visaday"),
            },
            {},
            {index("Tourcode")},
        },
        // Tour leaders of a tour.
        TableDef{
            "Tourlistreader",
            {
                code("Tourcode"),
                code("Personcode"),
                text("Persontitle", 30),
                text("Personname", 80),
            },
            {},
            {index("Tourcode")},
        },
        // Partner agencies of a tour.
        TableDef{
            "Tourlistagency",
            {
                code("Tourcode"),
                whole("Item"),
                code("AgencyApcode"),
                text("AgencyApname", 80),
                text("AgencyAptel"),
            },
            {},
            {index("Tourcode")},
        },
        // Tickets and transport legs of a tour.
        TableDef{
            "Tourlistticket",
            {
                code("Tourcode"),
                whole("Item"),
                date("Transday"),
                text("Transfight"),
                text("Transpart"),
                text("Transtime"),
                text("Transname"),
                text("Transdetail"),
                code("TransApcode"),
                text("TransApname", 80),
                text("Transstatus"),
            },
            {},
            {index("Tourcode")},
        },
        // Hotel bookings of a tour, with the rooms of each kind.
        TableDef{
            "Tourlisthotel",
            {
                code("Tourcode"),
                whole("Item"),
                date("Chkinday"),
                date("Chkoutday"),
                quantity("Single"),
                quantity("Twin"),
                quantity("Triple"),
                quantity("Other"),
                code("HotelApcode"),
                text("HotelApname", 80),
                text("Hotelstatus"),
            },
            {},
            {index("Tourcode")},
        },
        // Day-by-day itinerary lines of a tour.
        TableDef{
            "TourlistMemo",
            {
                code("Tourcode"),
                whole("Item"),
                text("Tourmemo"),
            },
            {},
            {index("Tourcode")},
        },

        // ---- Tour sales.

        // Tour sale documents: seats of a tour sold to a customer, with totals and payment state.
        TableDef{
            "Saletourhead",
            {
                code("Docno"),          date("Days"),         code("Tourcode"),      text("Tourname", 80),
                text("Tourtype", 1),    quantity("Tourquan"), date("Beginday"),      date("Endday"),
                quantity("Salequan"),   code("Arcode"),       text("Artitle", 30),   text("Arname", 80),
                text("Araddr1", 100),   text("Araddr2", 100), text("Artel", 30),     text("Arfax", 30),
                text("Armail", 80),     text("Passport", 1),  text("Visa", 1),       text("Salestatus", 3),
                text("Saletaxtype", 1), quantity("Taxrate"),  code("Personcode"),    text("Personname", 80),
                code("Commitcode"),     date("Docday"),       text("Comments", 100), money("Totalamount"),
                money("Totalreduce"),   money("Totalall"),    money("Totaltrade"),   money("Totaltax"),
                text("Paytype", 1),     money("Remain"),      money("Totalpay"),
            },
            {"Docno"},
            // Pay type and day: the outstanding balances of a period read only the unpaid sales.
            {index("Days"), index("Tourcode"), index("Arcode"), index("Arname"), index("Tourname"),
             index("Commitcode"), index("Paytype", "Days")},
        },
        // Priced lines of a tour sale.
        TableDef{
            "Saletourdetail",
            {
                code("Docno"),
                code("Recvcode"),
                text("Recvdes", 80),
                quantity("Tourprice"),
                quantity("Quan"),
                money("Amount"),
            },
            {},
            {index("Docno")},
        },
        // Payments received against a tour sale.
        TableDef{
            "Saletourpay",
            {
                code("Docno"),
                date("Daypay"),
                code("Refdoc"),
                text("Part"),
                money("Paymoney"),
            },
            {},
            {index("Docno"), index("Daypay")},
        },

        // ---- Tour costing.

        // Tour cost documents: what one tour cost against what its sales brought in.
        TableDef{
            "Costhead",
            {
                code("Docno"),        date("Days"),          code("Tourcode"),     text("Tourname", 80),
                text("Tourtype", 1),  quantity("Tourquan"),  date("Beginday"),     date("Endday"),
                quantity("Totalday"), text("Comments", 100), quantity("Realquan"), money("SumC"),
                money("SumT"),        money("Sumcost"),      money("Sumprice"),    money("Totalall"),
                money("Sumreduce"),   money("Totalsale"),    money("Totalpay"),
            },
            {"Docno"},
            {index("Days"), index("Tourcode"), index("Tourname")},
        },
        // Cost lines of a tour cost document, each a tour cost or another cost.
        TableDef{
            "Costdetail",
            {
                code("Docno"),
                code("Costcode"),
                text("Costdes", 80),
                text("Part"),
                code("Apcode"),
                text("Apname", 80),
                quantity("Costquan"),
                money("Cost"),
                money("Amountcost"),
                text("Costtype", 1),
            },
            {},
            {index("Docno")},
        },
        // Revenue lines of a tour cost document, per income code.
        TableDef{
            "Pricedetail",
            {
                code("Docno"),
                code("Recvcode"),
                text("Recvdes", 80),
                quantity("Pricequan"),
                money("Price"),
                money("Amountprice"),
                text("Comments"),
            },
            {},
            {index("Docno")},
        },

        // ---- Rooming lists.

        // Rooming lists: the travellers of one departure with the tour leader and partner agency.
        TableDef{
            "Roomlisthead",
            {
                code("Docno"),
                date("Days"),
                code("Tourcode"),
                text("Tourname", 80),
                text("Tourtype", 1),
                date("Beginday"),
                date("Endday"),
                quantity("Totalday"),
                quantity("Totalperson"),
                quantity("Child"),
                quantity("Adult"),
                text("Tourreadertitle", 30),
                text("Tourreadername", 80),
                code("Agencycode"),
                text("Agencyname", 80),
                text("Agencyaddr1", 100),
                text("Agencyaddr2", 100),
                text("Agencytel", 100),
                text("Agencyfax", 100),
                text("Comments", 100),
            },
            {"Docno"},
            {index("Days"), index("Tourcode"), index("Tourname"), index("Beginday")},
        },
        // Travellers of a rooming list with passport, visa and room.
        TableDef{
            "Roomlistdetail",
            {
                code("Docno"),
                whole("Itemcode"),
                code("Arcode"),
                text("Artitleeng"),
                text("Arfirstname"),
                text("Arfamilyname"),
                text("Nationality"),
                text("Dateofbirth"),
                text("Placeofbirth"),
                text("Passportno"),
                text("Passportexpire"),
                text("Visano"),
                text("Visaexpire"),
                text("Roomno"),
                text("Souvenir"),
                text("ArnameT"),
            },
            {},
            {index("Docno")},
        },

        // ---- Packages, their price lists and sales.

        // Travel packages.
        TableDef{
            "Packagemain",
            {
                code("Packagecode"),
                text("Packagename", 100),
                text("Packagetime1", 100),
                text("Packagetime2", 100),
                code("Commitcode"),
                text("Packagestatus", 1),
                text("Packagecomments", 100),
            },
            {"Packagecode"},
            {index("Packagename"), index("Packagestatus")},
        },
        // Description lines of a package.
        TableDef{
            "Packagememo",
            {
                code("Packagecode"),
                whole("Item"),
                text("Packagememo"),
            },
            {},
            {index("Packagecode")},
        },
        // Cities a package visits, with their country and continent.
        TableDef{
            "Packagecity",
            {
                code("Packagecode"),
                code("Citycode"),
                text("Citydes", 80),
                code("Countrycode"),
                text("Countrydes", 80),
                code("Countcode"),
                text("Countdes", 80),
            },
            {},
            {index("Packagecode")},
        },
        // Suppliers that have a price list for a package.
        TableDef{
            "Packagepricehead",
            {
                code("Packagecode"),
                code("Apcode"),
                text("Aptitle", 30),
                text("Apname", 100),
            },
            {"Packagecode", "Apcode"},
            {},
        },
        // Price lines of one supplier's price list for a package.
        TableDef{
            "Packagepricedetail",
            {
                code("Packagecode"),
                code("Apcode"),
                code("Pricecode"),
                text("Part", 80),
                money("Cost"),
                money("Price"),
            },
            {},
            {index("Packagecode", "Apcode")},
        },
        // Package sale documents: a package sold to a customer, with totals and payment state.
        TableDef{
            "Salepackagehead",
            {
                code("Docno"),          date("Days"),          code("Packagecode"),  text("Packagename", 80),
                code("Arcode"),         text("Artitle", 30),   text("Arname", 80),   text("Araddr1", 100),
                text("Araddr2", 100),   text("Artel", 30),     text("Arfax", 30),    text("Armail", 80),
                text("Saletaxtype", 1), quantity("Taxrate"),   code("Personcode"),   text("Personname", 80),
                code("Commitcode"),     text("Comments", 100), money("Totalamount"), money("Totalamountcost"),
                money("Totalreduce"),   money("Totalall"),     money("Totaltrade"),  money("Totaltax"),
                text("Paytype", 1),     money("Remain"),       money("Totalpay"),
            },
            {"Docno"},
            {index("Days"), index("Packagecode"), index("Arname"), index("Packagename"), index("Commitcode")},
        },
        // Priced lines of a package sale, each from one supplier's price list.
        TableDef{
            "Salepackagedetail",
            {
                code("Docno"),
                whole("Item"),
                code("Apcode"),
                code("Pricecode"),
                text("Part", 80),
                quantity("Quan"),
                money("Cost"),
                money("Price"),
                money("Amount"),
                money("Amountcost"),
            },
            {},
            {index("Docno")},
        },
        // Payments received against a package sale.
        TableDef{
            "Salepackagepay",
            {
                code("Docno"),
                date("Daypay"),
                text("Refdoc"),
                text("Part"),
                money("Paymoney"),
            },
            {},
            {index("Docno"), index("Daypay")},
        },

        // ---- Other goods and souvenirs.

        // Sales of other goods, with cost and profit.
        TableDef{
            "Salehead",
            {
                code("Docno"),
                date("Days"),
                code("Arcode"),
                text("Artitle", 30),
                text("Arname", 80),
                text("Araddr1", 100),
                text("Araddr2", 100),
                text("Artel", 30),
                text("Arfax", 30),
                text("Saletaxtype", 1),
                quantity("Taxrate"),
                text("Paytype", 1),
                text("Paydes", 80),
                text("Comments", 100),
                code("Personcode"),
                text("Personname", 80),
                code("Commitcode"),
                money("Totalamount"),
                money("Totalamountcost"),
                money("Totalreduce"),
                money("Totalcost"),
                money("Totalall"),
                money("Totaltrade"),
                money("Totaltax"),
                money("Totalprofit"),
            },
            {"Docno"},
            {index("Days"), index("Arname"), index("Personname")},
        },
        // Goods lines of an other-goods sale.
        TableDef{
            "Saledetail",
            {
                code("Docno"),
                whole("Item"),
                code("Stcode"),
                text("Stdes", 80),
                text("Stcount", 15),
                quantity("Quan"),
                money("Cost"),
                money("Price"),
                money("Amountcost"),
                money("Amount"),
            },
            {},
            {index("Docno"), index("Stcode")},
        },
        // Souvenir receipts into stock.
        TableDef{
            "Surinhead",
            {
                code("Docno"),
                date("Days"),
                code("Personcode"),
                text("Personname", 80),
                text("Comments", 100),
                money("Totalamount"),
            },
            {"Docno"},
            {index("Days"), index("Personcode"), index("Personname")},
        },
        // Souvenir lines of a receipt.
        TableDef{
            "Surindetail",
            {
                code("Docno"),
                code("Surcode"),
                text("Surdes", 80),
                text("Surcount", 15),
                money("Surcost"),
                quantity("Surquan"),
                money("Suramount"),
            },
            {},
            {index("Docno")},
        },
        // Souvenir issues out of stock: with a tour, spoilt, lost, thrown away or other.
        TableDef{
            "Surouthead",
            {
                code("Docno"),
                date("Days"),
                code("Personcode"),
                text("Personname", 80),
                text("Opentype", 1),
                code("Tourcode"),
                text("Tourname", 80),
                quantity("Totalperson"),
                text("Comments", 100),
                money("Totalamount"),
            },
            {"Docno"},
            {index("Days"), index("Personcode"), index("Personname"), index("Tourname")},
        },
        // Souvenir lines of an issue.
        TableDef{
            "Suroutdetail",
            {
                code("Docno"),
                code("Surcode"),
                text("Surdes", 80),
                text("Surcount", 15),
                money("Surcost"),
                quantity("Surquan"),
                money("Suramount"),
            },
            {},
            {index("Docno")},
        },
    });
    return all;
}

// Document views join each line to its head with an inner join: a head without lines has no
// row, which the screens rely on when they test whether a document can be printed or taken back.
const std::vector<ViewDef>& views() {
    static const std::vector<ViewDef> all{
        // One row per price line of a tour, with the tour's head.
        ViewDef{
            "View_tourlistprice",
            "SELECT Tourlistmain.Tourcode, Tourlistmain.Tourname, Tourlistmain.Tourquan, "
            "Tourlistmain.Tourreader, Tourlistmain.Tourremain, Tourlistmain.Tourtype, "
            "Tourlistmain.Beginday, Tourlistmain.Endday, Tourlistmain.Totalday, "
            "Tourlistmain.Totalroom, Tourlistmain.Commitcode, Tourlistmain.Tourstatus, "
            "Tourlistprice.Recvcode, Tourlistprice.Recvdes, Tourlistprice.Tourprice"
            " FROM Tourlistprice"
            " INNER JOIN Tourlistmain ON Tourlistprice.Tourcode = Tourlistmain.Tourcode",
        },

        // One row per itinerary line of a tour, with the tour's head.
        ViewDef{
            "View_tourlistmemo",
            "SELECT Tourlistmain.Tourcode, Tourlistmain.Tourname, Tourlistmain.Tourquan, "
            "Tourlistmain.Tourreader, Tourlistmain.Tourremain, Tourlistmain.Tourtype, "
            "Tourlistmain.Beginday, Tourlistmain.Endday, Tourlistmain.Totalday, "
            "Tourlistmain.Totalroom, Tourlistmain.Commitcode, Tourlistmain.Tourstatus, "
            "TourlistMemo.Item, TourlistMemo.Tourmemo"
            " FROM TourlistMemo"
            " INNER JOIN Tourlistmain ON TourlistMemo.Tourcode = Tourlistmain.Tourcode",
        },

        // One row per city of a tour, with the tour's head.
        ViewDef{
            "View_Tourlistcity",
            "SELECT Tourlistmain.Tourcode, Tourlistmain.Tourname, Tourlistmain.Tourquan, "
            "Tourlistmain.Tourreader, Tourlistmain.Tourremain, Tourlistmain.Tourtype, "
            "Tourlistmain.Beginday, Tourlistmain.Endday, Tourlistmain.Totalday, "
            "Tourlistmain.Totalroom, Tourlistmain.Commitcode, Tourlistmain.Tourstatus, "
            "Tourlistcity.Citycode, Tourlistcity.Citydes, Tourlistcity.Countrycode, "
            "Tourlistcity.Countrydes, Tourlistcity.Countcode, Tourlistcity.Countdes"
            " FROM Tourlistcity"
            " INNER JOIN Tourlistmain ON Tourlistcity.Tourcode = Tourlistmain.Tourcode",
        },

        // One row per line of a tour sale, with its head.
        ViewDef{
            "View_saletour",
            "SELECT Saletourhead.Docno, Saletourhead.Days, Saletourhead.Tourcode, Saletourhead.Tourname, "
            "Saletourhead.Tourtype, Saletourhead.Tourquan, Saletourhead.Beginday, Saletourhead.Endday, "
            "Saletourhead.Salequan, Saletourhead.Arcode, Saletourhead.Artitle, Saletourhead.Arname, "
            "Saletourhead.Araddr1, Saletourhead.Araddr2, Saletourhead.Artel, Saletourhead.Arfax, "
            "Saletourhead.Armail, Saletourhead.Passport, Saletourhead.Visa, Saletourhead.Salestatus, "
            "Saletourhead.Saletaxtype, Saletourhead.Taxrate, Saletourhead.Personcode, "
            "Saletourhead.Personname, Saletourhead.Commitcode, Saletourhead.Docday, "
            "Saletourhead.Comments, Saletourhead.Totalamount, Saletourhead.Totalreduce, "
            "Saletourhead.Totalall, Saletourhead.Totaltrade, Saletourhead.Totaltax, "
            "Saletourhead.Paytype, Saletourhead.Remain, Saletourhead.Totalpay, "
            "Saletourdetail.Recvcode, Saletourdetail.Recvdes, Saletourdetail.Tourprice, "
            "Saletourdetail.Quan, Saletourdetail.Amount"
            " FROM Saletourdetail"
            " INNER JOIN Saletourhead ON Saletourdetail.Docno = Saletourhead.Docno",
        },

        // One row per payment of a tour sale, with its head.
        ViewDef{
            "View_saletourpay",
            "SELECT Saletourhead.Docno, Saletourhead.Days, Saletourhead.Tourcode, Saletourhead.Tourname, "
            "Saletourhead.Tourtype, Saletourhead.Tourquan, Saletourhead.Beginday, Saletourhead.Endday, "
            "Saletourhead.Salequan, Saletourhead.Arcode, Saletourhead.Artitle, Saletourhead.Arname, "
            "Saletourhead.Araddr1, Saletourhead.Araddr2, Saletourhead.Artel, Saletourhead.Arfax, "
            "Saletourhead.Armail, Saletourhead.Passport, Saletourhead.Visa, Saletourhead.Salestatus, "
            "Saletourhead.Saletaxtype, Saletourhead.Taxrate, Saletourhead.Personcode, "
            "Saletourhead.Personname, Saletourhead.Commitcode, Saletourhead.Docday, "
            "Saletourhead.Comments, Saletourhead.Totalamount, Saletourhead.Totalreduce, "
            "Saletourhead.Totalall, Saletourhead.Totaltrade, Saletourhead.Totaltax, "
            "Saletourhead.Paytype, Saletourhead.Remain, Saletourhead.Totalpay, "
            "Saletourpay.Daypay, Saletourpay.Refdoc, Saletourpay.Part, Saletourpay.Paymoney"
            " FROM Saletourpay"
            " INNER JOIN Saletourhead ON Saletourpay.Docno = Saletourhead.Docno",
        },

        // One row per cost line of a tour cost document, with its head.
        ViewDef{
            "View_cost",
            "SELECT Costhead.Docno, Costhead.Days, Costhead.Tourcode, Costhead.Tourname, Costhead.Tourtype, "
            "Costhead.Tourquan, Costhead.Beginday, Costhead.Endday, Costhead.Totalday, "
            "Costhead.Comments, Costhead.Realquan, Costhead.SumC, Costhead.SumT, Costhead.Sumcost, "
            "Costhead.Sumprice, Costhead.Totalall, Costhead.Sumreduce, Costhead.Totalsale, "
            "Costhead.Totalpay, "
            "Costdetail.Costcode, Costdetail.Costdes, Costdetail.Part, Costdetail.Apcode, "
            "Costdetail.Apname, Costdetail.Costquan, Costdetail.Cost, Costdetail.Amountcost, "
            "Costdetail.Costtype"
            " FROM Costdetail"
            " INNER JOIN Costhead ON Costdetail.Docno = Costhead.Docno",
        },

        // One row per income line of a tour cost document, with its head. Comments is the line's own
        // remark; the document's remark is left out so that the name stays unique.
        ViewDef{
            "View_price",
            "SELECT Costhead.Docno, Costhead.Days, Costhead.Tourcode, Costhead.Tourname, Costhead.Tourtype, "
            "Costhead.Tourquan, Costhead.Beginday, Costhead.Endday, Costhead.Totalday, "
            "Costhead.Realquan, Costhead.SumC, Costhead.SumT, Costhead.Sumcost, Costhead.Sumprice, "
            "Costhead.Totalall, Costhead.Sumreduce, Costhead.Totalsale, Costhead.Totalpay, "
            "Pricedetail.Recvcode, Pricedetail.Recvdes, Pricedetail.Pricequan, Pricedetail.Price, "
            "Pricedetail.Amountprice, Pricedetail.Comments"
            " FROM Pricedetail"
            " INNER JOIN Costhead ON Pricedetail.Docno = Costhead.Docno",
        },

        // One row per traveller of a rooming list, with its head.
        ViewDef{
            "View_roomlist",
            "SELECT Roomlisthead.Docno, Roomlisthead.Days, Roomlisthead.Tourcode, Roomlisthead.Tourname, "
            "Roomlisthead.Tourtype, Roomlisthead.Beginday, Roomlisthead.Endday, Roomlisthead.Totalday, "
            "Roomlisthead.Totalperson, Roomlisthead.Child, Roomlisthead.Adult, "
            "Roomlisthead.Tourreadertitle, Roomlisthead.Tourreadername, Roomlisthead.Agencycode, "
            "Roomlisthead.Agencyname, Roomlisthead.Agencyaddr1, Roomlisthead.Agencyaddr2, "
            "Roomlisthead.Agencytel, Roomlisthead.Agencyfax, Roomlisthead.Comments, "
            "Roomlistdetail.Itemcode, Roomlistdetail.Arcode, Roomlistdetail.Artitleeng, "
            "Roomlistdetail.Arfirstname, Roomlistdetail.Arfamilyname, Roomlistdetail.Nationality, "
            "Roomlistdetail.Dateofbirth, Roomlistdetail.Placeofbirth, Roomlistdetail.Passportno, "
            "Roomlistdetail.Passportexpire, Roomlistdetail.Visano, Roomlistdetail.Visaexpire, "
            "Roomlistdetail.Roomno, Roomlistdetail.Souvenir, Roomlistdetail.ArnameT"
            " FROM Roomlistdetail"
            " INNER JOIN Roomlisthead ON Roomlistdetail.Docno = Roomlisthead.Docno",
        },

        // As View_roomlist, with the Thai title, name and telephone taken from the customer record. A
        // traveller whose customer record has gone still appears, with those three empty.
        ViewDef{
            "View_roomlist_th",
            "SELECT Roomlisthead.Docno, Roomlisthead.Days, Roomlisthead.Tourcode, Roomlisthead.Tourname, "
            "Roomlisthead.Tourtype, Roomlisthead.Beginday, Roomlisthead.Endday, Roomlisthead.Totalday, "
            "Roomlisthead.Totalperson, Roomlisthead.Child, Roomlisthead.Adult, "
            "Roomlisthead.Tourreadertitle, Roomlisthead.Tourreadername, Roomlisthead.Agencycode, "
            "Roomlisthead.Agencyname, Roomlisthead.Agencyaddr1, Roomlisthead.Agencyaddr2, "
            "Roomlisthead.Agencytel, Roomlisthead.Agencyfax, Roomlisthead.Comments, "
            "Roomlistdetail.Itemcode, Roomlistdetail.Arcode, Roomlistdetail.Artitleeng, "
            "Roomlistdetail.Arfirstname, Roomlistdetail.Arfamilyname, Roomlistdetail.Nationality, "
            "Roomlistdetail.Dateofbirth, Roomlistdetail.Placeofbirth, Roomlistdetail.Passportno, "
            "Roomlistdetail.Passportexpire, Roomlistdetail.Visano, Roomlistdetail.Visaexpire, "
            "Roomlistdetail.Roomno, Roomlistdetail.Souvenir, Roomlistdetail.ArnameT, "
            "Arcode.Artitle, Arcode.Arname, Arcode.Artel"
            " FROM Roomlistdetail"
            " INNER JOIN Roomlisthead ON Roomlistdetail.Docno = Roomlisthead.Docno"
            " LEFT JOIN Arcode ON Arcode.Arcode = Roomlistdetail.Arcode",
        },

        // One row per description line of a package, with the package.
        ViewDef{
            "View_packagememo",
            "SELECT Packagemain.Packagecode, Packagemain.Packagename, Packagemain.Packagetime1, "
            "Packagemain.Packagetime2, Packagemain.Commitcode, Packagemain.Packagestatus, "
            "Packagemain.Packagecomments, "
            "Packagememo.Item, Packagememo.Packagememo"
            " FROM Packagememo"
            " INNER JOIN Packagemain ON Packagememo.Packagecode = Packagemain.Packagecode",
        },

        // One row per city of a package, with the package.
        ViewDef{
            "View_packagecity",
            "SELECT Packagemain.Packagecode, Packagemain.Packagename, Packagemain.Packagetime1, "
            "Packagemain.Packagetime2, Packagemain.Commitcode, Packagemain.Packagestatus, "
            "Packagemain.Packagecomments, "
            "Packagecity.Citycode, Packagecity.Citydes, Packagecity.Countrycode, "
            "Packagecity.Countrydes, Packagecity.Countcode, Packagecity.Countdes"
            " FROM Packagecity"
            " INNER JOIN Packagemain ON Packagecity.Packagecode = Packagemain.Packagecode",
        },

        // One row per price line of a supplier's price list, with the supplier and the package.
        ViewDef{
            "View_packageprice",
            "SELECT Packagemain.Packagecode, Packagemain.Packagename, Packagemain.Packagetime1, "
            "Packagemain.Packagetime2, Packagemain.Commitcode, Packagemain.Packagestatus, "
            "Packagemain.Packagecomments, "
            "Packagepricehead.Apcode, Packagepricehead.Aptitle, Packagepricehead.Apname, "
            "Packagepricedetail.Pricecode, Packagepricedetail.Part, Packagepricedetail.Cost, "
            "Packagepricedetail.Price"
            " FROM Packagepricedetail"
            " INNER JOIN Packagepricehead ON Packagepricehead.Packagecode = Packagepricedetail.Packagecode"
            " AND Packagepricehead.Apcode = Packagepricedetail.Apcode"
            " INNER JOIN Packagemain ON Packagemain.Packagecode = Packagepricehead.Packagecode",
        },

        // One row per line of a package sale, with its head.
        ViewDef{
            "View_salepackage",
            "SELECT Salepackagehead.Docno, Salepackagehead.Days, Salepackagehead.Packagecode, "
            "Salepackagehead.Packagename, Salepackagehead.Arcode, Salepackagehead.Artitle, "
            "Salepackagehead.Arname, Salepackagehead.Araddr1, Salepackagehead.Araddr2, "
            "Salepackagehead.Artel, Salepackagehead.Arfax, Salepackagehead.Armail, "
            "Salepackagehead.Saletaxtype, Salepackagehead.Taxrate, Salepackagehead.Personcode, "
            "Salepackagehead.Personname, Salepackagehead.Commitcode, Salepackagehead.Comments, "
            "Salepackagehead.Totalamount, Salepackagehead.Totalamountcost, "
            "Salepackagehead.Totalreduce, Salepackagehead.Totalall, Salepackagehead.Totaltrade, "
            "Salepackagehead.Totaltax, Salepackagehead.Paytype, Salepackagehead.Remain, "
            "Salepackagehead.Totalpay, "
            "Salepackagedetail.Item, Salepackagedetail.Apcode, Salepackagedetail.Pricecode, "
            "Salepackagedetail.Part, Salepackagedetail.Quan, Salepackagedetail.Cost, "
            "Salepackagedetail.Price, Salepackagedetail.Amount, Salepackagedetail.Amountcost"
            " FROM Salepackagedetail"
            " INNER JOIN Salepackagehead ON Salepackagedetail.Docno = Salepackagehead.Docno",
        },

        // One row per payment of a package sale, with its head.
        ViewDef{
            "View_salepackagepay",
            "SELECT Salepackagehead.Docno, Salepackagehead.Days, Salepackagehead.Packagecode, "
            "Salepackagehead.Packagename, Salepackagehead.Arcode, Salepackagehead.Artitle, "
            "Salepackagehead.Arname, Salepackagehead.Araddr1, Salepackagehead.Araddr2, "
            "Salepackagehead.Artel, Salepackagehead.Arfax, Salepackagehead.Armail, "
            "Salepackagehead.Saletaxtype, Salepackagehead.Taxrate, Salepackagehead.Personcode, "
            "Salepackagehead.Personname, Salepackagehead.Commitcode, Salepackagehead.Comments, "
            "Salepackagehead.Totalamount, Salepackagehead.Totalamountcost, "
            "Salepackagehead.Totalreduce, Salepackagehead.Totalall, Salepackagehead.Totaltrade, "
            "Salepackagehead.Totaltax, Salepackagehead.Paytype, Salepackagehead.Remain, "
            "Salepackagehead.Totalpay, "
            "Salepackagepay.Daypay, Salepackagepay.Refdoc, Salepackagepay.Part, Salepackagepay.Paymoney"
            " FROM Salepackagepay"
            " INNER JOIN Salepackagehead ON Salepackagepay.Docno = Salepackagehead.Docno",
        },

        // One row per line of an other-goods sale, with its head.
        ViewDef{
            "View_sale",
            "SELECT Salehead.Docno, Salehead.Days, Salehead.Arcode, Salehead.Artitle, Salehead.Arname, "
            "Salehead.Araddr1, Salehead.Araddr2, Salehead.Artel, Salehead.Arfax, Salehead.Saletaxtype, "
            "Salehead.Taxrate, Salehead.Paytype, Salehead.Paydes, Salehead.Comments, "
            "Salehead.Personcode, Salehead.Personname, Salehead.Commitcode, Salehead.Totalamount, "
            "Salehead.Totalamountcost, Salehead.Totalreduce, Salehead.Totalcost, Salehead.Totalall, "
            "Salehead.Totaltrade, Salehead.Totaltax, Salehead.Totalprofit, "
            "Saledetail.Item, Saledetail.Stcode, Saledetail.Stdes, Saledetail.Stcount, "
            "Saledetail.Quan, Saledetail.Cost, Saledetail.Price, Saledetail.Amountcost, "
            "Saledetail.Amount"
            " FROM Saledetail"
            " INNER JOIN Salehead ON Saledetail.Docno = Salehead.Docno",
        },

        // One row per line of a souvenir receipt, with its head.
        ViewDef{
            "View_surin",
            "SELECT Surinhead.Docno, Surinhead.Days, Surinhead.Personcode, Surinhead.Personname, "
            "Surinhead.Comments, Surinhead.Totalamount, "
            "Surindetail.Surcode, Surindetail.Surdes, Surindetail.Surcount, Surindetail.Surcost, "
            "Surindetail.Surquan, Surindetail.Suramount"
            " FROM Surindetail"
            " INNER JOIN Surinhead ON Surindetail.Docno = Surinhead.Docno",
        },

        // One row per line of a souvenir issue, with its head.
        ViewDef{
            "View_surout",
            "SELECT Surouthead.Docno, Surouthead.Days, Surouthead.Personcode, Surouthead.Personname, "
            "Surouthead.Opentype, Surouthead.Tourcode, Surouthead.Tourname, Surouthead.Totalperson, "
            "Surouthead.Comments, Surouthead.Totalamount, "
            "Suroutdetail.Surcode, Suroutdetail.Surdes, Suroutdetail.Surcount, Suroutdetail.Surcost, "
            "Suroutdetail.Surquan, Suroutdetail.Suramount"
            " FROM Suroutdetail"
            " INNER JOIN Surouthead ON Suroutdetail.Docno = Surouthead.Docno",
        },
    };
    return all;
}

} // namespace mer::db
