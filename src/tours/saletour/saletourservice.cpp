#include "tours/saletour/saletourservice.h"

#include "core/documenttext.h"
#include "core/saletotals.h"
#include "db/cursor.h"
#include "db/record.h"
#include "db/sql.h"
#include "services/codelookup.h"
#include "services/numbering.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

namespace {

const QString& kNoDocno = documentText::noNumber;
const QString kNoQuantity = u"ไม่มีการป้อนจำนวนที่ขายโปรดตรวจสอบ "_s;
const QString kNoLines = u"ไม่มีการป้อนข้อมูลรายละเอียดราคาขายโปรดตรวจสอบ "_s;
const QString& kDuplicate = documentText::duplicate;
const QString& kNoDocumentToChange = documentText::notStoredForChange;
const QString& kNoDocumentToDelete = documentText::notStoredForDelete;

struct StoredSeats {
    QString tourcode;
    QString salestatus;
    double salequan = 0.0;
};

// Reads the stored head's seat figures and locks the row until the
// transaction ends, so that two workstations changing the same document
// cannot both give its seats back.
Result<std::optional<StoredSeats>> lockStored(const db::Database& db, const QString& docno) {
    auto q = db::run(db,
                     u"SELECT Tourcode, Salestatus, Salequan FROM Saletourhead WHERE Docno = ?"_s +
                         QString::fromLatin1(db.dialect().forUpdate),
                     {docno});
    if (!q)
        return Result<std::optional<StoredSeats>>::failure(q.error());
    if (!q->next())
        return std::optional<StoredSeats>();
    return std::optional<StoredSeats>(
        StoredSeats{db::text(q->value(0)), db::text(q->value(1)), db::number(q->value(2))});
}

const db::TableDef& table(const char16_t* name) {
    return db::tableDef(QStringView(name));
}

// Seats move by one relative update, never by reading the count and writing it back.
Status moveSeats(const db::Database& db, const QString& tourcode, double seats) {
    if (seats == 0.0 || tourcode.isEmpty())
        return {};
    return db::addTo(db, table(u"Tourlistmain"), "Tourremain", seats, {tourcode});
}

Status insertRows(const db::Database& db, const TourSale& s) {
    for (const SaleLine& l : s.lines) {
        if (!l.stored())
            continue;
        db::Row r;
        r.set(u"Docno"_s, s.docno);
        r.set(u"Recvcode"_s, l.recvcode);
        r.set(u"Recvdes"_s, l.recvdes);
        r.set(u"Tourprice"_s, l.tourprice);
        r.set(u"Quan"_s, l.quan);
        r.set(u"Amount"_s, QVariant::fromValue(l.amount));
        if (Status st = db::insertRow(db, table(u"Saletourdetail"), r); !st)
            return st;
    }
    for (const SalePayment& p : s.payments) {
        if (!p.stored())
            continue;
        db::Row r;
        r.set(u"Docno"_s, s.docno);
        r.set(u"Daypay"_s, p.daypay);
        r.set(u"Refdoc"_s, p.refdoc);
        r.set(u"Part"_s, p.part);
        r.set(u"Paymoney"_s, QVariant::fromValue(p.paymoney));
        if (Status st = db::insertRow(db, table(u"Saletourpay"), r); !st)
            return st;
    }
    return {};
}

Status deleteRows(const db::Database& db, const QString& docno) {
    if (Status s = db::deleteWhere(db, table(u"Saletourdetail"), "Docno", docno); !s)
        return s;
    return db::deleteWhere(db, table(u"Saletourpay"), "Docno", docno);
}

Outcome<SaveResult> done(const QString& docno) {
    return SaveResult{docno};
}

} // namespace

