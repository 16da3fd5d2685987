#include "tours/saletour/saletourscreen.h"

#include "core/saletotals.h"
#include "kit/dateedit.h"
#include "kit/fields.h"
#include "kit/grid.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/screenhost.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"
#include "services/numbering.h"
#include "tours/saletour/saletourprint.h"
#include "tours/services/tourprogramme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace mer::tours {

namespace {

using Editor = kit::GridColumn::Editor;

const QString kPriceLookup = u"Frm_seektourlistprice"_s;
const QString kTourLookup = u"Frm_seektourlist"_s;
const QString kSaleLookup = u"Frm_seeksaletour"_s;
const QString kTag = u"Frm_saletour"_s;

QVariant valueOf(const QVariantMap& row, QStringView column) {
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (column.compare(it.key(), Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// The item of a drop-down whose stored digit is `code`: "2" is the second
// item. A code that is not a digit of the list selects nothing.
void selectDigit(QComboBox* combo, const QString& code) {
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    combo->setCurrentIndex(ok && n >= 1 && n <= combo->count() ? n - 1 : -1);
}

// Label and field pairs, two pairs to a row.

} // namespace

TourSaleScreen::TourSaleScreen(kit::ScreenHost& host)
    : kit::DocumentScreen(host, u"Frm_saletour"_s, u"บันทึกการขายรายการทัวร์"_s) {
    addTabs({u"รายละเอียดการขาย"_s, u"รายละเอียดการชำระ"_s});
    buildSaleTab(tab(0));
    buildPaymentTab(tab(1));
    declareLookups();
    clearDocument();
}

void TourSaleScreen::buildSaleTab(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* form = new QGridLayout;
    layout->addLayout(form);
    kit::FormPlacer at(page, form, 4);

    m_docno = placeNumberField(at, kSaleLookup, kTag, numbering::Kind::TourSale);
    at.place(u"วันที่"_s, dateField(u"EdDays"_s));

    m_tourcode = textField(u"EdTourcode"_s, 15, true);
    at.place(u"รหัสรายการทัวร์"_s, m_tourcode, {lookupButton(u"BtnSeekTourcode"_s, kTourLookup, kTag)});
    m_tourname = textField(u"EdTourname"_s, 80);
    at.place(u"รายการทัวร์"_s, m_tourname, {}, 2);
    m_tourtype = selectorField(u"ComboTourtype"_s, {u"1 : Group"_s, u"2 : Intensive"_s});
    at.place(u"ประเภททัวร์"_s, m_tourtype);
    m_tourquan = numericField(u"EdTourquan"_s);
    m_tourquan->setMaxLength(9);
    at.place(u"จำนวนลูกทัวร์"_s, m_tourquan);
    m_beginday = dateField(u"EdBeginday"_s);
    at.place(u"วันที่เดินทาง"_s, m_beginday);
    m_endday = dateField(u"EdEndday"_s);
    at.place(u"ถึงวันที่"_s, m_endday);
    m_salequan = numericField(u"EdSalequan"_s);
    m_salequan->setMaxLength(9);
    at.place(u"จำนวนที่ขาย"_s, m_salequan);
    m_tourremain = numericField(u"EdTourremain"_s);
    m_tourremain->setReadOnly(true);
    at.place(u"จำนวนคงเหลือ"_s, m_tourremain);

    m_arcode = textField(u"EdArcode"_s, 15, true);
    at.place(u"รหัสลูกค้า"_s, m_arcode, {lookupButton(u"BtnSeekArcode"_s, u"Frm_seekarcode"_s, kTag)});
    m_artitle = textField(u"EdArtitle"_s, 30);
    at.place(u"คำนำหน้าชื่อ"_s, m_artitle);
    m_arname = textField(u"EdArname"_s, 80);
    at.place(u"ชื่อ"_s, m_arname, {}, 2);
    m_araddr1 = textField(u"EdAraddr1"_s, 100);
    at.place(u"ที่อยู่"_s, m_araddr1, {}, 2);
    m_araddr2 = textField(u"EdAraddr2"_s, 100);
    at.place(QString(), m_araddr2, {}, 2);
    m_artel = textField(u"EdArtel"_s, 30);
    at.place(u"โทรศัพท์"_s, m_artel);
    m_arfax = textField(u"EdArfax"_s, 30);
    at.place(u"แฟกซ์"_s, m_arfax);
    m_armail = textField(u"EdArmail"_s, 80);
    at.place(u"E-Mail"_s, m_armail, {}, 2);
    m_salestatus = selectorField(u"ComboSalestatus"_s, {u"CNF"_s, u"W/L"_s, u"CNL"_s}, true);
    at.place(u"สถานะการขาย"_s, m_salestatus);
    m_saletaxtype = selectorField(u"ComboSaletaxtype"_s, {u"1 : รวมใน"_s, u"2 : แยกนอก"_s, u"3 : ไม่คิด"_s});
    at.place(u"ชนิดภาษี"_s, m_saletaxtype);
    m_taxrate = numericField(u"EdTaxrate"_s);
    m_taxrate->setMaxLength(9);
    at.place(u"อัตราภาษี"_s, m_taxrate);
    at.place(u"หมายเหตุ"_s, textField(u"EdComments"_s, 100), {}, 4);

    m_totalamount = numericField(u"EdTotalamount"_s);
    m_totalreduce = numericField(u"EdTotalreduce"_s);
    m_totaltrade = numericField(u"EdTotaltrade"_s);
    m_totaltax = numericField(u"EdTotaltax"_s);
    m_totalall = numericField(u"EdTotalall"_s);

    auto* set = new kit::WorkingSet(*db::findTable(u"Saletourdetail"_s), this);
    kit::GridOptions options;
    options.totalField = m_totalamount;
    m_lines = new kit::Grid(set,
                            {{u"Recvcode"_s, u"รหัสรายรับ"_s, Editor::Code, true},
                             {u"Recvdes"_s, u"รายละเอียดรายรับ"_s, Editor::Text, false, false, {}, 200},
                             {u"Tourprice"_s, u"ราคาขาย/@"_s, Editor::Number},
                             {u"Quan"_s, u"จำนวน"_s, Editor::Number},
                             {u"Amount"_s, u"รวมเงิน"_s, Editor::Number}},
                            options, page);
    m_lines->setObjectName(u"SaletourdetailGrid"_s);
    m_lines->setMinimumWidth(600);
    // The footers count what will be stored, as the totals do: lines with an
    // income code, payments above 0.
    m_lines->addFooterSum(u"Amount", [set](int r) { return !set->text(r, u"Recvcode").trimmed().isEmpty(); });
    // The totals stand beside the lines they sum.
    auto* linesRow = new QHBoxLayout;
    layout->addLayout(linesRow, 1);
    linesRow->addWidget(m_lines, 1);
    ListDecl lines;
    lines.grid = m_lines;
    lines.blankRows = 10;
    lines.lookupScreen = [](const QString& column) {
        return column.compare(u"Recvcode"_s, Qt::CaseInsensitive) == 0 ? kPriceLookup : QString();
    };
    lines.lookupTag = [](const QString&) {
        return kTag;
    };
    addList(lines);
    // Runs after the frame opened the price lookup: it offers only the prices
    // of the tour on screen.
    connect(m_lines, &kit::Grid::lookupRequested, this, [this] { openPriceLookup(); });
    connect(set, &kit::WorkingSet::committed, this, &TourSaleScreen::lineCommitted);
    connect(m_lines, &kit::Grid::rowsChanged, this, &TourSaleScreen::recomputeTotals);

    auto* totals = new QGridLayout;
    linesRow->addLayout(totals);
    const QList<QPair<QString, kit::NumericEdit*>> totalFields{{u"รวมเงิน"_s, m_totalamount},
                                                               {u"ส่วนลด"_s, m_totalreduce},
                                                               {u"มูลค่าสินค้า"_s, m_totaltrade},
                                                               {u"รวมภาษี"_s, m_totaltax},
                                                               {u"รวมทั้งสิ้น"_s, m_totalall}};
    for (int i = 0; i < totalFields.size(); ++i) {
        totals->addWidget(new QLabel(totalFields.at(i).first, page), i, 0);
        totals->addWidget(totalFields.at(i).second, i, 1);
    }
    totals->setRowStretch(static_cast<int>(totalFields.size()), 1);

    connect(m_tourcode, &QLineEdit::editingFinished, this, &TourSaleScreen::pickTour);
    connect(m_arcode, &QLineEdit::editingFinished, this, &TourSaleScreen::pickCustomer);
    for (kit::NumericEdit* e :
         {m_totalamount, m_totalreduce, m_totaltrade, m_totaltax, m_tourquan, m_salequan})
        connect(e, &kit::NumericEdit::left, this, &TourSaleScreen::recomputeTotals);
}

void TourSaleScreen::buildPaymentTab(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* form = new QGridLayout;
    layout->addLayout(form);
    kit::FormPlacer at(page, form, 4);
    m_passport = selectorField(u"ComboPassport"_s, {u"Y"_s, u"N"_s});
    at.place(u"มี Passport"_s, m_passport);
    m_visa = selectorField(u"ComboVisa"_s, {u"Y"_s, u"N"_s});
    at.place(u"ทำ Visa"_s, m_visa);
    m_commitcode = textField(u"EdCommitcode"_s, 15, true);
    at.place(u"รหัสคอมมิชชั่น"_s, m_commitcode,
             {lookupButton(u"BtnSeekCommitcode"_s, u"Frm_seekcommitcode"_s, kTag)});
    at.place(u"วันที่นัดรับเอกสาร"_s, dateField(u"EdDocday"_s));
    m_personcode = textField(u"EdPersoncode"_s, 15, true);
    at.place(u"รหัสพนักงานขาย"_s, m_personcode,
             {lookupButton(u"BtnSeekPersoncode"_s, u"Frm_seekpersoncode"_s, kTag)});
    m_personname = textField(u"EdPersonname"_s, 80);
    at.place(u"ชื่อพนักงาน"_s, m_personname, {}, 2);

    m_totalpay = numericField(u"EdTotalpay"_s);
    m_remain = numericField(u"EdRemain"_s);
    m_paytype = selectorField(u"ComboPaytype"_s, {u"1 : ค้างชำระ"_s, u"2 : ชำระครบ"_s});

    layout->addWidget(new QLabel(u"รายละเอียดการชำระเงิน"_s, page));
    auto* set = new kit::WorkingSet(*db::findTable(u"Saletourpay"_s), this);
    const QDate today = session().today();
    set->setBlankRow([today](kit::WorkingSet& s, int row) { s.setValue(row, u"Daypay", today); });
    kit::GridOptions options;
    options.totalField = m_totalpay;
    m_payments = new kit::Grid(set,
                               {{u"Daypay"_s, u"วันที่ชำระ"_s, Editor::Date},
                                {u"Refdoc"_s, u"อ้างถึงเอกสารเลขที่"_s, Editor::Code},
                                {u"Part"_s, u"รายการ"_s, Editor::Text, false, false, {}, 200},
                                {u"Paymoney"_s, u"จน.เงินที่ชำระ"_s, Editor::Number}},
                               options, page);
    m_payments->setObjectName(u"SaletourpayGrid"_s);
    m_payments->setMinimumWidth(600);
    m_payments->addFooterSum(u"Paymoney", [set](int r) { return set->money(r, u"Paymoney") > Money(); });
    auto* paymentsRow = new QHBoxLayout;
    layout->addLayout(paymentsRow, 1);
    paymentsRow->addWidget(m_payments, 1);
    ListDecl pays;
    pays.grid = m_payments;
    pays.blankRows = 11;
    addList(pays);
    connect(set, &kit::WorkingSet::committed, this, &TourSaleScreen::paymentCommitted);
    connect(m_payments, &kit::Grid::rowsChanged, this, &TourSaleScreen::recomputePayments);

    auto* totals = new QGridLayout;
    paymentsRow->addLayout(totals);
    totals->addWidget(new QLabel(u"รวมจำนวนเงินชำระ"_s, page), 0, 0);
    totals->addWidget(m_totalpay, 0, 1);
    totals->addWidget(new QLabel(u"รวมจำนวนเงินคงค้าง"_s, page), 1, 0);
    totals->addWidget(m_remain, 1, 1);
    totals->addWidget(m_paytype, 2, 1);
    totals->setRowStretch(3, 1);
    // Set by the payments alone; the user never picks it.
    m_paytype->setVisible(false);

    connect(m_personcode, &QLineEdit::editingFinished, this, &TourSaleScreen::pickSalesPerson);
    connect(m_commitcode, &QLineEdit::editingFinished, this, &TourSaleScreen::checkCommission);
    connect(m_totalpay, &kit::NumericEdit::left, this, &TourSaleScreen::recomputeTotals);
    for (QComboBox* c : {static_cast<QComboBox*>(m_saletaxtype), static_cast<QComboBox*>(m_salestatus),
                         static_cast<QComboBox*>(m_passport), static_cast<QComboBox*>(m_visa),
                         static_cast<QComboBox*>(m_paytype)})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                recomputeTotals();
        });
}

// ---- Field events

void TourSaleScreen::showTour(const TourHead& t) {
    m_tourcode->setText(t.code);
    m_tourname->setText(t.name);
    m_tourquan->setNumber(t.seats);
    m_tourremain->setNumber(t.remaining);
    selectDigit(m_tourtype, t.type);
    m_beginday->setDate(t.begin);
    m_endday->setDate(t.end);
}

void TourSaleScreen::pickTour() {
    const QString code = m_tourcode->text().trimmed();
    std::optional<TourHead> found;
    if (!code.isEmpty()) {
        auto r = findTourHead(session().database(), code);
        if (!r) {
            kit::messages::error(this, r.error());
            return;
        }
        found = *r;
    }
    if (found) {
        showTour(*found);
        return;
    }
    // The remaining seats stay as they were: they belong to the last tour picked.
    const QDate today = session().today();
    m_tourcode->clear();
    m_tourname->clear();
    m_tourquan->setNumber(0);
    m_tourtype->setCurrentIndex(0);
    m_beginday->setDate(today);
    m_endday->setDate(today);
}

void TourSaleScreen::pickCustomer() {
    const QString code = m_arcode->text().trimmed();
    CustomerPick c;
    if (!code.isEmpty()) {
        auto r = findCustomer(session().database(), code);
        if (!r) {
            kit::messages::error(this, r.error());
            return;
        }
        if (*r)
            c = **r;
    }
    m_arcode->setText(c.arcode);
    m_artitle->setText(c.artitle);
    m_arname->setText(c.arname);
    m_araddr1->setText(c.araddr1);
    m_araddr2->setText(c.araddr2);
    m_artel->setText(c.artel);
    m_arfax->setText(c.arfax);
    m_armail->setText(c.armail);
}

void TourSaleScreen::pickSalesPerson() {
    const QString code = m_personcode->text().trimmed();
    std::optional<ListRow> found;
    if (!code.isEmpty()) {
        auto r = findCode(session().database(), CodeTable::Staff, code);
        if (!r) {
            kit::messages::error(this, r.error());
            return;
        }
        found = *r;
    }
    m_personcode->setText(found ? valueOf(*found, u"Personcode").toString() : QString());
    m_personname->setText(found ? valueOf(*found, u"Personname").toString() : QString());
}

void TourSaleScreen::checkCommission() {
    const QString code = m_commitcode->text().trimmed();
    std::optional<ListRow> found;
    if (!code.isEmpty()) {
        auto r = findCode(session().database(), CodeTable::Commission, code);
        if (!r) {
            kit::messages::error(this, r.error());
            return;
        }
        found = *r;
    }
    m_commitcode->setText(found ? valueOf(*found, u"commitcode").toString() : QString());
}

void TourSaleScreen::setLineAmount(int row) {
    kit::WorkingSet* set = m_lines->set();
    set->setValue(row, u"Amount",
                  QVariant::fromValue(lineAmount(set->number(row, u"Tourprice"), set->number(row, u"Quan"))));
}

void TourSaleScreen::lineCommitted(int row, const QString& column) {
    kit::WorkingSet* set = m_lines->set();
    if (column.compare(u"Recvcode"_s, Qt::CaseInsensitive) == 0) {
        const QString code = set->text(row, u"Recvcode").trimmed();
        std::optional<PriceRow> price;
        if (!code.isEmpty()) {
            auto r = findPrice(session().database(), m_tourcode->text(), code);
            if (!r) {
                kit::messages::error(this, r.error());
                return;
            }
            price = *r;
        }
        set->setValue(row, u"Recvcode", price ? price->recvcode : QString());
        set->setValue(row, u"Recvdes", price ? price->recvdes : QString());
        set->setValue(row, u"Tourprice", price ? price->tourprice : 0.0);
        set->setValue(row, u"Quan", 0.0);
        setLineAmount(row);
        recomputeTotals();
    } else if (column.compare(u"Tourprice"_s, Qt::CaseInsensitive) == 0 ||
               column.compare(u"Quan"_s, Qt::CaseInsensitive) == 0) {
        setLineAmount(row);
        recomputeTotals();
    } else if (column.compare(u"Amount"_s, Qt::CaseInsensitive) == 0) {
        recomputeTotals();
    }
}

void TourSaleScreen::paymentCommitted(int row, const QString& column) {
    Q_UNUSED(row);
    if (column.compare(u"Paymoney"_s, Qt::CaseInsensitive) == 0)
        recomputePayments();
    else if (column.compare(u"Daypay"_s, Qt::CaseInsensitive) == 0)
        // After the grid has closed its editor: sorting replaces the rows.
        QMetaObject::invokeMethod(this, &TourSaleScreen::sortPayments, Qt::QueuedConnection);
}

void TourSaleScreen::sortPayments() {
    QList<QVariantMap> rows = m_payments->set()->rows();
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return valueOf(a, u"Daypay").toDate() < valueOf(b, u"Daypay").toDate();
    });
    m_payments->set()->assignRows(rows);
}

