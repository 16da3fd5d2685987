#include "tours/saletour/saletourservice.h"

#include "core/saletotals.h"
#include "db/cursor.h"
#include "db/sql.h"
#include "shell/services/numbering.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

namespace {

const QString kNoDocno = u"ไม่มีการป้อนเลขที่เอกสารโปรดตรวจสอบ "_s;
const QString kNoQuantity = u"ไม่มีการป้อนจำนวนที่ขายโปรดตรวจสอบ "_s;
const QString kNoLines = u"ไม่มีการป้อนข้อมูลรายละเอียดราคาขายโปรดตรวจสอบ "_s;
const QString kDuplicate = u"ข้อมูลซ้ำโปรดตรวจสอบ"_s;
const QString kNoDocumentToChange = u"ไม่มีข้อมูลโปรดตรวจสอบ"_s;
const QString kNoDocumentToDelete = u"ไม่พบข้อมูลโปรดตรวจสอบ"_s;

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

// Seats move by one relative update, never by reading the count and writing it back.
Status moveSeats(const db::Database& db, const QString& tourcode, double seats) {
    if (seats == 0.0 || tourcode.isEmpty())
        return {};
    return db::execute(db, u"UPDATE Tourlistmain SET Tourremain = Tourremain + ? WHERE Tourcode = ?"_s,
                       {seats, tourcode});
}

QVariantList headValues(const TourSale& s) {
    return {s.docno,
            db::param(s.days),
            s.tourcode,
            s.tourname,
            s.tourtype,
            s.tourquan,
            db::param(s.beginday),
            db::param(s.endday),
            s.salequan,
            s.arcode,
            s.artitle,
            s.arname,
            s.araddr1,
            s.araddr2,
            s.artel,
            s.arfax,
            s.armail,
            s.passport,
            s.visa,
            s.salestatus,
            s.saletaxtype,
            s.taxrate,
            s.personcode,
            s.personname,
            s.commitcode,
            db::param(s.docday),
            s.comments,
            db::param(s.totalamount),
            db::param(s.totalreduce),
            db::param(s.totalall),
            db::param(s.totaltrade),
            db::param(s.totaltax),
            s.paytype,
            db::param(s.remain),
            db::param(s.totalpay)};
}

Status insertRows(const db::Database& db, const TourSale& s) {
    for (const SaleLine& l : s.lines) {
        if (!l.stored())
            continue;
        if (Status st = db::execute(
                db, u"INSERT INTO Saletourdetail VALUES (?, ?, ?, ?, ?, ?)"_s,
                {s.docno, l.recvcode.trimmed(), l.recvdes, l.tourprice, l.quan, db::param(l.amount)});
            !st)
            return st;
    }
    for (const SalePayment& p : s.payments) {
        if (!p.stored())
            continue;
        if (Status st = db::execute(db, u"INSERT INTO Saletourpay VALUES (?, ?, ?, ?, ?)"_s,
                                    {s.docno, db::param(p.daypay), p.refdoc, p.part, db::param(p.paymoney)});
            !st)
            return st;
    }
    return {};
}

Status deleteRows(const db::Database& db, const QString& docno) {
    if (Status s = db::execute(db, u"DELETE FROM Saletourdetail WHERE Docno = ?"_s, {docno}); !s)
        return s;
    return db::execute(db, u"DELETE FROM Saletourpay WHERE Docno = ?"_s, {docno});
}

Result<SaveResult> refused(const QString& warning) {
    SaveResult r;
    r.warning = warning;
    return r;
}

} // namespace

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

