/*
 * Builds the generic lookup window from a LookupDef: a command bar, the search field, one radio
 * button per mode, date fields when the definition has date modes, an optional status drop-down,
 * and the result grid over a LookupRowsModel. Checking a mode runs showMode, which swaps the
 * search text for the date range. F7 runs search, which calls the definition's search function
 * with a LookupQuery and loads the rows, and F6 runs clear. choose acts only once the list has
 * been searched or cleared; it then hands the current row to the caller through deliver and
 * closes.
 */
#include "kit/lookupdialog.h"

#include "kit/dateedit.h"
#include "kit/messages.h"
#include "kit/screenhost.h"
#include "kit/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

// Shown when the user chooses from a list that was searched or cleared but holds no rows.
const QString kNothingToChoose = u"ไม่พบข้อมูลที่ต้องการเลือก"_s;

} // namespace

// The order matters: LookupQuery::mode is the position of the checked radio in this list.
QStringList LookupDef::defaultModes() {
    return {u"ค้นจากรายละเอียดข้างหน้า"_s, u"ค้นจากรายละเอียดข้างหลัง"_s, u"ค้นจากรายละเอียดบางคำในกลุ่ม"_s,
            u"ค้นจากรหัส"_s};
}

// Each mode's caption and SearchBy go into parallel lists, so the checked radio's index picks the
// search; only mode 0 shows the date range, and F6 empties the list. The search function keeps the
// table by address, so `table` must outlive the lookup.
LookupDef documentLookupDef(const QString& screen, const QString& caption, const db::TableDef& table,
                            QList<DocumentLookupMode> modes, QList<LookupColumn> columns) {
    LookupDef s;
    s.screen = screen;
    s.caption = caption;
    s.modes.clear();
    QList<services::SearchBy> searches;
    for (const DocumentLookupMode& m : modes) {
        s.modes << m.caption;
        searches << m.by;
    }
    s.dateModes = {0};
    s.clearEmptiesList = true;
    QStringList listed;
    for (const LookupColumn& c : columns)
        listed << c.column;
    s.columns = std::move(columns);
    const db::TableDef* head = &table;
    s.search = [head, searches, listed](const db::Database& db, const LookupQuery& q) -> Outcome<LookupRows> {
        // The mode is clamped into the list: with three searches, mode 5 uses the third (index 2).
        const services::SearchBy& by = searches.at(qBound(0, q.mode, static_cast<int>(searches.size()) - 1));
        return services::searchDocuments(db, *head, by, q.text, q.from, q.to, listed);
    };
    return s;
}

LookupDialog::LookupDialog(ScreenHost& host, LookupDef desc)
    : Lookup(host, desc.screen, desc.caption)
    , m_desc(std::move(desc)) {
    auto* layout = new QVBoxLayout(this);

    addCommandBar(
        layout, m_desc.maintenance, [this] { clear(); }, [this] { search(); });

    m_form = new QGridLayout;
    m_seekLabel = new QLabel(u"รายละเอียดที่ต้องการค้นหา"_s, this);
    m_seek = new QLineEdit(this);
    m_seek->setObjectName(u"EdSeek"_s);
    m_seekLabel->setBuddy(m_seek);
    m_form->addWidget(m_seekLabel, 0, 0);
    m_form->addWidget(m_seek, 0, 1, 1, 3);
    auto* group = new QGroupBox(u"เงื่อนไขการค้นหา"_s, this);
    auto* groupLayout = new QGridLayout(group);
    // Radios are laid out two per row, so mode 2 goes to row 1, column 0; their object names count
    // from 1.
    for (int i = 0; i < m_desc.modes.size(); ++i) {
        auto* radio = new QRadioButton(m_desc.modes.at(i), group);
        radio->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        groupLayout->addWidget(radio, i / 2, i % 2);
        m_modes.append(radio);
    }
    m_form->addWidget(group, 1, 0, 1, 4);
    if (!m_desc.dateModes.isEmpty()) {
        auto* fromLabel = new QLabel(u"ตั้งแต่วันที่"_s, this);
        auto* toLabel = new QLabel(u"ถึงวันที่"_s, this);
        m_from = new DateEdit(this);
        m_to = new DateEdit(this);
        m_from->setObjectName(u"EdBeginDate"_s);
        m_to->setObjectName(u"EdEndDate"_s);
        m_form->addWidget(fromLabel, 2, 0);
        m_form->addWidget(m_from, 2, 1);
        m_form->addWidget(toLabel, 2, 2);
        m_form->addWidget(m_to, 2, 3);
        m_dateWidgets = {fromLabel, toLabel, m_from, m_to};
        // The modes need this wiring only when a date range exists. toggled fires both for the
        // radio that goes off and for the one that goes on, and the `on` test makes showMode run
        // once per change.
        for (QRadioButton* radio : std::as_const(m_modes))
            connect(radio, &QRadioButton::toggled, this, [this](bool on) {
                if (on)
                    showMode();
            });
    }
    if (m_desc.statusFilter) {
        m_status = new QComboBox(this);
        m_status->setObjectName(m_desc.statusFilter->control);
        m_status->addItems(m_desc.statusFilter->items);
        auto* filterButton = new QPushButton(u"กรอง"_s, this);
        filterButton->setObjectName(u"BtnFilter"_s);
        filterButton->setToolTip(u"กรอง"_s);
        connect(filterButton, &QPushButton::clicked, this, &LookupDialog::applyStatusFilter);
        // The status row goes below the rows already in use, so it lands after the date row when
        // there is one.
        const int row = m_form->rowCount();
        m_form->addWidget(new QLabel(u"สถานะ"_s, this), row, 0);
        m_form->addWidget(m_status, row, 1);
        m_form->addWidget(filterButton, row, 2);
    }
    layout->addLayout(m_form);

    m_model = new LookupRowsModel(m_desc.columns, this);
    m_grid = resultList(this, u"GridSeek"_s, m_model);
    m_grid->setAlternatingRowColors(true);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);

    resize(860, 500);
    // An out-of-range firstMode leaves every radio unchecked, and mode() then reads as 0.
    if (m_desc.firstMode >= 0 && m_desc.firstMode < m_modes.size())
        m_modes.at(m_desc.firstMode)->setChecked(true);
    // With clearEmptiesList, clear() sets up the first mode, the dates and an empty list that
    // already counts as searched. Otherwise showMode only arranges the fields, and choose does
    // nothing until the first search.
    if (m_desc.clearEmptiesList)
        LookupDialog::clear();
    else
        showMode();
}