void TourSaleScreen::recomputeTotals() {
    // Lines without an income code are not stored, so they count for nothing.
    Money linesTotal;
    const kit::WorkingSet* set = m_lines->set();
    for (int r = 0; r < set->rowCount(); ++r)
        if (!set->text(r, u"Recvcode").trimmed().isEmpty())
            linesTotal += set->money(r, u"Amount");
    const SaleTotals current{m_totalamount->value(), m_totalreduce->value(), m_totalall->value(),
                             m_totaltrade->value(), m_totaltax->value()};
    const SaleTotals t = computeSaleTotals(linesTotal, m_totalreduce->value(), m_taxrate->number(),
                                           taxTypeFromCode(m_saletaxtype->code()), current);
    m_totalamount->setValue(t.totalAmount);
    m_totaltrade->setValue(t.totalTrade);
    m_totaltax->setValue(t.totalTax);
    m_totalall->setValue(t.totalAll);
    recomputePayments();
}

void TourSaleScreen::recomputePayments() {
    // Only payments above zero are stored; with none, nothing is paid.
    QList<Money> paid;
    const kit::WorkingSet* set = m_payments->set();
    for (int r = 0; r < set->rowCount(); ++r)
        if (const Money m = set->money(r, u"Paymoney"); m > Money())
            paid << m;
    const PaySummary p = computePayments(m_totalall->value(), paid);
    const bool filling = std::exchange(m_filling, true);
    m_totalpay->setValue(p.totalPay);
    m_remain->setValue(p.remain);
    m_paytype->setCurrentIndex(p.payType == PayType::PaidInFull ? 1 : 0);
    m_filling = filling;
}

