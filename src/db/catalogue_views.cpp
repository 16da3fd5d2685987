// The catalogue's views; the tables are declared in catalogue_tables.cpp and the files it names.

#include "db/catalogue.h"

#include <QByteArray>
#include <deque>

namespace mer::db {

namespace {

// A document view: one row per line of `lines`, with the columns of its head
// joined on `key`. The columns are listed by name, separated by spaces.
struct LinesView {
    const char* name;
    const char* head;
    const char* headColumns;
    const char* lines;
    const char* lineColumns;
    const char* key;
    const char* more = "";     // further columns, each named with its table
    const char* moreJoin = ""; // the join that brings them
};

// The columns of Tourlistmain in View_tourlistprice, View_tourlistmemo, View_Tourlistcity.
constexpr const char* kTourlistmainHead =
    "Tourcode Tourname Tourquan Tourreader Tourremain Tourtype Beginday Endday Totalday "
    "Totalroom Commitcode Tourstatus";
// The columns of Saletourhead in View_saletour, View_saletourpay.
constexpr const char* kSaletourheadHead =
    "Docno Days Tourcode Tourname Tourtype Tourquan Beginday Endday Salequan Arcode Artitle "
    "Arname Araddr1 Araddr2 Artel Arfax Armail Passport Visa Salestatus Saletaxtype Taxrate "
    "Personcode Personname Commitcode Docday Comments Totalamount Totalreduce Totalall "
    "Totaltrade Totaltax Paytype Remain Totalpay";
// The columns of Costhead in View_cost.
constexpr const char* kCostheadHead =
    "Docno Days Tourcode Tourname Tourtype Tourquan Beginday Endday Totalday Comments Realquan "
    "SumC SumT Sumcost Sumprice Totalall Sumreduce Totalsale Totalpay";
// The columns of Costhead in View_price.
constexpr const char* kCostheadHeadNoComments =
    "Docno Days Tourcode Tourname Tourtype Tourquan Beginday Endday Totalday Realquan SumC SumT "
    "Sumcost Sumprice Totalall Sumreduce Totalsale Totalpay";
// The columns of Roomlisthead in View_roomlist, View_roomlist_th.
constexpr const char* kRoomlistheadHead =
    "Docno Days Tourcode Tourname Tourtype Beginday Endday Totalday Totalperson Child Adult "
    "Tourreadertitle Tourreadername Agencycode Agencyname Agencyaddr1 Agencyaddr2 Agencytel "
    "Agencyfax Comments";
// The columns of Packagemain in View_packagememo, View_packagecity.
constexpr const char* kPackagemainHead =
    "Packagecode Packagename Packagetime1 Packagetime2 Commitcode Packagestatus Packagecomments";
// The columns of Salepackagehead in View_salepackage, View_salepackagepay.
constexpr const char* kSalepackageheadHead =
    "Docno Days Packagecode Packagename Arcode Artitle Arname Araddr1 Araddr2 Artel Arfax "
    "Armail Saletaxtype Taxrate Personcode Personname Commitcode Comments Totalamount "
    "Totalamountcost Totalreduce Totalall Totaltrade Totaltax Paytype Remain Totalpay Travelday";
// The columns of Salehead in View_sale.
constexpr const char* kSaleheadHead =
    "Docno Days Arcode Artitle Arname Araddr1 Araddr2 Artel Arfax Saletaxtype Taxrate Paytype "
    "Paydes Comments Personcode Personname Commitcode Totalamount Totalamountcost Totalreduce "
    "Totalcost Totalall Totaltrade Totaltax Totalprofit";
// The columns of Surinhead in View_surin.
constexpr const char* kSurinheadHead = "Docno Days Personcode Personname Comments Totalamount";
// The columns of Surouthead in View_surout.
constexpr const char* kSuroutheadHead =
    "Docno Days Personcode Personname Opentype Tourcode Tourname Totalperson Comments "
    "Totalamount";

// The columns of the line tables in their views.
constexpr const char* kTourlistpriceLines = "Recvcode Recvdes Tourprice";
constexpr const char* kTourlistMemoLines = "Item Tourmemo";
constexpr const char* kCityLines = "Citycode Citydes Countrycode Countrydes Countcode Countdes";
constexpr const char* kSaletourdetailLines = "Recvcode Recvdes Tourprice Quan Amount";
constexpr const char* kPaymentLines = "Daypay Refdoc Part Paymoney";
constexpr const char* kCostdetailLines =
    "Costcode Costdes Part Apcode Apname Costquan Cost Amountcost Costtype";
constexpr const char* kPricedetailLines = "Recvcode Recvdes Pricequan Price Amountprice Comments";
constexpr const char* kRoomlistdetailLines =
    "Itemcode Arcode Artitleeng Arfirstname Arfamilyname Nationality Dateofbirth Placeofbirth Passportno "
    "Passportexpire Visano Visaexpire Roomno Souvenir ArnameT";
constexpr const char* kPackagememoLines = "Item Packagememo";
constexpr const char* kSalepackagedetailLines =
    "Item Apcode Pricecode Part Quan Cost Price Amount Amountcost";
constexpr const char* kSaledetailLines = "Item Stcode Stdes Stcount Quan Cost Price Amountcost Amount";
constexpr const char* kSouvenirLines = "Surcode Surdes Surcount Surcost Surquan Suramount";

// Document views join each line to its head with an inner join: a head without lines has no
// row, which the screens rely on when they test whether a document can be printed or taken back.
constexpr LinesView kLinesViews[] = {
    // One row per price line of a tour, with the tour's head.
    {"View_tourlistprice", "Tourlistmain", kTourlistmainHead, "Tourlistprice", kTourlistpriceLines,
     "Tourcode"},
    // One row per itinerary line of a tour, with the tour's head.
    {"View_tourlistmemo", "Tourlistmain", kTourlistmainHead, "TourlistMemo", kTourlistMemoLines, "Tourcode"},
    // One row per city of a tour, with the tour's head.
    {"View_Tourlistcity", "Tourlistmain", kTourlistmainHead, "Tourlistcity", kCityLines, "Tourcode"},
    // One row per line of a tour sale, with its head.
    {"View_saletour", "Saletourhead", kSaletourheadHead, "Saletourdetail", kSaletourdetailLines, "Docno"},
    // One row per payment of a tour sale, with its head.
    {"View_saletourpay", "Saletourhead", kSaletourheadHead, "Saletourpay", kPaymentLines, "Docno"},
    // One row per cost line of a tour cost document, with its head.
    {"View_cost", "Costhead", kCostheadHead, "Costdetail", kCostdetailLines, "Docno"},
    // One row per income line of a tour cost document, with its head. Comments is the line's own
    // remark; the document's remark is left out so that the name stays unique.
    {"View_price", "Costhead", kCostheadHeadNoComments, "Pricedetail", kPricedetailLines, "Docno"},
    // One row per traveller of a rooming list, with its head.
    {"View_roomlist", "Roomlisthead", kRoomlistheadHead, "Roomlistdetail", kRoomlistdetailLines, "Docno"},
    // As View_roomlist, with the Thai title, name and telephone taken from the customer record. A
    // traveller whose customer record has gone still appears, with those three empty.
    {"View_roomlist_th", "Roomlisthead", kRoomlistheadHead, "Roomlistdetail", kRoomlistdetailLines, "Docno",
     "Arcode.Artitle, Arcode.Arname, Arcode.Artel",
     "LEFT JOIN Arcode ON Arcode.Arcode = Roomlistdetail.Arcode"},
    // One row per description line of a package, with the package.
    {"View_packagememo", "Packagemain", kPackagemainHead, "Packagememo", kPackagememoLines, "Packagecode"},
    // One row per city of a package, with the package.
    {"View_packagecity", "Packagemain", kPackagemainHead, "Packagecity", kCityLines, "Packagecode"},
    // One row per line of a package sale, with its head.
    {"View_salepackage", "Salepackagehead", kSalepackageheadHead, "Salepackagedetail",
     kSalepackagedetailLines, "Docno"},
    // One row per payment of a package sale, with its head.
    {"View_salepackagepay", "Salepackagehead", kSalepackageheadHead, "Salepackagepay", kPaymentLines,
     "Docno"},
    // One row per line of an other-goods sale, with its head.
    {"View_sale", "Salehead", kSaleheadHead, "Saledetail", kSaledetailLines, "Docno"},
    // One row per line of a souvenir receipt, with its head.
    {"View_surin", "Surinhead", kSurinheadHead, "Surindetail", kSouvenirLines, "Docno"},
    // One row per line of a souvenir issue, with its head.
    {"View_surout", "Surouthead", kSuroutheadHead, "Suroutdetail", kSouvenirLines, "Docno"},
};

QByteArray qualified(const char* table, const char* columns) {
    QByteArrayList out;
    for (const QByteArray& c : QByteArray(columns).split(' '))
        if (!c.isEmpty())
            out << QByteArray(table) + '.' + c;
    return out.join(", ");
}

QByteArray selectOf(const LinesView& v) {
    QByteArray select =
        "SELECT " + qualified(v.head, v.headColumns) + ", " + qualified(v.lines, v.lineColumns);
    if (*v.more)
        select += QByteArray(", ") + v.more;
    select += QByteArray(" FROM ") + v.lines + " INNER JOIN " + v.head + " ON " + v.lines + '.' + v.key +
              " = " + v.head + '.' + v.key;
    if (*v.moreJoin)
        select += QByteArray(" ") + v.moreJoin;
    return select;
}

// One row per price line of a supplier's price list, with the supplier and the package.
const QByteArray& packagePrices() {
    static const QByteArray select =
        "SELECT " + qualified("Packagemain", kPackagemainHead) + ", " +
        qualified("Packagepricehead", "Apcode Aptitle Apname") + ", " +
        qualified("Packagepricedetail", "Pricecode Part Cost Price") +
        " FROM Packagepricedetail"
        " INNER JOIN Packagepricehead ON Packagepricehead.Packagecode = Packagepricedetail.Packagecode"
        " AND Packagepricehead.Apcode = Packagepricedetail.Apcode"
        " INNER JOIN Packagemain ON Packagemain.Packagecode = Packagepricehead.Packagecode";
    return select;
}

} // namespace

const std::vector<ViewDef>& views() {
    static const std::deque<QByteArray> selects = [] {
        std::deque<QByteArray> out;
        for (const LinesView& v : kLinesViews)
            out.push_back(selectOf(v));
        return out;
    }();
    static const std::vector<ViewDef> all = [] {
        std::vector<ViewDef> out;
        for (size_t i = 0; i < std::size(kLinesViews); ++i)
            out.push_back({kLinesViews[i].name, selects[i].constData()});
        out.push_back({"View_packageprice", packagePrices().constData()});
        return out;
    }();
    return all;
}

} // namespace mer::db