db::Row saleHeadRow(const TourSale& s) {
    db::Row r;
    const std::initializer_list<std::pair<const char16_t*, QVariant>> values{
        {u"Docno", s.docno},
        {u"Days", s.days},
        {u"Tourcode", s.tourcode},
        {u"Tourname", s.tourname},
        {u"Tourtype", s.tourtype},
        {u"Tourquan", s.tourquan},
        {u"Beginday", s.beginday},
        {u"Endday", s.endday},
        {u"Salequan", s.salequan},
        {u"Arcode", s.arcode},
        {u"Artitle", s.artitle},
        {u"Arname", s.arname},
        {u"Araddr1", s.araddr1},
        {u"Araddr2", s.araddr2},
        {u"Artel", s.artel},
        {u"Arfax", s.arfax},
        {u"Armail", s.armail},
        {u"Passport", s.passport},
        {u"Visa", s.visa},
        {u"Salestatus", s.salestatus},
        {u"Saletaxtype", s.saletaxtype},
        {u"Taxrate", s.taxrate},
        {u"Personcode", s.personcode},
        {u"Personname", s.personname},
        {u"Commitcode", s.commitcode},
        {u"Docday", s.docday},
        {u"Comments", s.comments},
        {u"Totalamount", QVariant::fromValue(s.totalamount)},
        {u"Totalreduce", QVariant::fromValue(s.totalreduce)},
        {u"Totalall", QVariant::fromValue(s.totalall)},
        {u"Totaltrade", QVariant::fromValue(s.totaltrade)},
        {u"Totaltax", QVariant::fromValue(s.totaltax)},
        {u"Paytype", s.paytype},
        {u"Remain", QVariant::fromValue(s.remain)},
        {u"Totalpay", QVariant::fromValue(s.totalpay)},
    };
    for (const auto& [column, value] : values)
        r.set(QString::fromUtf16(column), value);
    return r;
}

TourSale saleHeadOf(const db::Row& r) {
    TourSale s;
    s.docno = r.text(u"Docno"_s).trimmed().toUpper();
    s.days = r.date(u"Days"_s);
    s.tourcode = r.text(u"Tourcode"_s).trimmed().toUpper();
    s.tourname = r.text(u"Tourname"_s);
    s.tourtype = r.text(u"Tourtype"_s);
    s.tourquan = r.number(u"Tourquan"_s);
    s.beginday = r.date(u"Beginday"_s);
    s.endday = r.date(u"Endday"_s);
    s.salequan = r.number(u"Salequan"_s);
    s.arcode = r.text(u"Arcode"_s).trimmed().toUpper();
    s.artitle = r.text(u"Artitle"_s);
    s.arname = r.text(u"Arname"_s);
    s.araddr1 = r.text(u"Araddr1"_s);
    s.araddr2 = r.text(u"Araddr2"_s);
    s.artel = r.text(u"Artel"_s);
    s.arfax = r.text(u"Arfax"_s);
    s.armail = r.text(u"Armail"_s);
    s.passport = r.text(u"Passport"_s);
    s.visa = r.text(u"Visa"_s);
    s.salestatus = r.text(u"Salestatus"_s);
    s.saletaxtype = r.text(u"Saletaxtype"_s);
    s.taxrate = r.number(u"Taxrate"_s);
    s.personcode = r.text(u"Personcode"_s).trimmed().toUpper();
    s.personname = r.text(u"Personname"_s);
    s.commitcode = r.text(u"Commitcode"_s).trimmed().toUpper();
    s.docday = r.date(u"Docday"_s);
    s.comments = r.text(u"Comments"_s);
    s.totalamount = r.money(u"Totalamount"_s);
    s.totalreduce = r.money(u"Totalreduce"_s);
    s.totalall = r.money(u"Totalall"_s);
    s.totaltrade = r.money(u"Totaltrade"_s);
    s.totaltax = r.money(u"Totaltax"_s);
    s.paytype = r.text(u"Paytype"_s);
    s.remain = r.money(u"Remain"_s);
    s.totalpay = r.money(u"Totalpay"_s);
    return s;
}

Money lineAmount(double tourprice, double quan) {
    return Money::fromDouble(tourprice * quan);
}

void recomputeTotals(TourSale& sale) {
    Money lines;
    for (const SaleLine& l : sale.lines)
        if (l.stored())
            lines += l.amount;
    SaleTotals current{sale.totalamount, sale.totalreduce, sale.totalall, sale.totaltrade, sale.totaltax};
    const SaleTotals t =
        computeSaleTotals(lines, sale.totalreduce, sale.taxrate, taxTypeFromCode(sale.saletaxtype), current);
    sale.totalamount = t.totalAmount;
    sale.totalreduce = t.totalReduce;
    sale.totalall = t.totalAll;
    sale.totaltrade = t.totalTrade;
    sale.totaltax = t.totalTax;
    QList<Money> paid;
    for (const SalePayment& p : sale.payments)
        if (p.stored())
            paid << p.paymoney;
    const PaySummary pay = computePayments(sale.totalall, paid);
    sale.totalpay = pay.totalPay;
    sale.remain = pay.remain;
    sale.paytype = payTypeCode(pay.payType);
}