void TourSaleScreen::openPriceLookup() {
    if (auto* lookup = qobject_cast<kit::Lookup*>(host().findScreen(kPriceLookup)))
        lookup->fillFor(m_tourcode->text().trimmed());
}

void TourSaleScreen::declareLookups() {
    lookupFills()
        .fields(kTourLookup, kTag,
                {{u"Tourcode"_s, u"EdTourcode"_s},
                 {u"Tourname"_s, u"EdTourname"_s},
                 {u"Tourquan"_s, u"EdTourquan"_s},
                 {u"Tourremain"_s, u"EdTourremain"_s},
                 {u"Tourtype"_s, u"ComboTourtype"_s},
                 {u"Beginday"_s, u"EdBeginday"_s},
                 {u"Endday"_s, u"EdEndday"_s}})
        .fields(u"Frm_seekarcode"_s, kTag,
                {{u"Arcode"_s, u"EdArcode"_s},
                 {u"Artitle"_s, u"EdArtitle"_s},
                 {u"Arname"_s, u"EdArname"_s},
                 {u"Araddr1"_s, u"EdAraddr1"_s},
                 {u"Araddr2"_s, u"EdAraddr2"_s},
                 {u"Artel"_s, u"EdArtel"_s},
                 {u"Arfax"_s, u"EdArfax"_s},
                 {u"Aremail"_s, u"EdArmail"_s}})
        .fields(u"Frm_seekcommitcode"_s, kTag, {{u"commitcode"_s, u"EdCommitcode"_s}})
        .fields(u"Frm_seekpersoncode"_s, kTag,
                {{u"Personcode"_s, u"EdPersoncode"_s}, {u"Personname"_s, u"EdPersonname"_s}})
        .cells(
            kPriceLookup, kTag, m_lines,
            {{u"Recvcode"_s, u"Recvcode"_s}, {u"Recvdes"_s, u"Recvdes"_s}, {u"Tourprice"_s, u"Tourprice"_s}},
            [this](int row) {
                setLineAmount(row);
                recomputeTotals();
            });
}

