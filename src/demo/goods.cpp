// The demo's goods sales and souvenir receipts and issues. Totals come from
// the goods documents' own rules, as the screens store them.

#include "db/record.h"
#include "db/rowwriter.h"
#include "db/sql.h"
#include "demo/generator.h"
#include "goods/services/goodsdocuments.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace mer::demo::detail {

// Goods sold over the counter: one to three kinds of goods, totals by the
// goods sale's own rules (cost and profit among them).
Status Generator::goodsSales() {
    // Two writers stay open for the whole stage, one on Salehead and one on Saledetail. Each
    // document writes its head first, then its lines.
    db::RowWriter head(m_db, u"Salehead"_s), line(m_db, u"Saledetail"_s);
    // The columns of one goods code, read once from stcode, so that each line copies its
    // description, unit, cost and price without another query.
    struct Goods {
        QString code, des, unit;
        Money cost, price;
    };
    QVector<Goods> goods;
    {
        // Ordering by code keeps the list's order fixed, so an index into it picks the same goods
        // in every run with the same seed.
        auto q =
            db::run(m_db, u"SELECT Stcode, Stdes, Stcount, Stcost, Stprice FROM stcode ORDER BY Stcode"_s);
        if (!q)
            return Status::failure(q.error());
        // The values are read in the SELECT's column order: code, description, unit, cost, price.
        while (q->next())
            goods.append({db::text(q->value(0)), db::text(q->value(1)), db::text(q->value(2)),
                          db::money(q->value(3)), db::money(q->value(4))});
    }
    // The sale's rules, handed to recomputeTotals once each document's lines are built.
    const goods::DocumentDef& def = goods::documentDef(goods::DocumentKind::Sale);
    // "1" is listed twice, so a drawn tax type is "1" half the time and "2" or "3" a quarter of
    // the time each.
    const QStringList taxTypes = {u"1"_s, u"1"_s, u"2"_s, u"3"_s};
    // The days are drawn once before the loop and come in order, so sale i never falls before sale
    // i - 1.
    const QVector<QDate> days = documentDays(m_counts.goodsSales);
    // Progress is reported every 10000 sales. A failed write inside the body ends the stage with
    // that status.
    return repeat(u"การขายสินค้า"_s, m_counts.goodsSales, 10000, [&](int i) -> Status {
        goods::Document doc;
        // Numbers start at 1: sale 0 takes number("SA", 1).
        const QString docno = number("SA", i + 1);
        doc.head.set(u"Docno"_s, docno);
        doc.head.set(u"Days"_s, days.at(i));
        // pick gives 0 .. n - 1, so adding 1 gives a customer number from 1 to the number of
        // customers.
        customerInto(doc.head, 1 + pick(m_counts.customers));
        doc.head.set(u"Saletaxtype"_s, taxTypes.at(pick(static_cast<int>(taxTypes.size()))));
        doc.head.set(u"Taxrate"_s, 7);
        // One draw sets both the pay type and its description so they agree. 0 to 74 gives "1"
        // (cash, 75%), 75 to 94 gives "2" (credit, 20%), and 95 to 99 gives "3" (5%).
        const int kind = pick(100);
        doc.head.set(u"Paytype"_s, kind < 75 ? u"1"_s : kind < 95 ? u"2"_s : u"3"_s);
        doc.head.set(u"Paydes"_s, kind < 75 ? u"เงินสด"_s : kind < 95 ? u"เครดิต 30 วัน"_s : u"แถมลูกค้าทัวร์"_s);
        const int seller = pick(static_cast<int>(m_salesStaff.size()));
        doc.head.set(u"Personcode"_s, m_salesStaff.at(seller));
        doc.head.set(u"Personname"_s, m_salesStaffNames.at(seller));
        doc.head.set(u"Commitcode"_s, u"C500"_s);
        // One sale in ten takes a reduction of 50, 100, 150 or 200 baht; the rest store a zero
        // Money.
        doc.head.set(u"Totalreduce"_s, money(chance(10) ? baht(50.0 * (1 + pick(4))) : Money()));
        // Each sale has one to three lines.
        const int count = 1 + pick(3);
        for (int k = 0; k < count; ++k) {
            // Lines step through the goods two at a time from the sale's index. With five goods,
            // sale 3 with three lines takes goods 3, 0 and 2.
            const Goods& g = goods.at((i + k * 2) % static_cast<int>(goods.size()));
            // The quantity on each line is 1 to 3.
            const double quan = 1 + pick(3);
            db::Row l;
            l.set(u"Docno"_s, docno);
            l.set(u"Item"_s, k + 1);
            l.set(u"Stcode"_s, g.code);
            l.set(u"Stdes"_s, g.des);
            l.set(u"Stcount"_s, g.unit);
            l.set(u"Quan"_s, quan);
            l.set(u"Cost"_s, money(g.cost));
            l.set(u"Price"_s, money(g.price));
            // Both amounts come from lineAmount, one on the unit cost and one on the price, so the
            // totals have cost and sale figures for every line.
            l.set(u"Amountcost"_s, money(goods::lineAmount(g.cost, quan)));
            l.set(u"Amount"_s, money(goods::lineAmount(g.price, quan)));
            doc.lines << l;
        }
        // The head's totals are filled from the lines before the head is written, so the stored
        // head carries them.
        goods::recomputeTotals(def, doc);
        if (Status s = write(head, doc.head); !s)
            return s;
        // The lines are written after their head. The first failing line stops the stage.
        return writeAll(line, doc.lines);
    });
}