Result<SaveResult> saveNew(const db::Database& db, TourSale sale) {
    sale.docno = sale.docno.trimmed().toUpper();
    if (QString w = validate(sale); !w.isEmpty())
        return refused(w);
    recomputeTotals(sale);
    return db::inTransaction(db, [&]() -> Result<SaveResult> {
        auto exists = db::scalar(db, u"SELECT COUNT(*) FROM Saletourhead WHERE Docno = ?"_s, {sale.docno});
        if (!exists)
            return Result<SaveResult>::failure(exists.error());
        if (exists->toInt() > 0)
            return refused(kDuplicate);
        auto number = numbering::drawAtSave(db, numbering::Kind::TourSale, sale.docno);
        if (!number)
            return Result<SaveResult>::failure(number.error());
        sale.docno = *number;
        QStringList marks;
        const QVariantList values = headValues(sale);
        for (qsizetype i = 0; i < values.size(); ++i)
            marks << u"?"_s;
        if (Status s =
                db::execute(db, u"INSERT INTO Saletourhead VALUES ("_s + marks.join(u',') + u")"_s, values);
            !s)
            return Result<SaveResult>::failure(s.error());
        if (Status s = insertRows(db, sale); !s)
            return Result<SaveResult>::failure(s.error());
        if (Status s = moveSeats(db, sale.tourcode, -seatsHeld(sale.salestatus, sale.salequan)); !s)
            return Result<SaveResult>::failure(s.error());
        SaveResult r;
        r.docno = sale.docno;
        return r;
    });
}

Result<SaveResult> saveChanges(const db::Database& db, TourSale sale) {
    sale.docno = sale.docno.trimmed().toUpper();
    if (QString w = validate(sale); !w.isEmpty())
        return refused(w);
    recomputeTotals(sale);
    return db::inTransaction(db, [&]() -> Result<SaveResult> {
        auto stored = lockStored(db, sale.docno);
        if (!stored)
            return Result<SaveResult>::failure(stored.error());
        if (!stored->has_value())
            return refused(kNoDocumentToChange);
        const StoredSeats& old = **stored;
        if (Status s = moveSeats(db, old.tourcode, seatsHeld(old.salestatus, old.salequan)); !s)
            return Result<SaveResult>::failure(s.error());
        QVariantList values = headValues(sale);
        const QVariant docno = values.takeFirst();
        values << docno;
        if (Status s = db::execute(
                db,
                u"UPDATE Saletourhead SET Days = ?, Tourcode = ?, Tourname = ?, Tourtype = ?, Tourquan = ?, "
                u"Beginday = ?, Endday = ?, Salequan = ?, Arcode = ?, Artitle = ?, Arname = ?, Araddr1 = ?, "
                u"Araddr2 = ?, Artel = ?, Arfax = ?, Armail = ?, Passport = ?, Visa = ?, Salestatus = ?, "
                u"Saletaxtype = ?, Taxrate = ?, Personcode = ?, Personname = ?, Commitcode = ?, Docday = ?, "
                u"Comments = ?, Totalamount = ?, Totalreduce = ?, Totalall = ?, Totaltrade = ?, Totaltax = "
                u"?, "
                u"Paytype = ?, Remain = ?, Totalpay = ? WHERE Docno = ?"_s,
                values);
            !s)
            return Result<SaveResult>::failure(s.error());
        if (Status s = deleteRows(db, sale.docno); !s)
            return Result<SaveResult>::failure(s.error());
        if (Status s = insertRows(db, sale); !s)
            return Result<SaveResult>::failure(s.error());
        if (Status s = moveSeats(db, sale.tourcode, -seatsHeld(sale.salestatus, sale.salequan)); !s)
            return Result<SaveResult>::failure(s.error());
        SaveResult r;
        r.docno = sale.docno;
        return r;
    });
}

Result<SaveResult> remove(const db::Database& db, const QString& typedDocno) {
    const QString docno = typedDocno.trimmed().toUpper();
    if (docno.isEmpty())
        return refused(kNoDocno);
    return db::inTransaction(db, [&]() -> Result<SaveResult> {
        auto stored = lockStored(db, docno);
        if (!stored)
            return Result<SaveResult>::failure(stored.error());
        if (!stored->has_value())
            return refused(kNoDocumentToDelete);
        const StoredSeats& old = **stored;
        if (Status s = moveSeats(db, old.tourcode, seatsHeld(old.salestatus, old.salequan)); !s)
            return Result<SaveResult>::failure(s.error());
        if (Status s = db::execute(db, u"DELETE FROM Saletourhead WHERE Docno = ?"_s, {docno}); !s)
            return Result<SaveResult>::failure(s.error());
        if (Status s = deleteRows(db, docno); !s)
            return Result<SaveResult>::failure(s.error());
        SaveResult r;
        r.docno = docno;
        return r;
    });
}