// ---- The document

TourSale TourSaleScreen::saleOnScreen() const {
    // The head fields by column; the sale status is stored whole ("W/L").
    TourSale s = saleHeadOf(db::Row::fromMap(head()));
    const kit::WorkingSet* lines = m_lines->set();
    for (int r = 0; r < lines->rowCount(); ++r)
        s.lines.append({lines->text(r, u"Recvcode"), lines->text(r, u"Recvdes"),
                        lines->number(r, u"Tourprice"), lines->number(r, u"Quan"),
                        lines->money(r, u"Amount")});
    const kit::WorkingSet* pays = m_payments->set();
    for (int r = 0; r < pays->rowCount(); ++r)
        s.payments.append({pays->value(r, u"Daypay").toDate(), pays->text(r, u"Refdoc"),
                           pays->text(r, u"Part"), pays->money(r, u"Paymoney")});
    return s;
}

QString TourSaleScreen::validate(Command command) {
    if (command != Command::SaveNew && command != Command::SaveChanges)
        return {};
    // The first line is where a missing line would be typed.
    if (m_lines->set()->rowCount() > 0)
        m_lines->setCurrentCell(0, u"Recvcode");
    return tours::validate(saleOnScreen());
}

kit::Outcome TourSaleScreen::storeNew() {
    const auto r = tours::saveNew(session().database(), saleOnScreen());
    if (r.ok()) {
        // The number drawn at save time, and the totals as they were stored.
        m_docno->setText(r->docno);
        showStoredTotals(r->docno);
    }
    return withoutValue(r);
}

