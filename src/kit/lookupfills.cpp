/*
 * Applies a chosen lookup row to the screen that asked for it, following the entries the screen
 * declared with fields, cells or call. take walks the entries in order and acts on the first whose
 * lookup and tag both match, ignoring case. That entry passes the row to a callback, writes
 * columns into the focused row of a grid, or writes columns into named controls through
 * writeControl, and then moves the focus.
 */
#include "kit/lookupfills.h"

#include "core/money.h"
#include "db/sql.h"
#include "kit/dateedit.h"
#include "kit/grid.h"
#include "kit/numericedit.h"
#include "kit/selectorcombo.h"
#include "kit/workingset.h"

#include <QTableView>

namespace mer::kit {

namespace {

bool matches(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// The casts are tried in order and the first match wins, so a control that is a SelectorCombo gets
// setCode rather than setCurrentText. A numeric field takes a Money value as it is and anything
// else through db::money. A control of none of these kinds is left unchanged.
void writeControl(QWidget* control, const QVariant& v) {
    if (auto* numeric = qobject_cast<NumericEdit*>(control))
        numeric->setValue(v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : db::money(v));
    else if (auto* date = qobject_cast<DateEdit*>(control))
        date->setDateOrEmpty(v.toDate());
    else if (auto* codes = qobject_cast<SelectorCombo*>(control))
        codes->setCode(v.toString());
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentText(v.toString());
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(v.toString());
}

LookupFills& LookupFills::fields(const QString& lookup, const QString& tag, Columns columns,
                                 const QString& focus) {
    m_entries.append({lookup, tag, std::move(columns), focus, nullptr, {}, {}});
    return *this;
}

LookupFills& LookupFills::cells(const QString& lookup, const QString& tag, Grid* grid, Columns columns,
                                std::function<void(int row)> then) {
    m_entries.append({lookup, tag, std::move(columns), {}, grid, std::move(then), {}});
    return *this;
}

LookupFills& LookupFills::call(const QString& lookup, const QString& tag,
                               std::function<void(const LookupRow& row)> take) {
    m_entries.append({lookup, tag, {}, {}, nullptr, {}, std::move(take)});
    return *this;
}

bool LookupFills::take(QWidget* screen, const LookupChoice& choice) const {
    for (const Entry& e : m_entries) {
        // A later entry with the same lookup and tag is never reached.
        if (!matches(e.lookup, choice.lookup) || !matches(e.tag, choice.tag))
            continue;
        // A callback entry ignores any columns and takes the whole row.
        if (e.take) {
            e.take(choice.row);
            return true;
        }
        if (e.grid) {
            const int row = e.grid->currentRow();
            // A grid with no focused row still counts as handled: true is returned with nothing
            // written and no focus moved.
            if (row < 0)
                return true;
            for (const auto& [column, cell] : e.columns) {
                QVariant v = lookupValue(choice.row, column);
                // The working sets keep amounts as exact text until they hold Money themselves.
                if (v.metaType() == QMetaType::fromType<Money>())
                    v = v.value<Money>().toDecimalString();
                e.grid->set()->setValue(row, cell, v);
            }
            if (e.then)
                e.then(row);
            focusInScreen(e.grid->view());
            return true;
        }
        // Controls missing from the screen are skipped; the first one found, in the order of
        // columns, is the default focus.
        QWidget* first = nullptr;
        for (const auto& [column, name] : e.columns) {
            auto* control = screen->findChild<QWidget*>(name);
            if (!control)
                continue;
            if (!first)
                first = control;
            writeControl(control, lookupValue(choice.row, column));
        }
        QWidget* focus = e.focus.isEmpty() ? first : screen->findChild<QWidget*>(e.focus);
        // When the named focus control is not found, or no control was written, the screen itself
        // takes the focus.
        focusInScreen(focus ? focus : screen);
        return true;
    }
    return false;
}

} // namespace mer::kit
