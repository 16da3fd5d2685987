/*
 * Connects the dues report to a list for printing reminder letters. DueReportScreen adds an F8
 * command that checks the criteria and runs the chosen report. When the report has rows, F8 opens
 * Frm_repdueletter through the host and hands it those rows under the chosen report's title.
 * DueLetterScreen copies the rows into a read-only table and keeps a parallel list, m_dues, with
 * one entry per table row. Printing reads its keys from m_dues, not from the table cells.
 * registerDueScreens adds both screens to the registry.
 */
#include "reports/duescreens.h"

#include "core/money.h"
#include "core/thaitext.h"
#include "kit/fields.h"
#include "kit/messages.h"
#include "kit/print.h"
#include "kit/screenhost.h"
#include "kit/screenregistry.h"
#include "kit/session.h"
#include "kit/tablefit.h"
#include "reports/services/reportcriteria.h"
#include "reports/services/reportjob.h"
#include "reports/services/reportscreens.h"
#include "sales/services/reminder.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// The letter list's screen name is used both to register the screen and to open it, so the two
// always agree.
const QString kLetterScreen = u"Frm_repdueletter"_s;

} // namespace

DueReportScreen::DueReportScreen(kit::ScreenHost& host)
    : ReportScreen(host, dueReports(),
                   {{u"BtnReminder"_s, u"จดหมายแจ้ง (F8)"_s, u"พิมพ์จดหมายแจ้งกำหนดชำระของรายการในรายงาน"_s,
                     Qt::Key_F8, [this] {
                         // The command goes in as ReportScreen's extra list, so it sits right
                         // after print in the command bar.
                         listForLetters();
                     }}}) {}

// Stops at the first failure, each with its own message: criteria the chosen report rejects, a
// query error, or an empty result. Only a non-empty result reaches the letter list.
void DueReportScreen::listForLetters() {
    const Criteria values = criteria();
    // An empty warning means the values suit the chosen report; any other text is shown and
    // nothing is queried.
    if (const QString warning = criteriaWarning(def(), choice(), values); !warning.isEmpty()) {
        kit::messages::warn(this, warning);
        return;
    }
    // On success the result holds a pointer to the data source, hence the double dereference
    // below.
    auto rows = reportRows(def(), choice(), values, session().database());
    if (!rows) {
        kit::messages::error(this, rows.error());
        return;
    }
    if ((*rows)->rowCount() == 0) {
        kit::messages::warn(this, reportText::nothingToReport);
        return;
    }
    // qobject_cast yields null when the host returns no DueLetterScreen, and then nothing is
    // shown.
    if (auto* letters = qobject_cast<DueLetterScreen*>(host().openScreen(kLetterScreen)))
        letters->showRows(def().choices.at(choice()).title, **rows);
}

DueLetterScreen::DueLetterScreen(kit::ScreenHost& host)
    : Screen(host, kLetterScreen, u"พิมพ์จดหมายแจ้งกำหนดชำระ"_s) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kit::commandBar(
        this, {{u"BtnPrint"_s, u"พิมพ์ (F5)"_s, u"พิมพ์จดหมายแจ้งกำหนดชำระของรายการที่เลือก"_s, Qt::Key_F5,
                [this] {
                    printChosen();
                }},
               {u"BtnExit"_s, u"ออก (F9)"_s, u"กลับสู่โปรแกรมหลัก"_s, Qt::Key_F9, [this] {
                    closeScreen();
                }}}));
    m_title = new QLabel(this);
    m_title->setObjectName(u"LabelTitle"_s);
    layout->addWidget(m_title);
    m_list = new QTableWidget(this);
    m_list->setObjectName(u"GridDues"_s);
    // showRows fills cells by position, and its right alignment depends on this column order.
    m_list->setColumnCount(8);
    m_list->setHorizontalHeaderLabels({u"เลขที่ขาย"_s, u"ประเภท"_s, u"ลูกค้า"_s, u"โทรศัพท์"_s, u"งวด"_s,
                                       u"ครบกำหนด"_s, u"ค้างชำระ"_s, u"เกิน(วัน)"_s});
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->setVisible(false);
    // The table allows only single-row selection, so a double click prints the clicked row, as F5
    // does.
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this] { printChosen(); });
    layout->addWidget(m_list, 1);
    kit::fitColumnsToContents(m_list, kit::Refit::AtEachCall);
}

void DueLetterScreen::showRows(const QString& title, const printing::DataSource& rows) {
    m_title->setText(title);
    const auto column = [&](const char* name) {
        return rows.columnIndex(QString::fromLatin1(name));
    };
    const int docno = column("Docno"), saletype = column("Saletype"), artitle = column("Artitle"),
              arname = column("Arname"), artel = column("Artel"), itemno = column("Itemno"),
              dueday = column("Dueday"), left = column("Left"), days = column("Daysoverdue"),
              doctype = column("Doctype"), remindno = column("Remindno");
    // m_dues is rebuilt in step with the table, so table row r always matches m_dues[r];
    // printChosen relies on this.
    m_dues.clear();
    m_list->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto text = [&](int c) {
            return rows.value(r, c).toString();
        };
        // The customer cell joins Artitle and Arname with no separator. The due day is shown in
        // Buddhist Era style, and the amount left goes through Money for display.
        const QStringList cells{text(docno),
                                text(saletype),
                                text(artitle) + text(arname),
                                text(artel),
                                text(itemno),
                                formatDate(rows.value(r, dueday).toDate(), DateStyle::BuddhistEra),
                                Money::fromDouble(rows.value(r, left).toDouble()).toDisplay(),
                                text(days)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // Columns 4, 6 and 7 (installment, amount left, days overdue) are right-aligned as
            // numbers.
            if (c >= 6 || c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_list->setItem(r, c, item);
        }
        // The third field of Due takes the Remindno column, and printChosen sends it as the second
        // key.
        m_dues.append({text(docno), text(doctype), rows.value(r, remindno).toLongLong()});
    }
    // The window opens as wide as the columns need and a screenful of rows
    // high; later lists keep that and widen a column that needs it.
    kit::fitColumnsToContents(m_list, kit::Refit::AtEachCall);
    // With no rows nothing is selected, so F5 then shows the no-due warning.
    if (rows.rowCount() > 0)
        m_list->selectRow(0);
    m_list->setFocus();
}

// currentRow is -1 when nothing is current. Out-of-range rows warn; any other row prints through
// the reminder target for its document type, keyed by sale number and that number as text.
void DueLetterScreen::printChosen() {
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_dues.size()) {
        kit::messages::warn(this, sales::kNoDueChosen);
        return;
    }
    const Due& due = m_dues.at(row);
    kit::report(this, kit::printThrough(*this, sales::reminderTarget(due.doctype),
                                        {.key = due.docno, .secondKey = QString::number(due.itemno)}));
}

// registerReportScreens calls this after it has added a plain ReportScreen for every descriptor,
// so this entry comes later for the dues screen's name.
void registerDueScreens() {
    kit::ScreenRegistry::instance().add({
        {dueReports().screen, kit::screenOf<DueReportScreen>()},
        {kLetterScreen, kit::screenOf<DueLetterScreen>()},
    });
}

} // namespace mer::reports
