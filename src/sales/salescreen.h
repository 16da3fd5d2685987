#pragma once
// What the sale screens (tour sale, package sale) share on the document
// frame: the customer's particulars, the tax type and rate, the sales person
// and the commission code, each recalled on leaving its code and filled by
// its lookup; the priced lines beside the five totals, whose amounts follow
// their unit prices and quantity; the payment grid beside the total paid,
// the remainder and the hidden pay type. Totals, payments and pay type are
// recomputed as the user types by the same rules the services apply before
// storing: only lines with a code and payments above 0 count. The third tab
// holds the payment schedule: its dues with what the payments cover of each
// (applied in date order) and what is left, overdue ones in red; a new sale
// proposes it from the total, and a change of the total fits it again.
//
// A sale screen lays out its own head with these pieces and declares its
// lines; see docs/architecture.md, "Sale documents".

#include "kit/documentscreen.h"
#include "kit/grid.h"
#include "sales/services/salecommon.h"
#include "sales/services/schedule.h"

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;

namespace mer::kit {
class NumericEdit;
class SelectorCombo;
} // namespace mer::kit

namespace mer::sales {

class SaleScreen : public kit::DocumentScreen {
    Q_OBJECT
public:
    // `objectName` is also the tag the screen opens its lookups with.
    SaleScreen(kit::ScreenHost& host, const QString& objectName, const QString& caption);

    // Load: the stored document onto the screen (its stored totals, lines
    // and payments), first tab, focus on the number. False when it is not stored.
    bool loadSale(const QString& docno);

    // What the screen holds, as the services take it: the head fields by
    // column, every line as the grid holds it, the payments.
    SaleRecord saleOnScreen() const;

    kit::Grid* lines() const { return m_lines; }
    kit::Grid* payments() const { return m_payments; }
    kit::Grid* schedule() const { return m_schedule; }

    // The dues on the schedule tab, as the services take them.
    QList<SaleDue> duesOnScreen() const;
    // "เสนอกำหนดชำระใหม่": the schedule proposed anew from the total, the
    // sale day, the travel day and the terms.
    void proposeSchedule();
    // "พิมพ์จดหมายแจ้งกำหนดชำระ": the reminder letter of the chosen due of
    // the stored sale whose number is on screen (the due's place among the
    // dues with an amount is its stored Itemno).
    void printReminder();

    void recomputeTotals();
    void recomputePayments();

protected:
    // How the priced lines work: the column whose code makes a line stored,
    // the price picker its button opens (filled for the code in `pickerKey`),
    // the quantity and the amounts that are unit × quantity.
    struct LineRules {
        QString codeColumn;
        QString priceLookup;
        QLineEdit* pickerKey = nullptr;
        QString quantity;
        QList<QPair<QString, QString>> amounts; // amount column ← unit column
    };
    // How the payments are shown.
    struct PaymentLayout {
        QString table;
        QString gridName;
        QStringList captions; // Daypay, Refdoc, Part, Paymoney
        int blankRows = 0;
        QString totalPayLabel, remainLabel;
    };

    // A tab's page with its form of four columns above what follows
    // (the sale screens have two: the sale, the payments).
    PageForm tabForm(int index) { return pageForm(tab(index), 4); }

    const QString& tag() const { return m_tag; }
    // The item of a drop-down whose stored digit is `code`: "2" is the second
    // item. A code that is not a digit of the list selects nothing.
    static void selectDigit(QComboBox* combo, const QString& code);

    // ComboSaletaxtype and EdTaxrate.
    void placeTaxType(kit::FormPlacer& at);
    void placeSalesPerson(kit::FormPlacer& at);
    void placeCommission(kit::FormPlacer& at);
    // The five totals (EdTotalamount … EdTotalall), made before the grid
    // whose F11 goes to the first of them.
    void makeTotalFields();
    // The line grid on `table` with `columns`, its blank rows after Clear,
    // its footer sum of the stored lines' amounts, and beside it the totals.
    kit::Grid* placeLines(QWidget* page, QVBoxLayout* layout, const QString& table, const QString& gridName,
                          const QList<kit::GridColumn>& columns, kit::GridOptions options, int blankRows,
                          LineRules rules);
    // The payment grid below `layout`'s form and the payment totals beside it.
    void placePayments(QWidget* page, QVBoxLayout* layout, const PaymentLayout& shape);
    // The schedule tab (the third): the dues' grid (PaydueGrid) with the sum
    // of the dues, the amount due now, the button that proposes anew and the
    // one that prints the reminder letter of the chosen due through the
    // print target `reminderTarget`.
    void placeSchedule(const QString& reminderTarget);
    // The day the balance falls due before (the tour's first day, the
    // package sale's travel day); invalid when there is none.
    virtual QDate travelDay() const = 0;
    // The terms a proposal follows: the company's (a tour sale takes its
    // tour's own where it has them).
    virtual ScheduleTerms scheduleTerms() const;
    // A due after the travel day is stored only when the clerk says so.
    bool confirmStore(Command command) override;
    // After the travel day or the terms changed: a proposal the clerk has
    // not touched is made anew.
    void proposeAgainUntouched();
    // Head columns a member keeps outside the frame's head fields: added to
    // the head saleOnScreen() hands over, and shown from a loaded head.
    virtual void addOwnHead(db::Row& head) const { Q_UNUSED(head); }
    virtual void showOwnHead(const db::Row& head) { Q_UNUSED(head); }

