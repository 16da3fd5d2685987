/*
 * Shows a WorkingSet as an editable table. Grid sets up a QTableView over the set with only the
 * declared columns, ordered and sized as declared, adds row buttons, and keeps optional footer
 * sums that refresh on every data, reset, insert and remove signal of the set. GridDelegate makes
 * each cell's editor from its column's editor kind, draws and handles a lookup button in lookup
 * cells, and turns Enter, Tab and the arrow keys inside an editor into commit, close and move. The
 * view's event filter and the delegate both move across cells through moveAcross, which skips
 * read-only columns and wraps to the next row. Lookups are only signalled through lookupRequested;
 * the grid fills no values from them itself.
 */
#include "kit/grid.h"

#include "kit/dateedit.h"
#include "kit/numericedit.h"
#include "kit/screen.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

// The widest a grid asks to be: what is left of a 1366-pixel screen beside
// the side bar and the screen's own margins.
constexpr int kWidestGrid = 1060;

} // namespace

// Declared columns are found in the set by name; a name the set lacks asserts in debug builds and
// is otherwise skipped.
Grid::Grid(WorkingSet* set, QList<GridColumn> columns, GridOptions options, QWidget* parent)
    : QWidget(parent)
    , m_set(set)
    , m_columns(std::move(columns))
    , m_options(std::move(options))
    , m_view(new QTableView(this)) {
    m_view->setModel(set);
    m_view->setItemDelegate(new GridDelegate(this));
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Moving to a cell does not open it; typing, a double click or the
    // platform's edit key do.
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::EditKeyPressed);
    // Rows and headings tall enough for Thai marks above and below a line.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->horizontalHeader()->setMinimumHeight(m_view->horizontalHeader()->fontMetrics().height() + 10);
    // Tab and Backtab are left to eventFilter below, which moves with moveAcross instead of the
    // view's own cell walk.
    m_view->setTabKeyNavigation(false);

    // Only the declared columns show, in the declared order.
    QStringList visible;
    // Every set column is hidden first, then each declared one is shown and moved to its declared
    // position, so the visual order follows m_columns whatever the set's order.
    for (int c = 0; c < set->columnCount(); ++c)
        m_view->setColumnHidden(c, true);
    for (int i = 0; i < m_columns.size(); ++i) {
        const GridColumn& gc = m_columns.at(i);
        const int c = set->columnIndex(gc.name);
        Q_ASSERT_X(c >= 0, "Grid", "column not in the list table");
        if (c < 0)
            continue;
        set->setCaption(gc.name, gc.caption);
        set->setReadOnly(gc.name, gc.readOnly);
        m_view->setColumnHidden(c, false);
        // visualIndex is read afresh at each step because earlier moves shift the sections.
        m_view->horizontalHeader()->moveSection(m_view->horizontalHeader()->visualIndex(c), i);
        m_view->setColumnWidth(c, naturalWidth(gc));
        visible << gc.gridName();
    }
    // Text columns share what the others leave, so names read whole and the
    // last column never hides under the scroll bar. When the columns need more
    // than a laptop's screen gives, the text columns keep their own width and
    // the grid scrolls sideways rather than squeezing them.
    int least = m_view->verticalHeader()->sizeHint().width() + 24; // row numbers and scroll bar
    // least adds up what each column needs: a wide text column at least 90, its declared width or
    // its heading plus 28, and any other column its natural width.
    QList<int> stretching;
    for (const GridColumn& gc : std::as_const(m_columns)) {
        if (gc.editor == GridColumn::Editor::Text && !narrowText(gc)) {
            stretching << set->columnIndex(gc.name);
            least += std::max(
                {90, gc.width, m_view->horizontalHeader()->fontMetrics().horizontalAdvance(gc.caption) + 28});
        } else {
            least += naturalWidth(gc);
        }
    }
    // Example: if the columns add up to 900, the text columns stretch to share the rest; at 1200
    // they keep their width, the minimum width stops at 1060 and the view scrolls sideways.
    if (least <= kWidestGrid) {
        for (int c : std::as_const(stretching))
            m_view->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    }
    m_view->setMinimumWidth(qMin(least, kWidestGrid));
    // With no stretching column, or when they were not set to stretch, the last section takes the
    // leftover room instead.
    if (stretching.isEmpty() || least > kWidestGrid)
        m_view->horizontalHeader()->setStretchLastSection(true);
    // Tests and the rights gate find columns by these names.
    m_view->setProperty("columnNames", visible);
    m_view->installEventFilter(this);

    auto* buttons = new QVBoxLayout;
    auto* plus = smallButton(this, u"BtnPlus"_s, u"+"_s, u"เพิ่มรายการ (Ins)"_s);
    auto* minus = smallButton(this, u"BtnMinus"_s, u"-"_s, u"ลบรายการ (Del)"_s);
    connect(plus, &QToolButton::clicked, this, &Grid::appendRow);
    connect(minus, &QToolButton::clicked, this, &Grid::removeCurrentRow);
    buttons->addWidget(plus);
    buttons->addWidget(minus);
    // The plus and minus buttons are always made, only hidden when rowButtons is off; the Insert
    // and Delete keys depend on gridKeys instead.
    plus->setVisible(m_options.rowButtons);
    minus->setVisible(m_options.rowButtons);
    if (m_options.renumberButton) {
        auto* number = smallButton(this, u"BtnRenumber"_s, u"i"_s, u"เรียงลำดับรายการ"_s);
        connect(number, &QToolButton::clicked, this, &Grid::renumber);
        buttons->addWidget(number);
    }
    buttons->addStretch();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_view);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(body, 1);
    outer->addLayout(buttons);

    // Every change to the set's rows or data recomputes all footer sums.
    connect(set, &QAbstractItemModel::dataChanged, this, &Grid::updateFooter);
    connect(set, &QAbstractItemModel::modelReset, this, &Grid::updateFooter);
    connect(set, &QAbstractItemModel::rowsInserted, this, &Grid::updateFooter);
    connect(set, &QAbstractItemModel::rowsRemoved, this, &Grid::updateFooter);
}

