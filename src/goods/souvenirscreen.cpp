/*
 * Builds the souvenir receipt or issue entry form, chosen by kind: a three-column head form, the
 * line grid on the def's line table with a Suramount footer, and a total row beneath. An issue
 * adds an issue-type selector, a tour code with its lookup, the tour name and the traveller count;
 * a receipt starts a new form row instead of the selector. The grid's line editor fills code,
 * description, unit and cost from the souvenir table, and entering Surquan updates Suramount from
 * Surcost. On an issue, leaving the tour code after an edit, or choosing a tour in the lookup,
 * runs pickTour, which fills or blanks the tour fields.
 */
#include "goods/souvenirscreen.h"

#include "kit/dateedit.h"
#include "kit/fields.h"
#include "kit/grid.h"
#include "kit/lookupnames.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::goods {

namespace {

struct SouvenirScreenDef {
    QString name;
    QString caption;
    QString documentLookup;
    int blankLines;
};

// Any kind but Receipt gets the issue screen, with 13 blank lines against the receipt's 17.
SouvenirScreenDef screenDef(DocumentKind kind) {
    if (kind == DocumentKind::Receipt)
        return {u"Frm_surin"_s, u"บันทึกการนำของชำร่วยเข้าสต๊อก"_s, u"Frm_seeksurin"_s, 17};
    return {u"Frm_surout"_s, u"บันทึกการเบิกของชำร่วย"_s, u"Frm_seeksurout"_s, 13};
}

} // namespace

SouvenirScreen::SouvenirScreen(kit::ScreenHost& host, DocumentKind kind)
    : GoodsDocumentScreen(host, kind, screenDef(kind).name, screenDef(kind).caption) {
    const SouvenirScreenDef s = screenDef(kind);
    const bool issue = kind == DocumentKind::Issue;
    auto* form = new QGridLayout;
    body()->addLayout(form);
    kit::FormPlacer at(this, form, 3);

    placeNumber(at, s.documentLookup);
    at.place(u"วันที่"_s, dateField(u"EdDays"_s));
    if (issue)
        at.place(u"ชนิดการเบิก"_s,
                 selectorField(u"ComboOpentype"_s, {u"1 : เบิกไปกับรายการทัวร์"_s, u"2 : ของเสีย"_s,
                                                    u"3 : ของหาย"_s, u"4 : ทิ้ง"_s, u"5 : อื่น ๆ"_s}));
    else
        at.newRow();
    QLineEdit* personcode = textField(u"EdPersoncode"_s, 15, true);
    at.place(u"รหัสผู้ทำรายการ"_s, personcode,
             {lookupButton(u"BtnSeekPersoncode"_s, kit::lookupNames::staff, s.name)});
    at.place(u"ชื่อ"_s, textField(u"EdPersonname"_s, 80), {}, 2);
    if (issue) {
        m_tourcode = textField(u"EdTourcode"_s, 15, true);
        at.place(u"เลขที่รายการทัวร์"_s, m_tourcode,
                 {lookupButton(u"BtnSeekTourcode"_s, kit::lookupNames::tour, s.name)});
        at.place(u"ชื่อรายการทัวร์"_s, textField(u"EdTourname"_s, 80), {}, 2);
        kit::NumericEdit* travellers = numericField(u"EdTotalperson"_s);
        travellers->setMaxLength(9);
        at.place(u"จำนวนลูกทัวร์"_s, travellers);
    }
    // On an issue the comments span 2 columns; on a receipt they span 3.
    at.place(u"หมายเหตุ"_s, textField(u"EdComments"_s, 100), {}, issue ? 2 : 3);

    // Default grid options: no number column and no renumbering.
    kit::Grid* grid = listGrid(QString::fromLatin1(def().lineTable),
                               {{u"Surcode"_s, u"รหัสของชำร่วย"_s, kit::Editor::Code, true},
                                {u"Surdes"_s, u"รายละเอียด"_s},
                                {u"Surcount"_s, u"หน่วยนับ"_s},
                                {u"Surcost"_s, u"ราคาทุน/@"_s, kit::Editor::Number},
                                {u"Surquan"_s, u"จำนวน"_s, kit::Editor::Number},
                                {u"Suramount"_s, u"รวมเงิน"_s, kit::Editor::Number}},
                               {}, this);
    kit::WorkingSet* set = grid->set();
    // The footer sums only lines with a filled Surcode, the lines a save totals and stores.
    grid->addFooterSum(u"Suramount", [set, this](int r) { return isStoredLine(def(), set->row(r)); });
    body()->addWidget(grid, 1);
    kit::NumericEdit* total = numericField(u"EdTotalamount"_s);
    // Wide enough for a figure like 999,999,999.99 plus 24 pixels.
    total->setMaximumWidth(total->fontMetrics().horizontalAdvance(u"999,999,999.99"_s) + 24);
    auto* totalRow = new QHBoxLayout;
    body()->addLayout(totalRow);
    totalRow->addStretch();
    totalRow->addWidget(new QLabel(u"รวมทั้งสิ้น"_s, this));
    totalRow->addWidget(total);

    addLines(grid, s.blankLines,
             {u"Surcode"_s,
              services::CodeTable::Souvenir,
              u"Frm_seeksurcode"_s,
              s.name,
              {{u"surcode"_s, u"Surcode"_s},
               {u"surdes"_s, u"Surdes"_s},
               {u"surcount"_s, u"Surcount"_s},
               {u"surcost"_s, u"Surcost"_s}}},
             {u"Surquan"_s, {{u"Suramount"_s, u"Surcost"_s}}});
    staffField(personcode);
    // Leaving the total field runs the screen's total recomputation.
    connect(total, &kit::NumericEdit::left, this, &SouvenirScreen::recomputeTotals);
    if (issue) {
        // Runs only after the tour code has been edited.
        onLeave(m_tourcode, Leave::AfterEdit, [this] { pickTour(); });
        // A tour chosen in the lookup is picked as if typed and left.
        lookupFills().call(kit::lookupNames::tour, s.name, [this](const kit::LookupRow& row) {
            // The chosen row's Tourcode replaces the typed text before the same pick runs.
            m_tourcode->setText(kit::lookupValue(row, u"Tourcode").toString());
            pickTour();
            kit::focusInScreen(m_tourcode);
        });
    }
    clearDocument();
}

// Reads the tour from the session's database; a failed read shows the error and leaves the fields
// as they are.
void SouvenirScreen::pickTour() {
    auto tour = tourTravellers(session().database(), m_tourcode->text());
    if (!tour) {
        kit::messages::error(this, tour.error());
        return;
    }
    // An empty or unknown code blanks the tour code and name and sets the travellers to 0.
    showHead(*tour
                 ? **tour
                 : db::Row{{u"Tourcode"_s, QString()}, {u"Tourname"_s, QString()}, {u"Totalperson"_s, 0.0}});
}

} // namespace mer::goods
