#pragma once
// A list of a document screen: the working set's grid with its cell editors
// (code with a lookup button, numeric, date, drop-down), the "+", "-" and
// optional "i" buttons, footer sums, and the grid keys of document screens.
//
// Every grid takes the keyboard as a spreadsheet does: the arrows move
// between cells while no cell is edited; typing starts editing the current
// cell with what is typed; Enter stores the cell and moves to the next cell
// of the row (then to the next row); Tab and Shift+Tab move across the cells
// and leave the grid only at its ends; Up and Down in an editor store it and
// move up or down; Esc drops the edit. A double click edits the cell in
// place, or opens the lookup of a code cell, as its "…" button and F7 do.
// F2 stays the screen's command (save), as everywhere on the screen.

#include "kit/workingset.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

class QLabel;
class QToolButton;

namespace mer::kit {

struct GridColumn {
    enum class Editor { Text, Code, Number, Date, Choice };

    QString name = {}; // the working set's column; the grid column is named Gv<name>
    QString caption = {};
    Editor editor = Editor::Text;
    bool lookup = false; // a code cell with a lookup button
    bool readOnly = false;
    QStringList choices = {}; // Choice: stored whole
    int width = 0;
    int maxLength = 0; // 0: the column's width in the catalogue
    // The grid column's name when Gv<name> would repeat another grid's on
    // the same screen ("GvCountrycode2").
    QString objectName = {};
    // Choice: the cell keeps the item's first character ("T:ทัวร์" → "T").
    bool storesFirstCharacter = false;

    QString gridName() const { return objectName.isEmpty() ? QStringLiteral("Gv") + name : objectName; }
};

// How a column is edited, as the screens declare their columns.
using Editor = GridColumn::Editor;

struct GridOptions {
    // Ins appends, Del removes, F11 goes to `totalField`; the tour programme's
    // grids leave these keys alone and work by their buttons.
    bool gridKeys = true;
    bool rowButtons = true;       // "+" and "-" beside the grid
    bool renumberButton = false;  // the "i" button
    QString numberColumn;         // set on append and by "i" ("Item")
    QPointer<QWidget> totalField; // F11 target
};

class Grid : public QWidget {
    Q_OBJECT
public:
    Grid(WorkingSet* set, QList<GridColumn> columns, GridOptions options = {}, QWidget* parent = nullptr);

    WorkingSet* set() const { return m_set; }
    QTableView* view() const { return m_view; }
    const QList<GridColumn>& columns() const { return m_columns; }

    // The width a column takes before the text columns share the rest.
    int naturalWidth(const GridColumn& gc) const;
    static bool narrowText(const GridColumn& gc);

    // Model column of a Gv<Column> name or of a column name; -1 when absent.
    int columnOf(QStringView name) const;
    const GridColumn* column(QStringView name) const;
    // The focused row, or -1.
    int currentRow() const;
    void setCurrentCell(int row, QStringView column);

    // "+": appends a blank row (numbered when the grid numbers its rows).
    void appendRow();
    // "-": removes the focused row.
    void removeCurrentRow();
    // "i": numbers the rows 1, 2, 3 … and moves to the first row.
    void renumber();

    // Shows the sum of `column` under the grid, over the rows `counts`
    // accepts (every row when it is empty).
    void addFooterSum(QStringView column, std::function<bool(int row)> counts = {});
    Money footerSum(QStringView column) const;

    void setTotalField(QWidget* w) { m_options.totalField = w; }

    // Moves the current cell to the next (or previous) cell that takes
    // input, along the row and then to the next row. At the grid's end
    // `leave` gives the focus to the next control of the screen; otherwise
    // the current cell stays. False when there was no such cell.
    bool moveAcross(bool forward, bool leave);
    // Where the "…" button of a lookup code cell is drawn, in the view's
    // viewport; empty for other cells.
    QRect lookupButtonRect(const QModelIndex& index) const;
    bool hasLookup(int column) const;

signals:
    // The lookup button of a code cell (or F7 in it) was pressed.
    void lookupRequested(int row, const QString& column);
    // After "+", "-" or a key that added or removed a row: the screen's recomputation.
    void rowsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateFooter();

    WorkingSet* m_set;
    QList<GridColumn> m_columns;
    GridOptions m_options;
    QTableView* m_view;
    QWidget* m_footer = nullptr;
    struct FooterSum {
        QString column;
        QLabel* label;
        std::function<bool(int row)> counts;
    };
    QList<FooterSum> m_sums;
};

// Cell editors chosen by the grid's column declarations.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(Grid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    // The keys of an open editor: Enter, Tab, Shift+Tab, Up and Down store
    // the cell and move on.
    bool eventFilter(QObject* editor, QEvent* event) override;
    // A click on a code cell's "…" button or a double click on the cell
    // opens its lookup.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    Grid* m_grid;
};

} // namespace mer::kit
