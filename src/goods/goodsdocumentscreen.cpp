/*
 * Shared base for goods document screens on the document frame. addLines binds one grid and its
 * LineRules. Committed cells and lookups recompute a line's amounts from unit and quantity, then
 * the head's totals from all lines. Validation, the stock check, saving and loading all go through
 * documentOnScreen, which hands the goods services the head as shown and the grid's rows. The
 * frame's keyed command, under the print target's name, removes a stored document by key and
 * version.
 */
#include "goods/goodsdocumentscreen.h"

#include "goods/services/goodsprint.h"
#include "kit/grid.h"
#include "kit/lookupnames.h"
#include "kit/messages.h"
#include "kit/session.h"
#include "kit/workingset.h"
#include "services/numbering.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace mer::goods {

namespace {

// Column names are compared without regard to case.
bool is(const QString& column, const QString& name) {
    return column.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

GoodsDocumentScreen::GoodsDocumentScreen(kit::ScreenHost& host, DocumentKind kind, const QString& objectName,
                                         const QString& caption)
    : kit::DocumentScreen(host, objectName, caption)
    , m_def(documentDef(kind)) {
    setKeyedCommands(
        {printTargetName(kind), [this](const db::Database& db, const QString& key, const QVariant& version) {
             return withoutValue(goods::remove(db, m_def, key, version));
         }});
}

QLineEdit* GoodsDocumentScreen::placeNumber(kit::FormPlacer& at, const QString& documentLookup) {
    m_docno = placeNumberField(at, documentLookup, objectName(), m_def.numbering);
    return m_docno;
}

void GoodsDocumentScreen::staffField(QLineEdit* field) {
    codeField(field, services::CodeTable::Staff, kit::lookupNames::staff, staffCopy());
}

void GoodsDocumentScreen::addLines(kit::Grid* grid, int blankRows, const kit::CodeCell& code,
                                   LineRules rules) {
    m_lines = grid;
    m_codeColumn = code.column;
    m_rules = std::move(rules);
    ListDecl list;
    list.grid = grid;
    list.blankRows = blankRows;
    list.codeCells = {code};
    // A code chosen in the lookup keeps the quantity the line had.
    list.afterCode = [this](int row) {
        setAmounts(row);
        recomputeTotals();
    };
    // The lines are handed to the frame first; the committed connection made next then runs after
    // the frame's own handling of the same commit.
    addList(list);
    // Connected after the frame's check of a typed code, so it runs after it.
    connect(grid->set(), &kit::WorkingSet::committed, this, &GoodsDocumentScreen::lineCommitted);
    connect(grid, &kit::Grid::rowsChanged, this, &GoodsDocumentScreen::recomputeTotals);
}

void GoodsDocumentScreen::setAmounts(int row) {
    kit::WorkingSet* set = m_lines->set();
    const double quantity = set->number(row, m_rules.quantity);
    // Each listed amount is set from its unit column and the row's quantity: with
    // {"Amount","Price"} and quantity 3, Amount becomes lineAmount(Price, 3).
    for (const auto& [amount, unit] : std::as_const(m_rules.amounts))
        set->setValue(row, amount, QVariant::fromValue(lineAmount(set->money(row, unit), quantity)));
}

void GoodsDocumentScreen::lineCommitted(int row, const QString& column) {
    kit::WorkingSet* set = m_lines->set();
    if (is(column, m_codeColumn)) {
        // A typed code starts the line's quantity again.
        set->setValue(row, m_rules.quantity, 0.0);
        setAmounts(row);
    } else if (is(column, m_rules.quantity)) {
        setAmounts(row);
    } else {
        // A unit column recomputes only its own amount. Committing an amount column itself changes
        // no amounts but still refreshes the totals. A column that is neither a unit nor an amount
        // returns without recomputing.
        bool amount = false;
        for (const auto& [amountColumn, unit] : std::as_const(m_rules.amounts)) {
            if (is(column, unit))
                set->setValue(row, amountColumn,
                              QVariant::fromValue(
                                  lineAmount(set->money(row, unit), set->number(row, m_rules.quantity))));
            amount = amount || is(column, unit) || is(column, amountColumn);
        }
        if (!amount)
            return;
    }
    recomputeTotals();
}

Document GoodsDocumentScreen::documentOnScreen() const {
    Document d;
    d.head = head();
    d.lines = m_lines->set()->rows();
    return d;
}

void GoodsDocumentScreen::recomputeTotals() {
    const Document d = documentOnScreen();
    showHead(totalsOf(m_def, d.head, d.lines));
}

QString GoodsDocumentScreen::validate(Command command) {
    // Only the two save commands are checked; any other command passes with an empty message.
    if (command != Command::SaveNew && command != Command::SaveChanges)
        return {};
    // What is stored is what the lines add up to now.
    recomputeTotals();
    // The first line is where a missing line would be typed.
    if (m_lines->set()->rowCount() > 0)
        m_lines->setCurrentCell(0, m_codeColumn);
    return goods::validate(m_def, documentOnScreen(),
                           command == Command::SaveNew ? Save::New : Save::Changes);
}

bool GoodsDocumentScreen::confirmStore(Command command) {
    if (command != Command::SaveNew && command != Command::SaveChanges)
        return true;
    // The stock check gets the same Save mode as validate.
    auto shortfalls = goods::stockShortfalls(session().database(), m_def, documentOnScreen(),
                                             command == Command::SaveNew ? Save::New : Save::Changes);
    // A failed read is not a reason to stop: the save reports the database.
    if (!shortfalls || shortfalls->isEmpty())
        return true;
    return kit::messages::ask(this, goods::shortfallQuestion(*shortfalls));
}

mer::Outcome<> GoodsDocumentScreen::storeNew() {
    const auto r = goods::saveNew(session().database(), m_def, documentOnScreen());
    // The number assigned by the save is shown only when it succeeds.
    if (r.ok())
        m_docno->setText(r->docno);
    return withoutValue(r);
}

mer::Outcome<> GoodsDocumentScreen::storeChanges() {
    return withoutValue(goods::saveChanges(session().database(), m_def, documentOnScreen()));
}

bool GoodsDocumentScreen::loadDocument(const QString& docno) {
    const auto loaded = goods::load(session().database(), m_def, docno);
    const auto* document = storedOf(loaded);
    // A failed or empty load shows nothing and reports false to the frame.
    if (!document)
        return false;
    // The stored totals are shown as stored.
    showDocument(document->head, {{m_lines, document->lines}});
    return true;
}

} // namespace mer::goods
