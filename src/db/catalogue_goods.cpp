// The catalogue's other goods and souvenirs: goods sales, souvenir receipts and issues.

#include "db/catalogue_parts.h"

namespace mer::db::detail {

namespace {

// The lines of a souvenir receipt and of an issue: one souvenir each.
TableDef souvenirLines(const char* table) {
    return {table,
            {code("Docno"), code("Surcode"), text("Surdes", 80), text("Surcount", 15), money("Surcost"),
             quantity("Surquan"), money("Suramount")},
            {},
            {index("Docno")}};
}

} // namespace

std::vector<TableDef> goodsTables() {
    return {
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
        souvenirLines("Surindetail"),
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
        souvenirLines("Suroutdetail"),
    };
}

} // namespace mer::db::detail