kit::Outcome TourSaleScreen::storeChanges() {
    return withoutValue(tours::saveChanges(session().database(), saleOnScreen()));
}

kit::Outcome TourSaleScreen::removeStored() {
    return withoutValue(tours::remove(session().database(), m_docno->text()));
}

kit::Outcome TourSaleScreen::print() {
    return printThrough(*this, saleTourPrint, m_docno->text());
}

void TourSaleScreen::clearExtra() {
    // The frame has reset the drop-downs before the lists; the totals start
    // again from nothing, as owed.
    const bool filling = std::exchange(m_filling, true);
    m_taxrate->setNumber(session().company().taxRate);
    for (kit::NumericEdit* e :
         {m_totalamount, m_totalreduce, m_totaltrade, m_totaltax, m_totalall, m_totalpay, m_remain})
        e->setValue(Money());
    m_paytype->setCurrentIndex(0);
    m_filling = filling;
}

void TourSaleScreen::showTotals(const TourSale& s) {
    const bool filling = std::exchange(m_filling, true);
    m_totalamount->setValue(s.totalamount);
    m_totalreduce->setValue(s.totalreduce);
    m_totalall->setValue(s.totalall);
    m_totaltrade->setValue(s.totaltrade);
    m_totaltax->setValue(s.totaltax);
    selectDigit(m_paytype, s.paytype);
    m_remain->setValue(s.remain);
    m_totalpay->setValue(s.totalpay);
    m_filling = filling;
}

