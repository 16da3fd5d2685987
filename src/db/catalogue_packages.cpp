// The catalogue's packages: the packages, their price lists and package sales,
// and the payment schedules of tour and package sales.

#include "db/catalogue_parts.h"

namespace mer::db::detail {

std::vector<TableDef> packageTables() {
    return {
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
                code("Docno"),
                date("Days"),
                code("Packagecode"),
                text("Packagename", 80),
                code("Arcode"),
                text("Artitle", 30),
                text("Arname", 80),
                text("Araddr1", 100),
                text("Araddr2", 100),
                text("Artel", 30),
                text("Arfax", 30),
                text("Armail", 80),
                text("Saletaxtype", 1),
                quantity("Taxrate"),
                code("Personcode"),
                text("Personname", 80),
                code("Commitcode"),
                text("Comments", 100),
                money("Totalamount"),
                money("Totalamountcost"),
                money("Totalreduce"),
                money("Totalall"),
                money("Totaltrade"),
                money("Totaltax"),
                text("Paytype", 1),
                money("Remain"),
                money("Totalpay"),
                // The first day of travel, which the balance of the schedule falls due before.
                since(kScheduleSinceVersion, date("Travelday")),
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

        // ---- Payment schedules of the sales.

        // The dues of a tour sale (Doctype "T") or a package sale ("P"): what
        // is to be paid by which day. Payments are applied to them in date order.
        TableDef{
            "Paydue",
            {
                code("Docno"),
                code("Doctype", 1),
                whole("Itemno"),
                date("Dueday"),
                money("Duemoney"),
                text("Comments", 100),
            },
            {"Docno", "Doctype", "Itemno"},
            {index("Dueday")},
            kScheduleSinceVersion,
        },
    };
}

} // namespace mer::db::detail
