#pragma once
// What a screen declares about the lookups it opens: for each lookup and tag,
// which column of the chosen row goes into which of its controls, or into
// which column of a grid's focused row. The screen keeps one and hands every
// LookupChoice to take():
//
//     m_fills.fields(u"Frm_seekpersoncode"_s, u"Frm_saletour"_s,
//                    {{u"Personcode"_s, u"EdPersoncode"_s}, {u"Personname"_s, u"EdPersonname"_s}});
//     m_fills.cells(u"Frm_seekrecvcode"_s, u"Frm_tourlist"_s, priceGrid,
//                   {{u"recvcode"_s, u"Recvcode"_s}, {u"recvdes"_s, u"Recvdes"_s}});

#include "kit/lookup.h"

#include <QList>
#include <QPair>

#include <functional>

namespace mer::kit {

class Grid;

class LookupFills {
public:
    using Columns = QList<QPair<QString, QString>>; // row column → control, or grid column

    // `columns` into the screen's controls, found by object name (a missing
    // one is skipped); then the focus goes to `focus`, by default the first
    // control written.
    LookupFills& fields(const QString& lookup, const QString& tag, Columns columns,
                        const QString& focus = {});
    // `columns` into the focused row of `grid` (nothing when no row is
    // focused); `then(row)` runs after, and the grid takes the focus.
    LookupFills& cells(const QString& lookup, const QString& tag, Grid* grid, Columns columns,
                       std::function<void(int row)> then = {});
    // The row goes to `take` (a row that opens a record, or more than copies).
    LookupFills& call(const QString& lookup, const QString& tag,
                      std::function<void(const LookupRow& row)> take);

    // Applies the entry for the choice's lookup and tag to `screen`; false
    // (and nothing changed) when the screen declared none.
    bool take(QWidget* screen, const LookupChoice& choice) const;

private:
    struct Entry {
        QString lookup, tag;
        Columns columns;
        QString focus;
        Grid* grid = nullptr;
        std::function<void(int row)> then;
        std::function<void(const LookupRow& row)> take;
    };
    QList<Entry> m_entries;
};

// Writes a row's value into a control as its kind takes it: a numeric field
// the amount, a date field the date, a drop-down of codes the item of that
// code, another drop-down or a line edit the text.
void writeControl(QWidget* control, const QVariant& value);

} // namespace mer::kit
