// The catalogue's views; the tables are declared in catalogue_tables.cpp and the files it names.

#include "db/catalogue.h"

namespace mer::db {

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