// Souvenir receipts and issues in date order: an issue never takes more than
// is on hand (it becomes a receipt instead), and each souvenir's quantity on
// hand is its receipts less its issues.
Status Generator::souvenirs() {
    // Two writer pairs, one for receipt heads and lines and one for issue heads and lines. Each
    // document goes to exactly one pair.
    db::RowWriter inHead(m_db, u"Surinhead"_s), inLine(m_db, u"Surindetail"_s),
        outHead(m_db, u"Surouthead"_s), outLine(m_db, u"Suroutdetail"_s);
    // onHand starts at 0, matching the zero quantity codeTables writes. It is tracked in memory
    // across every document and written back to surcode at the end.
    struct Souvenir {
        QString code, des, unit;
        Money cost;
        double onHand = 0;
    };
    QVector<Souvenir> souvenirs;
    {
        // Ordering by code keeps the index picks repeatable for a given seed.
        auto q = db::run(m_db, u"SELECT Surcode, Surdes, Surcount, Surcost FROM surcode ORDER BY Surcode"_s);
        if (!q)
            return Status::failure(q.error());
        while (q->next())
            souvenirs.append({db::text(q->value(0)), db::text(q->value(1)), db::text(q->value(2)),
                              db::money(q->value(3))});
    }
    // With no souvenirs the stage writes nothing and reports nothing; the picks below need at
    // least one kind.
    if (souvenirs.isEmpty())
        return {};
    const goods::DocumentDef& inDef = goods::documentDef(goods::DocumentKind::Receipt);
    const goods::DocumentDef& outDef = goods::documentDef(goods::DocumentKind::Issue);
    // The index into this list is the reason. 0 is the tour reason and 1 to 4 are the others;
    // Opentype stores the index plus one.
    const QStringList reasons = {u"เบิกไปกับรายการทัวร์"_s, u"ของเสีย"_s, u"ของหาย"_s, u"ทิ้ง"_s, u"อื่น ๆ"_s};
    const QVector<QDate> days = documentDays(m_counts.souvenirDocs);
    for (int i = 0; i < m_counts.souvenirDocs; ++i) {
        // True for the final two documents.
        const bool last = i >= m_counts.souvenirDocs - 2;
        // Receipts keep the shelves filled; the last two of the day are one of each.
        const bool wantIssue = last ? i == m_counts.souvenirDocs - 1 : chance(70);
        const int kinds = static_cast<int>(souvenirs.size());
        // One to three lines, but never more than there are kinds. With two kinds a document has
        // one or two lines.
        const int count = 1 + pick(std::min(3, kinds));
        // The lines take consecutive kinds from a random start, wrapping at the end. Because count
        // never exceeds kinds, no kind appears twice on one document.
        const int firstSouvenir = pick(kinds);
        QVector<std::pair<int, double>> lines;
        bool enough = true;
        for (int k = 0; k < count; ++k) {
            const int s = (firstSouvenir + k) % kinds;
            // Issues take 5 to 34 of each kind. Receipts take 100 to 450 in steps of 50.
            const double quan = wantIssue ? 5 + pick(30) : 100 + 50 * pick(8);
            // An issue needs every line covered by the stock on hand before this document. Each
            // kind appears once per document, so no quantity is counted twice.
            enough = enough && souvenirs.at(s).onHand >= quan;
            lines.append({s, quan});
        }
        // A wanted issue that is short of stock becomes a receipt and keeps its issue-sized
        // quantities. For example, the first document finds everything at 0, so it is always a
        // receipt, here of 5 to 34 each if an issue was wanted.
        const bool issue = wantIssue && enough;
        const goods::DocumentDef& def = issue ? outDef : inDef;
        goods::Document doc;
        // Receipts and issues are numbered separately, each from 1, by the Generator's m_surins
        // and m_surouts counters.
        const QString docno = issue ? number("SO", ++m_surouts) : number("SI", ++m_surins);
        const int who = pick(static_cast<int>(m_salesStaff.size()));
        doc.head.set(u"Docno"_s, docno);
        doc.head.set(u"Days"_s, days.at(i));
        doc.head.set(u"Personcode"_s, m_salesStaff.at(who));
        doc.head.set(u"Personname"_s, m_salesStaffNames.at(who));
        if (issue) {
            // With a tour that leaves about then, else for one of the other reasons.
            const TourInfo* tour = nullptr;
            // Up to eight random tries look for a tour with seats held that leaves within 200 days
            // either side of the document's day. If none is found, the issue uses one of reasons 1
            // to 4.
            for (int tries = 0; tries < 8 && !tour; ++tries) {
                const TourInfo& t = m_tours[pick(static_cast<int>(m_tours.size()))];
                if (t.held > 0 && std::abs(t.begin.daysTo(days.at(i))) < 200)
                    tour = &t;
            }
            // A tour gives reason 0 and Opentype "1". Otherwise 1 + pick(4) gives reason 1 to 4
            // and Opentype "2" to "5".
            const int reason = tour ? 0 : 1 + pick(4);
            doc.head.set(u"Opentype"_s, QString::number(reason + 1));
            if (tour) {
                doc.head.set(u"Tourcode"_s, tour->code);
                // The tour name is cut to its first 80 characters.
                doc.head.set(u"Tourname"_s, tour->name.left(80));
                // The tour's seats held become the issue's head count.
                doc.head.set(u"Totalperson"_s, tour->held);
            }
            doc.head.set(u"Comments"_s, reasons.at(reason));
        } else {
            doc.head.set(u"Comments"_s, u"รับของชำร่วยจากผู้ผลิต"_s);
        }
        for (const auto& [s, quan] : lines) {
            Souvenir& sv = souvenirs[s];
            // Receipts add to the kind's stock and issues subtract from it. The check above keeps
            // every kind at zero or more.
            sv.onHand += issue ? -quan : quan;
            db::Row l;
            l.set(u"Docno"_s, docno);
            l.set(u"Surcode"_s, sv.code);
            l.set(u"Surdes"_s, sv.des);
            l.set(u"Surcount"_s, sv.unit);
            l.set(u"Surcost"_s, money(sv.cost));
            l.set(u"Surquan"_s, quan);
            l.set(u"Suramount"_s, money(goods::lineAmount(sv.cost, quan)));
            doc.lines << l;
        }
        // Totals are filled before the head is written, as for goods sales.
        goods::recomputeTotals(def, doc);
        if (Status st = write(issue ? outHead : inHead, doc.head); !st)
            return st;
        if (Status st = writeAll(issue ? outLine : inLine, doc.lines); !st)
            return st;
        // Progress is reported every 5000 documents. The report after the loop covers a count that
        // is not a multiple of 5000.
        if ((i + 1) % 5000 == 0)
            report(u"ของชำร่วย"_s, i + 1, m_counts.souvenirDocs);
    }
    // Each kind's final stock, its receipts less its issues, replaces the 0 written by codeTables.
    for (const Souvenir& sv : souvenirs)
        if (Status s = db::execute(m_db, u"UPDATE surcode SET Surquan = ? WHERE Surcode = ?"_s,
                                   {sv.onHand, sv.code});
            !s)
            return s;
    report(u"ของชำร่วย"_s, m_counts.souvenirDocs, m_counts.souvenirDocs);
    return {};
}

} // namespace mer::demo::detail
