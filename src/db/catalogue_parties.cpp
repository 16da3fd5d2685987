// The catalogue's code tables and its customers, suppliers and staff.

#include "db/catalogue_parts.h"

namespace mer::db::detail {

std::vector<TableDef> partyTables() {
    return {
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
    };
}

} // namespace mer::db::detail