    // Fields and drop-downs whose change the user makes starts the totals' recomputation.
    void recomputeOnLeave(const QList<kit::NumericEdit*>& fields);
    void recomputeOnChange(const QList<QComboBox*>& combos);
    // Where the price picker's columns go (picker column → line column); the
    // customer, staff and commission fields declare their lookups themselves.
    void declareSaleLookups(const kit::LookupFills::Columns& priceColumns);

    // A committed cell of a line: a quantity or unit sets the line's amounts,
    // then the totals follow; an amount typed by hand only moves the totals.
    virtual void lineCommitted(int row, const QString& column);
    void setLineAmounts(int row);
    // Sum of `column` over the lines that will be stored.
    Money storedLinesSum(QStringView column) const;

    // Before a save: the first line must have its code (the focus goes there).
    QString checkFirstLine(const QString& warning);
    // The payments on screen, as the services take them.
    QList<SalePayment> paymentsOnScreen() const;
    // The figures on screen, as the services take them.
    SaleFigures figuresOnScreen() const;
    // Shows a document's figures and payments without recomputing.
    void showFigures(const SaleFigures& figures);
    void showPayments(const QString& docno, const QList<SalePayment>& payments);
    // After a load: the stored figures, the first tab, the focus on the number.
    void showLoaded(const SaleFigures& figures);
    // Load's display of a stored sale: head, lines and payments, then as
    // showLoaded with its stored figures.
    void showSale(const SaleRecord& sale);
    // The stored sale of `docno` (trimmed, upper case), or nothing.
    virtual Outcome<std::optional<SaleRecord>> loadStored(const QString& docno) = 0;
    bool loadDocument(const QString& docno) override;
    // Runs `fill` with the drop-downs' recomputation held back.
    void filling(const std::function<void()>& fill);
    // Tax rate from the company, every total 0, pay type "1".
    void clearExtra() override;

    QLineEdit* m_docno = nullptr;
    kit::SelectorCombo* m_saletaxtype = nullptr;
    kit::NumericEdit* m_taxrate = nullptr;
    kit::NumericEdit* m_totalamount = nullptr;
    kit::NumericEdit* m_totalreduce = nullptr;
    kit::NumericEdit* m_totaltrade = nullptr;
    kit::NumericEdit* m_totaltax = nullptr;
    kit::NumericEdit* m_totalall = nullptr;
    // The cost of the lines, kept but not shown (package sales).
    kit::NumericEdit* m_totalamountcost = nullptr;
    kit::NumericEdit* m_totalpay = nullptr;
    kit::NumericEdit* m_remain = nullptr;
    kit::SelectorCombo* m_paytype = nullptr;

private:
    void paymentCommitted(int row, const QString& column);
    void sortPayments();
    void openPriceLookup();
    void dueCommitted(int row, const QString& column);
    void sortDues();
    // After the total moved: a proposal the clerk has not touched is made
    // anew, else the last due takes what the others leave.
    void fitScheduleToTotal();
    // What the payments cover of each due, what is left and what is due now.
    void refreshSchedule();
    void showDues(const QList<SaleDue>& dues);

    QString m_tag;
    kit::Grid* m_lines = nullptr;
    kit::Grid* m_payments = nullptr;
    LineRules m_rules;
    kit::Grid* m_schedule = nullptr;
    kit::NumericEdit* m_dueNow = nullptr;
    QString m_reminderTarget;
    // The total the schedule was last proposed or fitted for, and whether
    // the clerk has changed it since (a stored schedule counts as changed).
    Money m_scheduledFor;
    bool m_scheduleEdited = false;
    // Set while Clear or Load fill the fields, so that the drop-downs they
    // set do not start a recomputation half-way.
    bool m_filling = false;
};

} // namespace mer::sales