// A text column declared narrow (a line number kept as text) keeps its width
// instead of sharing the room with the descriptions.
bool Grid::narrowText(const GridColumn& gc) {
    // Only a text column with a declared width from 1 to 99 counts as narrow; width 0 means none
    // was declared.
    return gc.editor == GridColumn::Editor::Text && gc.width > 0 && gc.width < 100;
}

// Returns the largest of the heading's width plus 28, what the editor kind needs for a typical
// value, and the declared width.
int Grid::naturalWidth(const GridColumn& gc) const {
    // Wide enough for its heading and for the values the column holds: a code
    // of ten characters, an amount in the millions, a date with its pop-up.
    const QFontMetrics cell = m_view->fontMetrics();
    const int heading = m_view->horizontalHeader()->fontMetrics().horizontalAdvance(gc.caption) + 28;
    int content = 0;
    switch (gc.editor) {
    case GridColumn::Editor::Code:
        // Codes are capitals and digits; ten of a typical mix, not ten of
        // the widest letter, so the descriptions beside keep their room.
        content = cell.horizontalAdvance(u"TR2026A001"_s) + (gc.lookup ? 28 : 8);
        break;
    case GridColumn::Editor::Number:
        // The line number counts lines, not money.
        content = gc.name == m_options.numberColumn ? cell.horizontalAdvance(u"9999"_s) + 12
                                                    : cell.horizontalAdvance(u"99,999,999.99"_s) + 12;
        break;
    case GridColumn::Editor::Date:
        content = cell.horizontalAdvance(u"00/00/00000"_s) + 36;
        break;
    case GridColumn::Editor::Choice:
        for (const QString& choice : gc.choices)
            content = qMax(content, cell.horizontalAdvance(choice) + 36);
        break;
    case GridColumn::Editor::Text:
        // A narrow text column takes no content width, so its declared width or heading decides; a
        // wide one is sized for a sample description.
        content = narrowText(gc) ? 0 : cell.horizontalAdvance(u"ชื่อรายการที่ยาวพอสมควร"_s);
        break;
    }
    return std::max({heading, content, gc.width});
}

// Tries the grid name of a declared column in any case, then the name with a "Gv" prefix dropped,
// then the set's own column name; e.g. "GvTourprice" resolves to the Tourprice column when no
// declared grid name matches.
int Grid::columnOf(QStringView name) const {
    for (const GridColumn& gc : m_columns)
        if (name.compare(gc.gridName(), Qt::CaseInsensitive) == 0)
            return m_set->columnIndex(gc.name);
    QStringView n = name;
    if (n.startsWith(u"Gv"))
        if (const int c = m_set->columnIndex(n.mid(2)); c >= 0)
            return c;
    return m_set->columnIndex(name);
}

// Maps a name to the declared column that shows the same set column; a set column the grid did not
// declare gives nullptr.
const GridColumn* Grid::column(QStringView name) const {
    const int c = columnOf(name);
    for (const GridColumn& gc : m_columns)
        if (m_set->columnIndex(gc.name) == c)
            return &gc;
    return nullptr;
}

