/*
 * A modal dialog showing the change history of one record. It reads the entries for the record's
 * table and key, shows each as a top-level tree row, and shows the columns that entry changed as
 * children. While filling, it keeps the earliest valid entry day in m_first. print uses that day
 * as the start of the change-history report's date range. registerHistoryWindow installs the
 * opener, which builds the window on the stack and runs it modally, so the calling screen outlives
 * it.
 */
#include "reports/historywindow.h"

#include "db/history.h"
#include "kit/fields.h"
#include "kit/messages.h"
#include "kit/print.h"
#include "kit/screen.h"
#include "kit/session.h"
#include "reports/services/reportjob.h"
#include "reports/services/reportscreens.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace history = db::history;

// The dialog keeps a reference to the calling screen for the session and database; exec in the
// opener guarantees the screen is still alive.
HistoryWindow::HistoryWindow(kit::Screen& screen, const kit::HistoryRecord& record)
    : QDialog(&screen)
    , m_screen(screen)
    , m_record(record) {
    setObjectName(u"Frm_history"_s);
    setWindowTitle(u"ประวัติการแก้ไข"_s);
    auto* layout = new QVBoxLayout(this);
    // The trim keeps an empty caption or key from leaving a stray space before the key help.
    auto* what = new QLabel(QString(history::tableCaption(record.table) + u' ' + record.key).trimmed() +
                                u"   (Enter หรือ → เปิดรายละเอียด, ← ปิด, F5 พิมพ์, F9 หรือ Esc ออก)"_s,
                            this);
    what->setObjectName(u"LabelRecord"_s);
    layout->addWidget(what);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(u"TreeHistory"_s);
    m_tree->setColumnCount(5);
    m_tree->setHeaderLabels(
        {u"เวลา / ข้อมูล"_s, u"รายการ / ช่องข้อมูล"_s, u"ผู้ใช้ / ค่าเดิม"_s, u"เครื่อง / ค่าใหม่"_s, u"หน้าจอ"_s});
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->header()->setStretchLastSection(true);
    layout->addWidget(m_tree, 1);
    auto* buttons = new QHBoxLayout;
    auto* printButton = new QPushButton(u"พิมพ์ (F5)"_s, this);
    printButton->setObjectName(u"BtnPrint"_s);
    // Buttons take no focus, so a click leaves focus in the tree and the arrow and Enter keys keep
    // working.
    printButton->setFocusPolicy(Qt::NoFocus);
    auto* exitButton = new QPushButton(u"ออก (F9)"_s, this);
    exitButton->setObjectName(u"BtnExit"_s);
    exitButton->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(printButton);
    buttons->addWidget(exitButton);
    buttons->addStretch();
    // Inserted at index 0, so the buttons sit above the label and tree even though they were built
    // last.
    layout->insertLayout(0, buttons);
    connect(printButton, &QPushButton::clicked, this, &HistoryWindow::print);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    new QShortcut(QKeySequence(Qt::Key_F5), this, [this] { print(); });
    // Esc already rejects through QDialog; F9 closes the same way.
    new QShortcut(QKeySequence(Qt::Key_F9), this, [this] { reject(); });
    // Enter opens and closes an entry, as the arrows do.
    connect(m_tree, &QTreeWidget::itemActivated, this,
            [](QTreeWidgetItem* item) { item->setExpanded(!item->isExpanded()); });
    // Within 1366 x 768 with the main window's frame around it.
    resize(1100, 560);
    // fill runs before focus is given, so the tree already has its current item.
    fill();
    m_tree->setFocus();
}

// The tree is cleared and filled from the history read for this table and key. On a read error the
// message is shown and the tree stays empty, with no placeholder row.
void HistoryWindow::fill() {
    m_tree->clear();
    history::Filter filter;
    filter.table = m_record.table;
    filter.key = m_record.key;
    auto read = history::read(m_screen.session().database(), filter);
    if (!read) {
        kit::messages::error(this, read.error());
        return;
    }
    for (const history::Entry& e : std::as_const(*read)) {
        // The kind label gets ": note" appended only when the entry has a note.
        auto* item =
            new QTreeWidgetItem(m_tree, QStringList{history::shownTime(e),
                                                    history::kindLabel(e.kind) +
                                                        (e.note.isEmpty() ? QString() : u": "_s + e.note),
                                                    e.user, e.host, e.source});
        // Only the leading yyyy-MM-dd part of the local time is parsed; an entry whose text does
        // not parse leaves m_first as it is.
        const QDate day = QDate::fromString(e.local.left(10), Qt::ISODate);
        if (day.isValid() && (!m_first.isValid() || day < m_first))
            m_first = day;
        for (const history::Line& l : e.lines) {
            // A line's note, when present, replaces its new value; the old value always goes
            // through shownValue.
            const QString value =
                l.note.isEmpty() ? history::shownValue(l.table, l.column, l.newValue) : l.note;
            new QTreeWidgetItem(item, QStringList{history::tableCaption(l.table) + u' ' + l.rowKey,
                                                  history::columnCaption(l.table, l.column),
                                                  history::shownValue(l.table, l.column, l.oldValue), value,
                                                  QString()});
        }
    }
    // With no entries a single placeholder row is added, so the tree still has one top-level row.
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    else
        new QTreeWidgetItem(m_tree, {u"ยังไม่มีประวัติการแก้ไข"_s});
    // Every column but the last gets a fixed width, 260 for column 1 and 200 for the others; the
    // last stretches.
    for (int c = 0; c < m_tree->columnCount() - 1; ++c)
        m_tree->setColumnWidth(c, c == 1 ? 260 : 200);
}

// Prints the first report of the change-history family for this record. The range starts at the
// earliest entry day, or the session's today when none parsed, and ends at the system's current
// date. User and host are left blank, the table is written as "code : caption", and the key is the
// record's key.
void HistoryWindow::print() {
    kit::Session& s = m_screen.session();
    const ReportScreenDef& def = changeHistoryReports();
    Criteria criteria;
    criteria.set(u"daybegin"_s, m_first.isValid() ? m_first : s.today());
    criteria.set(u"dayend"_s, QDate::currentDate());
    criteria.set(u"histuser"_s, QString());
    criteria.set(u"histhost"_s, QString());
    criteria.set(u"histtable"_s, QString(m_record.table + u" : "_s + history::tableCaption(m_record.table)));
    criteria.set(u"histkey"_s, m_record.key);
    kit::report(this, kit::presentOutcome(
                          this, reportJob(def, 0, criteria, {s.database(), s.company().name, s.dataDir()})));
}

void registerHistoryWindow() {
    // exec blocks until the dialog closes, and the stack-held window is destroyed right after.
    kit::setHistoryOpener([](kit::Screen& screen, const kit::HistoryRecord& record) {
        HistoryWindow window(screen, record);
        window.exec();
    });
}

} // namespace mer::reports