LookupDialog::~LookupDialog() = default;

int LookupDialog::rowCount() const {
    return m_model->rowCount();
}

// Falls back to 0 when no radio is checked, which includes a definition with no modes.
int LookupDialog::mode() const {
    for (int i = 0; i < m_modes.size(); ++i)
        if (m_modes.at(i)->isChecked())
            return i;
    return 0;
}

bool LookupDialog::isDateMode(int mode) const {
    return m_desc.dateModes.contains(mode);
}

void LookupDialog::showMode() {
    const bool byDate = isDateMode(mode());
    m_seekLabel->setVisible(!byDate);
    m_seek->setVisible(!byDate);
    for (QWidget* w : std::as_const(m_dateWidgets))
        w->setVisible(byDate);
    // Without date widgets there is nothing to swap: focus goes to the search text, which keeps
    // what it holds.
    if (m_dateWidgets.isEmpty()) {
        m_seek->setFocus();
        return;
    }
    // Switching into a date mode resets both ends to today; switching out empties the search text.
    if (byDate) {
        m_from->setDate(session().today());
        m_to->setDate(session().today());
        m_from->setFocus(Qt::OtherFocusReason);
    } else {
        m_seek->clear();
        m_seek->setFocus(Qt::OtherFocusReason);
    }
}

void LookupDialog::setRowFilter(std::function<bool(const LookupRow&)> keep) {
    m_model->setFilter(std::move(keep));
    // The model reset loses the current row, so the first kept row is made current again.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void LookupDialog::search() {
    if (!m_desc.search)
        return;
    // The search text is sent even in a date mode. The dates are sent only when date fields exist;
    // otherwise from and to stay null QDates.
    LookupQuery query{mode(), m_seek->text()};
    if (m_from) {
        query.from = m_from->date();
        query.to = m_to->date();
    }
    auto rows = m_desc.search(session().database(), query);
    // On failure the error is shown, and the previous rows and the searched state stay as they
    // were.
    if (!rows) {
        messages::error(this, rows.error());
        return;
    }
    m_model->setRows(std::move(rows).value());
    m_searched = true;
    // An empty result leaves the focus where it was.
    if (m_model->rowCount() > 0) {
        m_grid->setCurrentIndex(m_model->index(0, 0));
        m_grid->setFocus();
    }
}

void LookupDialog::applyStatusFilter() {
    if (!m_status)
        return;
    // Only the first letter of the item counts: an item starting with B keeps the rows whose
    // status column reads exactly B (case-sensitive), and an item starting with A drops the
    // filter.
    const QString code = m_status->currentText().left(1);
    const QString column = m_desc.statusFilter->column;
    if (code == u"A")
        setRowFilter({});
    else
        setRowFilter(
            [code, column](const LookupRow& row) { return lookupValue(row, column).toString() == code; });
}

void LookupDialog::clear() {
    if (m_status) {
        m_status->setCurrentIndex(0);
        setRowFilter({});
    }
    if (m_modes.isEmpty())
        return;
    // firstMode is clamped here: with four modes, a firstMode of 7 checks the fourth.
    const int first = qBound(0, m_desc.firstMode, static_cast<int>(m_modes.size()) - 1);
    // Checking the radio fires toggled, which runs showMode when the definition has date modes.
    if (!m_desc.clearEmptiesList) {
        m_modes.at(first)->setChecked(true);
        m_modes.at(first)->setFocus();
        m_seek->clear();
        return;
    }
    // The list is emptied but counts as searched: choosing from it now warns
    // that there is nothing to choose.
    const QSignalBlocker quiet(m_modes.at(first));
    // The blocker stops the first radio's toggled from running showMode; showMode runs once below
    // instead, after the text is cleared.
    m_modes.at(first)->setChecked(true);
    m_seek->clear();
    showMode();
    // showMode sets the dates only when the first mode is a date mode; here they are reset in
    // every case.
    if (m_from) {
        m_from->setDate(session().today());
        m_to->setDate(session().today());
    }
    m_model->setRows({});
    m_searched = true;
}

void LookupDialog::choose() {
    if (!m_searched)
        return;
    if (m_model->rowCount() == 0) {
        messages::warn(this, kNothingToChoose);
        return;
    }
    // With no current index the first listed row is delivered. The index counts rows after the
    // filter, and the model's row() maps it back to the found rows.
    const QModelIndex current = m_grid->currentIndex();
    deliver(m_model->row(current.isValid() ? current.row() : 0));
    closeScreen();
}

} // namespace mer::kit
