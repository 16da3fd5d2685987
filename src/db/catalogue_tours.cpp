// The catalogue's tours: the programmes and their lists, tour sales, tour costing
// and rooming lists.

#include "db/catalogue_parts.h"

namespace mer::db::detail {

std::vector<TableDef> tourTables() {
    return {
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
                // The tour's own schedule terms; 0: the company's.
                since(kScheduleSinceVersion, quantity("Depositrate")),
                since(kScheduleSinceVersion, whole("Balancedays")),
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
                money("Tourprice"),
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
                money("Tourprice"),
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
    };
}

} // namespace mer::db::detail