QString validate(const TourSale& sale) {
    if (sale.docno.trimmed().isEmpty())
        return kNoDocno;
    // A negative quantity would hand seats to the tour instead of taking them.
    if (!(sale.salequan > 0.0))
        return kNoQuantity;
    if (sale.lines.isEmpty() || sale.lines.first().recvcode.trimmed().isEmpty())
        return kNoLines;
    return {};
}

Outcome<SaveResult> saveNew(const db::Database& db, TourSale sale) {
    using O = Outcome<SaveResult>;
    sale.docno = sale.docno.trimmed().toUpper();
    if (QString w = validate(sale); !w.isEmpty())
        return O::refused(w);
    recomputeTotals(sale);
    return db::inTransaction(db, [&]() -> O {
        if (Status s = numbering::holdNumbers(db); !s)
            return O::failed(s.error());
        auto exists = db::existsByKey(db, table(u"Saletourhead"), {sale.docno});
        if (!exists)
            return O::failed(exists.error());
        if (*exists)
            return O::refused(kDuplicate);
        auto number = numbering::drawAtSave(db, numbering::Kind::TourSale, sale.docno);
        if (!number)
            return O::failed(number.error());
        sale.docno = *number;
        if (Status s = db::insertRow(db, table(u"Saletourhead"), saleHeadRow(sale)); !s)
            return O::failed(s.error());
        if (Status s = insertRows(db, sale); !s)
            return O::failed(s.error());
        if (Status s = moveSeats(db, sale.tourcode, -seatsHeld(sale.salestatus, sale.salequan)); !s)
            return O::failed(s.error());
        return done(sale.docno);
    });
}

Outcome<SaveResult> saveChanges(const db::Database& db, TourSale sale) {
    using O = Outcome<SaveResult>;
    sale.docno = sale.docno.trimmed().toUpper();
    if (QString w = validate(sale); !w.isEmpty())
        return O::refused(w);
    recomputeTotals(sale);
    return db::inTransaction(db, [&]() -> O {
        auto stored = lockStored(db, sale.docno);
        if (!stored)
            return O::failed(stored.error());
        if (!stored->has_value())
            return O::refused(kNoDocumentToChange);
        const StoredSeats& old = **stored;
        if (Status s = moveSeats(db, old.tourcode, seatsHeld(old.salestatus, old.salequan)); !s)
            return O::failed(s.error());
        if (Status s = db::updateRow(db, table(u"Saletourhead"), saleHeadRow(sale)); !s)
            return O::failed(s.error());
        if (Status s = deleteRows(db, sale.docno); !s)
            return O::failed(s.error());
        if (Status s = insertRows(db, sale); !s)
            return O::failed(s.error());
        if (Status s = moveSeats(db, sale.tourcode, -seatsHeld(sale.salestatus, sale.salequan)); !s)
            return O::failed(s.error());
        return done(sale.docno);
    });
}

Outcome<SaveResult> remove(const db::Database& db, const QString& typedDocno) {
    using O = Outcome<SaveResult>;
    const QString docno = typedDocno.trimmed().toUpper();
    if (docno.isEmpty())
        return O::refused(kNoDocno);
    return db::inTransaction(db, [&]() -> O {
        auto stored = lockStored(db, docno);
        if (!stored)
            return O::failed(stored.error());
        if (!stored->has_value())
            return O::refused(kNoDocumentToDelete);
        const StoredSeats& old = **stored;
        if (Status s = moveSeats(db, old.tourcode, seatsHeld(old.salestatus, old.salequan)); !s)
            return O::failed(s.error());
        if (Status s = db::deleteByKey(db, table(u"Saletourhead"), {docno}); !s)
            return O::failed(s.error());
        if (Status s = deleteRows(db, docno); !s)
            return O::failed(s.error());
        return done(docno);
    });
}