void TourSaleScreen::showStoredTotals(const QString& docno) {
    auto stored = load(session().database(), docno);
    if (stored && *stored)
        showTotals(**stored);
}

bool TourSaleScreen::loadSale(const QString& docno) {
    auto loaded = load(session().database(), docno.trimmed().toUpper());
    if (!loaded) {
        kit::messages::error(this, loaded.error());
        return false;
    }
    if (!*loaded)
        return false;
    const TourSale& s = **loaded;
    const bool filling = std::exchange(m_filling, true);
    showHead(saleHeadRow(s));
    QList<QVariantMap> lines;
    for (const SaleLine& l : s.lines)
        lines << QVariantMap{{u"Docno"_s, s.docno},     {u"Recvcode"_s, l.recvcode},
                             {u"Recvdes"_s, l.recvdes}, {u"Tourprice"_s, l.tourprice},
                             {u"Quan"_s, l.quan},       {u"Amount"_s, QVariant::fromValue(l.amount)}};
    m_lines->set()->assignRows(lines);
    QList<QVariantMap> pays;
    for (const SalePayment& p : s.payments)
        pays << QVariantMap{{u"Docno"_s, s.docno},
                            {u"Daypay"_s, p.daypay},
                            {u"Refdoc"_s, p.refdoc},
                            {u"Part"_s, p.part},
                            {u"Paymoney"_s, QVariant::fromValue(p.paymoney)}};
    m_payments->set()->assignRows(pays);
    m_filling = filling;
    showTotals(s);
    tabs()->setCurrentIndex(0);
    m_docno->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TourSaleScreen::loadDocument(const QString& docno) {
    if (!loadSale(docno))
        return false;
    kit::focusInScreen(m_docno);
    return true;
}

} // namespace mer::tours