Result<std::optional<TourSale>> load(const db::Database& db, const QString& docno) {
    using R = Result<std::optional<TourSale>>;
    auto q = db::run(db, u"SELECT * FROM Saletourhead WHERE Docno = ?"_s, {docno.trimmed()});
    if (!q)
        return R::failure(q.error());
    if (!q->next())
        return std::optional<TourSale>();
    const QSqlQuery& r = *q;
    TourSale s;
    s.docno = db::text(r, u"Docno"_s);
    s.days = db::date(r, u"Days"_s);
    s.tourcode = db::text(r, u"Tourcode"_s);
    s.tourname = db::text(r, u"Tourname"_s);
    s.tourtype = db::text(r, u"Tourtype"_s);
    s.tourquan = db::number(r, u"Tourquan"_s);
    s.beginday = db::date(r, u"Beginday"_s);
    s.endday = db::date(r, u"Endday"_s);
    s.salequan = db::number(r, u"Salequan"_s);
    s.arcode = db::text(r, u"Arcode"_s);
    s.artitle = db::text(r, u"Artitle"_s);
    s.arname = db::text(r, u"Arname"_s);
    s.araddr1 = db::text(r, u"Araddr1"_s);
    s.araddr2 = db::text(r, u"Araddr2"_s);
    s.artel = db::text(r, u"Artel"_s);
    s.arfax = db::text(r, u"Arfax"_s);
    s.armail = db::text(r, u"Armail"_s);
    s.passport = db::text(r, u"Passport"_s);
    s.visa = db::text(r, u"Visa"_s);
    s.salestatus = db::text(r, u"Salestatus"_s);
    s.saletaxtype = db::text(r, u"Saletaxtype"_s);
    s.taxrate = db::number(r, u"Taxrate"_s);
    s.personcode = db::text(r, u"Personcode"_s);
    s.personname = db::text(r, u"Personname"_s);
    s.commitcode = db::text(r, u"Commitcode"_s);
    s.docday = db::date(r, u"Docday"_s);
    s.comments = db::text(r, u"Comments"_s);
    s.totalamount = db::money(r, u"Totalamount"_s);
    s.totalreduce = db::money(r, u"Totalreduce"_s);
    s.totalall = db::money(r, u"Totalall"_s);
    s.totaltrade = db::money(r, u"Totaltrade"_s);
    s.totaltax = db::money(r, u"Totaltax"_s);
    s.paytype = db::text(r, u"Paytype"_s);
    s.remain = db::money(r, u"Remain"_s);
    s.totalpay = db::money(r, u"Totalpay"_s);
    q->finish();

    auto lines = db::run(
        db, u"SELECT Recvcode, Recvdes, Tourprice, Quan, Amount FROM Saletourdetail WHERE Docno = ?"_s,
        {s.docno});
    if (!lines)
        return R::failure(lines.error());
    while (lines->next())
        s.lines.append({db::text(lines->value(0)), db::text(lines->value(1)), db::number(lines->value(2)),
                        db::number(lines->value(3)), db::money(lines->value(4))});
    auto pays = db::run(
        db, u"SELECT Daypay, Refdoc, Part, Paymoney FROM Saletourpay WHERE Docno = ? ORDER BY Daypay"_s,
        {s.docno});
    if (!pays)
        return R::failure(pays.error());
    while (pays->next())
        s.payments.append({db::date(pays->value(0)), db::text(pays->value(1)), db::text(pays->value(2)),
                           db::money(pays->value(3))});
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
    auto q = db::run(db,
                     u"SELECT Arcode, Artitle, Arname, Araddr1, Araddr2, Artel, Arfax, Aremail "
                     u"FROM Arcode WHERE Arcode = ?"_s,
                     {arcode.trimmed()});
    if (!q)
        return R::failure(q.error());
    if (!q->next())
        return std::optional<CustomerPick>();
    CustomerPick c;
    c.arcode = db::text(q->value(0));
    c.artitle = db::text(q->value(1));
    c.arname = db::text(q->value(2));
    c.araddr1 = db::text(q->value(3));
    c.araddr2 = db::text(q->value(4));
    c.artel = db::text(q->value(5));
    c.arfax = db::text(q->value(6));
    c.armail = db::text(q->value(7));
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