int Grid::currentRow() const {
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void Grid::setCurrentCell(int row, QStringView column) {
    m_view->setCurrentIndex(m_set->index(row, columnOf(column)));
}

// With a numberColumn, the new row's number is the row count after appending, e.g. the third row
// gets 3. The cursor goes to the first declared column that is not read-only, or to set column 0
// when all are read-only.
void Grid::appendRow() {
    const int row = m_set->appendBlankRow();
    if (!m_options.numberColumn.isEmpty())
        m_set->setValue(row, m_options.numberColumn, m_set->rowCount());
    int first = 0;
    for (const GridColumn& gc : m_columns)
        if (!gc.readOnly) {
            first = m_set->columnIndex(gc.name);
            break;
        }
    m_view->setCurrentIndex(m_set->index(row, first));
    emit rowsChanged();
}

void Grid::removeCurrentRow() {
    // No current cell: nothing is removed and rowsChanged is not emitted.
    const int row = currentRow();
    if (row < 0)
        return;
    m_set->removeRowAt(row);
    emit rowsChanged();
}

// Keeps the current column, or the number column when there is none, and moves to the first row.
void Grid::renumber() {
    if (m_options.numberColumn.isEmpty() || m_set->rowCount() == 0)
        return;
    m_set->renumber(m_options.numberColumn);
    m_view->setCurrentIndex(m_set->index(0, m_view->currentIndex().isValid()
                                                ? m_view->currentIndex().column()
                                                : columnOf(m_options.numberColumn)));
}

// The footer widget is made on the first call and added under the view in the body layout, which
// is item 0 of the grid's outer layout; later calls only add a label. counts, when given, decides
// which rows take part.
void Grid::addFooterSum(QStringView column, std::function<bool(int row)> counts) {
    if (!m_footer) {
        m_footer = new QWidget(this);
        auto* l = new QHBoxLayout(m_footer);
        l->setContentsMargins(0, 0, 0, 0);
        l->addStretch();
        static_cast<QVBoxLayout*>(static_cast<QHBoxLayout*>(layout())->itemAt(0)->layout())
            ->addWidget(m_footer);
    }
    auto* label = new QLabel(m_footer);
    label->setObjectName(u"Sum"_s + column.toString());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_footer->layout()->addWidget(label);
    m_sums.append({column.toString(), label, std::move(counts)});
    updateFooter();
}

// A column registered with addFooterSum is summed with its row filter, matched in any case; any
// other column sums every row.
Money Grid::footerSum(QStringView column) const {
    for (const FooterSum& s : m_sums)
        if (s.column.compare(column, Qt::CaseInsensitive) == 0)
            return m_set->sumMoney(s.column, s.counts);
    return m_set->sumMoney(column);
}

void Grid::updateFooter() {
    for (const FooterSum& s : std::as_const(m_sums))
        s.label->setText(NumericEdit::format(m_set->sumMoney(s.column, s.counts), 2));
}

// A read-only lookup column shows and opens no button.
bool Grid::hasLookup(int column) const {
    const GridColumn* gc = this->column(m_set->columnName(column));
    return gc && gc->lookup && !gc->readOnly;
}

// A square of side min(cell height, 24) at the cell's right edge, centred vertically; e.g. a
// 30-pixel cell gives a 24-pixel square 3 pixels below the top.
QRect Grid::lookupButtonRect(const QModelIndex& index) const {
    if (!index.isValid() || !hasLookup(index.column()))
        return {};
    const QRect cell = m_view->visualRect(index);
    const int side = qMin(cell.height(), 24);
    return {cell.right() - side + 1, cell.top() + (cell.height() - side) / 2, side, side};
}

// Returns true when it moved to an editable cell, false when it ran off the first or last row.
bool Grid::moveAcross(bool forward, bool leave) {
    // The declared columns in the order the grid shows them; read-only ones
    // are passed over.
    const int n = static_cast<int>(m_columns.size());
    const QModelIndex at = m_view->currentIndex();
    // With no current cell, or one in an undeclared column, the walk starts just before the first
    // column going forward or just after the last going back.
    int pos = forward ? -1 : n;
    for (int i = 0; at.isValid() && i < n; ++i)
        if (m_set->columnIndex(m_columns.at(i).name) == at.column())
            pos = i;
    int row = at.isValid() ? at.row() : 0;
    // At most n + 1 steps, enough to pass a whole row of read-only columns; e.g. with three
    // columns, at the last one of row 0, forward goes to column 0 of row 1.
    for (int guard = 0; n > 0 && guard <= n; ++guard) {
        pos += forward ? 1 : -1;
        if (pos >= n) {
            pos = 0;
            ++row;
        } else if (pos < 0) {
            pos = n - 1;
            --row;
        }
        // Stepping past the first or last row ends the walk; with leave set the focus then goes to
        // the next or previous widget on the screen.
        if (row < 0 || row >= m_set->rowCount())
            break;
        if (!m_columns.at(pos).readOnly) {
            m_view->setCurrentIndex(m_set->index(row, m_set->columnIndex(m_columns.at(pos).name)));
            return true;
        }
    }
    if (leave)
        if (Screen* screen = Screen::of(m_view))
            screen->moveFocus(m_view, forward);
    return false;
}

bool Grid::eventFilter(QObject* watched, QEvent* event) {
    // Entering a grid that has rows but no current cell selects the first editable cell.
    if (watched == m_view && event->type() == QEvent::FocusIn && !m_view->currentIndex().isValid() &&
        m_set->rowCount() > 0)
        moveAcross(true, false); // the first cell that takes input
    // The keys of the grid itself, no cell being edited (an editor's keys
    // are the delegate's).
    if (watched == m_view && event->type() == QEvent::KeyPress && QApplication::focusWidget() == m_view) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool plain = !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // With Ctrl or Alt held the key is treated as 0, so those combinations fall through to the
        // view.
        switch (plain ? ke->key() : 0) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter stays in the grid when the walk runs out; Tab and Backtab leave it there.
            moveAcross(true, false);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            moveAcross(ke->key() == Qt::Key_Tab && !(ke->modifiers() & Qt::ShiftModifier), true);
            return true;
        default:
            break;
        }
    }
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_F7) {
            const QModelIndex i = m_view->currentIndex();
            const GridColumn* gc = i.isValid() ? column(m_set->columnName(i.column())) : nullptr;
            // F7 on a lookup column asks for the lookup of the current row; on any other column
            // the key falls through.
            if (gc && gc->lookup) {
                emit lookupRequested(i.row(), gc->name);
                return true;
            }
        }
        if (m_options.gridKeys) {
            switch (ke->key()) {
            case Qt::Key_Insert:
                appendRow();
                return true;
            case Qt::Key_Delete:
                removeCurrentRow();
                return true;
            // F11 is consumed even when no total field is set.
            case Qt::Key_F11:
                if (m_options.totalField)
                    m_options.totalField->setFocus(Qt::OtherFocusReason);
                return true;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

GridDelegate::GridDelegate(Grid* grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    // The button is drawn over the normally painted cell, only where lookupButtonRect is not
    // empty.
    const QRect r = m_grid->lookupButtonRect(index);
    if (r.isEmpty())
        return;
    // The same small "…" button as beside the head's code fields.
    QStyleOptionButton button;
    button.rect = r.adjusted(1, 1, -1, -1);
    button.text = u"…"_s;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, w);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
    const QEvent::Type type = event->type();
    // Only lookup columns are checked: a double click anywhere in the cell, or a press or release
    // on the button, is handled here; other clicks go on to the default handling.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick) &&
        m_grid->hasLookup(index.column())) {
        auto* me = static_cast<QMouseEvent*>(event);
        const bool onButton = m_grid->lookupButtonRect(index).contains(me->position().toPoint());
        if (type == QEvent::MouseButtonDblClick || onButton) {
            // Other mouse buttons on the button are swallowed without action.
            if (me->button() != Qt::LeftButton)
                return true;
            m_grid->view()->setCurrentIndex(index);
            // The press selects the cell; the release (or the double click) opens the lookup.
            if (type != QEvent::MouseButtonPress)
                emit m_grid->lookupRequested(index.row(), m_grid->set()->columnName(index.column()));
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QStyledItemDelegate::eventFilter(object, event);
        // In a combo box the up and down keys stay with the combo to change its item.
        const bool combo = qobject_cast<QComboBox*>(editor) != nullptr;
        int step = 0; // 1, -1: across; 2, -2: down, up
        switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            step = 1;
            break;
        case Qt::Key_Tab:
            step = ke->modifiers() & Qt::ShiftModifier ? -1 : 1;
            break;
        case Qt::Key_Backtab:
            step = -1;
            break;
        case Qt::Key_Down:
            step = combo ? 0 : 2;
            break;
        case Qt::Key_Up:
            step = combo ? 0 : -2;
            break;
        default:
            break;
        }
        if (step != 0) {
            const bool tab = ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab;
            // The value is committed and the editor closed before moving, so the edit lands in the
            // cell it was typed in.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            // Enter and Tab go across as in the view, and only Tab leaves the grid at its end. Up
            // and down stay in the column and do nothing at the first or last row.
            if (step == 1 || step == -1) {
                m_grid->moveAcross(step == 1, tab);
            } else {
                QTableView* view = m_grid->view();
                const QModelIndex at = view->currentIndex();
                const int row = at.row() + (step > 0 ? 1 : -1);
                if (at.isValid() && row >= 0 && row < m_grid->set()->rowCount())
                    view->setCurrentIndex(m_grid->set()->index(row, at.column()));
            }
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const GridColumn* gc = m_grid->column(m_grid->set()->columnName(index.column()));
    // Columns the grid did not declare get Qt's default editor.
    if (!gc)
        return QStyledItemDelegate::createEditor(parent, option, index);
    switch (gc->editor) {
    case GridColumn::Editor::Number:
        return new NumericEdit(parent);
    case GridColumn::Editor::Date:
        return new DateEdit(parent);
    case GridColumn::Editor::Choice: {
        auto* combo = new QComboBox(parent);
        combo->addItems(gc->choices);
        return combo;
    }
    case GridColumn::Editor::Code:
    case GridColumn::Editor::Text: {
        auto* edit = new QLineEdit(parent);
        const db::ColumnDef& def = m_grid->set()->table().columns.at(static_cast<size_t>(index.column()));
        // The declared maxLength wins, then the table column's length; neither being positive
        // leaves no limit.
        const int length = gc->maxLength > 0 ? gc->maxLength : def.length;
        if (length > 0)
            edit->setMaxLength(length);
        if (gc->editor == GridColumn::Editor::Code) {
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
                const int pos = edit->cursorPosition();
                edit->setText(t.toUpper());
                edit->setCursorPosition(pos);
            });
            if (gc->lookup) {
                QAction* find = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
                find->setText(u"…"_s);
                find->setToolTip(u"ค้นหา"_s);
                find->setObjectName(u"LookupAction"_s);
                const QString name = gc->name;
                // The row is captured when the editor opens, so the lookup is asked for the row
                // being edited.
                const int row = index.row();
                Grid* grid = m_grid;
                connect(find, &QAction::triggered, grid,
                        [grid, row, name] { emit grid->lookupRequested(row, name); });
            }
        }
        return edit;
    }
    }
    return nullptr;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant v = index.data(Qt::EditRole);
    if (auto* n = qobject_cast<NumericEdit*>(editor))
        n->setValue(WorkingSet::toMoney(v));
    else if (auto* d = qobject_cast<DateEdit*>(editor))
        d->setDateOrEmpty(v.toDate()); // an empty date stays empty until one is typed
    else if (auto* c = qobject_cast<QComboBox*>(editor)) {
        const GridColumn* gc = m_grid->column(m_grid->set()->columnName(index.column()));
        // A column storing only a first character selects the first item that starts with it, e.g.
        // stored "2" picks the item whose text begins with "2".
        const bool byFirst = gc && gc->storesFirstCharacter && !v.toString().isEmpty();
        c->setCurrentIndex(byFirst ? c->findText(v.toString().left(1), Qt::MatchStartsWith)
                                   : c->findText(v.toString()));
    } else if (auto* e = qobject_cast<QLineEdit*>(editor))
        e->setText(v.toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    QVariant v;
    if (auto* n = qobject_cast<NumericEdit*>(editor))
        v = QVariant::fromValue(n->value());
    else if (auto* d = qobject_cast<DateEdit*>(editor))
        v = d->dateOrNull();
    else if (auto* c = qobject_cast<QComboBox*>(editor)) {
        const GridColumn* gc = m_grid->column(m_grid->set()->columnName(index.column()));
        // The choice columns that store a first character write only that character back, matching
        // how setEditorData finds the item.
        v = gc && gc->storesFirstCharacter ? c->currentText().left(1) : c->currentText();
    } else if (auto* e = qobject_cast<QLineEdit*>(editor))
        v = e->text();
    else
        return QStyledItemDelegate::setModelData(editor, model, index);
    // Leaving a cell unchanged is no commit: the code check would otherwise
    // refill a row the user only passed through.
    const QVariant before = model->data(index, Qt::EditRole);
    // A null stored date and an empty date editor may give QVariants that do not compare equal;
    // the date check treats both as no date, so no commit follows.
    if (before == v ||
        (qobject_cast<DateEdit*>(editor) && !v.toDate().isValid() && !before.toDate().isValid()))
        return;
    model->setData(index, v, Qt::EditRole);
}

} // namespace mer::kit