Result<std::optional<TourSale>> load(const db::Database& db, const QString& docno) {
    using R = Result<std::optional<TourSale>>;
    auto head = db::findByKey(db, table(u"Saletourhead"), {docno.trimmed()});
    if (!head)
        return R::failure(head.error());
    if (!*head)
        return std::optional<TourSale>();
    TourSale s = saleHeadOf(**head);
    auto lines = db::selectWhere(db, table(u"Saletourdetail"), "Docno", s.docno);
    if (!lines)
        return R::failure(lines.error());
    for (const db::Row& r : std::as_const(*lines))
        s.lines.append({r.text(u"Recvcode"_s), r.text(u"Recvdes"_s), r.number(u"Tourprice"_s),
                        r.number(u"Quan"_s), r.money(u"Amount"_s)});
    auto pays = db::selectWhere(db, table(u"Saletourpay"), "Docno", s.docno, u"Daypay"_s);
    if (!pays)
        return R::failure(pays.error());
    for (const db::Row& r : std::as_const(*pays))
        s.payments.append(
            {db::date(r.value(u"Daypay"_s)), r.text(u"Refdoc"_s), r.text(u"Part"_s), r.money(u"Paymoney"_s)});
    return std::optional<TourSale>(std::move(s));
}

Result<std::optional<PriceRow>> findPrice(const db::Database& db, const QString& tourcode,
                                          const QString& recvcode) {
    using R = Result<std::optional<PriceRow>>;
    auto q = db::run(
        db, u"SELECT Recvcode, Recvdes, Tourprice FROM Tourlistprice WHERE Tourcode = ? AND Recvcode = ?"_s,
        {tourcode.trimmed(), recvcode.trimmed()});
    if (!q)
        return R::failure(q.error());
    if (!q->next())
        return std::optional<PriceRow>();
    return std::optional<PriceRow>(
        PriceRow{db::text(q->value(0)), db::text(q->value(1)), db::number(q->value(2))});
}

Result<std::optional<CustomerPick>> findCustomer(const db::Database& db, const QString& arcode) {
    using R = Result<std::optional<CustomerPick>>;
    auto found = services::findCode(db, services::CodeTable::Customer, arcode);
    if (!found)
        return R::failure(found.error());
    if (!*found)
        return std::optional<CustomerPick>();
    const db::Row& r = **found;
    CustomerPick c;
    c.arcode = r.text(u"Arcode"_s);
    c.artitle = r.text(u"Artitle"_s);
    c.arname = r.text(u"Arname"_s);
    c.araddr1 = r.text(u"Araddr1"_s);
    c.araddr2 = r.text(u"Araddr2"_s);
    c.artel = r.text(u"Artel"_s);
    c.arfax = r.text(u"Arfax"_s);
    c.armail = r.text(u"Aremail"_s);
    return std::optional<CustomerPick>(c);
}

Result<QList<SaleListRow>> searchSales(const db::Database& db, SaleSearch mode, const QString& text,
                                       const QDate& from, const QDate& to) {
    const QString columns = u"SELECT Docno, Days, Tourcode, Tourname, Arname FROM Saletourhead WHERE "_s;
    QString where;
    QVariantList params;
    switch (mode) {
    case SaleSearch::ByDate:
        where = u"Days BETWEEN ? AND ?"_s;
        params = {db::param(from), db::param(to)};
        break;
    case SaleSearch::ByCustomer:
        where = db.dialect().like(u"Arname"_s);
        params = {QString(text + u'%')};
        break;
    case SaleSearch::ByTourName:
        where = db.dialect().like(u"Tourname"_s);
        params = {QString(text + u'%')};
        break;
    case SaleSearch::ByNumber:
        where = u"Docno = ?"_s;
        params = {text};
        break;
    }
    auto c = db::Cursor::open(db, columns + where + u" ORDER BY Docno"_s, params);
    if (!c)
        return Result<QList<SaleListRow>>::failure(c.error());
    QList<SaleListRow> rows;
    while (c->next())
        rows.append({c->text(0), db::date(c->value(1)), c->text(2), c->text(3), c->text(4)});
    if (!c->error().isEmpty())
        return Result<QList<SaleListRow>>::failure(c->error());
    return rows;
}

} // namespace mer::tours
