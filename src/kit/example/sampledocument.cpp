#include "kit/example/sampledocument.h"

#include "db/catalogue.h"
#include "kit/dateedit.h"
#include "kit/fields.h"
#include "kit/grid.h"
#include "kit/numericedit.h"
#include "kit/selectorcombo.h"
#include "kit/workingset.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::kit {

SampleDocument::SampleDocument(ScreenHost& host)
    : DocumentScreen(host, u"Frm_sample"_s, u"Sample"_s) {
    addTabs({u"รายละเอียด"_s, u"การชำระ"_s});

    // The head: fields made by the frame (so Clear knows them), placed in
    // two columns with their labels.
    QWidget* head = tab(0);
    auto* layout = new QVBoxLayout(head);
    auto* form = new QGridLayout;
    layout->addLayout(form);
    FormPlacer at(head, form, 2);
    docno = textField(u"EdDocno"_s, 15, true);
    at.place(u"เลขที่เอกสาร"_s, docno);
    day = dateField(u"EdDays"_s);
    at.place(u"วันที่"_s, day);
    tax = selectorField(u"ComboTaxtype"_s, {u"1 : รวมใน"_s, u"2 : แยกนอก"_s, u"3 : ไม่คิด"_s});
    at.place(u"ชนิดภาษี"_s, tax);
    amount = numericField(u"EdTotalamount"_s);
    at.place(u"รวมเงิน"_s, amount);
    setKeyField(docno);
    setDocumentLookup(u"Frm_seeksample"_s, u"Docno"_s);
    // Where another lookup's row goes when it is opened with this screen's tag.
    lookupFills().fields(u"Frm_seekother"_s, u"Frm_sample"_s, {{u"Totalamount"_s, u"EdTotalamount"_s}});

    // The first list: priced lines with a footer sum; F11 goes to the total.
    GridOptions options;
    options.totalField = amount;
    lines = new Grid(new WorkingSet(*db::findTable(u"Tourlistprice"), this),
                     {{u"Recvcode"_s, u"รหัส"_s, GridColumn::Editor::Code, true},
                      {u"Recvdes"_s, u"รายละเอียด"_s},
                      {u"Tourprice"_s, u"ราคา"_s, GridColumn::Editor::Number}},
                     options, head);
    lines->setObjectName(u"LinesGrid"_s);
    lines->addFooterSum(u"Tourprice");
    layout->addWidget(lines, 1);
    addList({lines, 4, {}, {}});

    // The second list, on the second tab: payments, today's date on new rows.
    QWidget* paid = tab(1);
    auto* payLayout = new QVBoxLayout(paid);
    auto* set = new WorkingSet(*db::findTable(u"Saletourpay"), this);
    const QDate today = QDate::currentDate();
    set->setBlankRow([today](WorkingSet& s, int row) { s.setValue(row, u"Daypay", today); });
    payments = new Grid(set,
                        {{u"Daypay"_s, u"วันที่ชำระ"_s, GridColumn::Editor::Date},
                         {u"Part"_s, u"รายการ"_s},
                         {u"Paymoney"_s, u"จำนวนเงิน"_s, GridColumn::Editor::Number}},
                        {}, paid);
    payments->setObjectName(u"PaymentsGrid"_s);
    payments->addFooterSum(u"Paymoney", [set](int r) { return set->money(r, u"Paymoney") > Money(); });
    payLayout->addWidget(payments, 1);
    addList({payments, 3, {}, {}});

    clearDocument();
}

bool SampleDocument::loadDocument(const QString& key) {
    calls << u"load "_s + key;
    return true;
}

Outcome<> SampleDocument::record(const QString& call) {
    calls << call;
    return outcome;
}

} // namespace mer::kit
