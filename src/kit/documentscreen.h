#pragma once
// The frame every document screen shares: the six-button toolbar and its keys,
// the head fields that Clear resets, the lists (working set + grid) that Clear
// refills with blank rows, code fields with their lookup buttons and the
// leave-the-field check, and the ask / validate / store / after-step shape of
// the save-as-new, save-changes, delete and print commands with the shared
// messages.
//
// A screen declares itself in its constructor (fields, grids, key field) and
// overrides the store hooks, which read the fields into a plain value, call
// the feature's service and return its outcome. See docs/architecture.md.

#include "core/documenttext.h"
#include "db/record.h"
#include "kit/fields.h"
#include "kit/lookupfills.h"
#include "kit/print.h"
#include "kit/screen.h"
#include "services/codelookup.h"
#include "services/numbering.h"

#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace mer::printing {
struct PrintJob;
}

namespace mer::kit {

class Grid;
struct GridColumn;
struct GridOptions;
class WorkingSet;

namespace documentText = mer::documentText;

// A code cell of a list: its button opens `lookup` with `tag` (the tag
// tells which list a chosen row is for), the chosen row's columns go into
// the focused line as `copy` says, and a code typed into the cell is
// looked up in `table`: found, the line takes the copies; not found, they
// are emptied (an unknown code is not refused).
struct CodeCell {
    QString column;
    services::CodeTable table;
    QString lookup;
    QString tag;
    LookupFills::Columns copy; // code table column → list column
};

class DocumentScreen : public Screen, public LookupTarget {
    Q_OBJECT
public:
    enum class Command { SaveNew, SaveChanges, Delete, Print };

    DocumentScreen(ScreenHost& host, const QString& objectName, const QString& caption,
                   QWidget* parent = nullptr);

    // The commands, as the toolbar and F2 … F6 run them.
    void saveAsNew();
    void saveChanges();
    void deleteDocument();
    void printDocument();
    void clearDocument();

    QTabWidget* tabs() const { return m_tabs; }
    // The head as one row: every head field by its column (its name without
    // the "Ed" or "Combo" prefix), read as its kind reads (money as Money,
    // dates as QDate, drop-downs as what they store).
    db::Row head() const;
    // Shows a stored row in the head fields it names (any case); fields the
    // row does not name keep their value.
    void showHead(const db::Row& row);
    // Shows the head of the stored document being loaded (as showHead) and
    // remembers the version it was read with: head() hands it on with the
    // save, and removeStored() with the delete (storedVersion()), so that a
    // document changed or deleted on another workstation meanwhile is not
    // overwritten unseen. F2 stores version 1; Clear forgets it.
    void showStoredHead(const db::Row& row);
    QVariant storedVersion() const;

    QLineEdit* keyField() const { return m_keyField; }

    // A list's rows from and to what the services take.
    static void showRows(Grid* grid, const QList<db::Row>& rows);
    static QList<db::Row> rowsOf(const Grid* grid);

    // A lookup's row arrives here: the document lookup loads the document;
    // other rows go where the screen's lookupFills() declare, else to acceptLookup.
    void lookupChosen(const LookupChoice& choice) override;

    // What the head and the lists hold differs from what was last cleared,
    // loaded or stored.
    bool hasUnsavedChanges() const override;
    // "Save" on closing: stores the screen as F2 would (F3 when it shows a
    // stored document) without asking again; false when it was not stored.
    bool saveUnsavedChanges() override;
    // The number of the stored document the screen shows (after F2 or a
    // load), or empty.
    QString storedKey() const;
    // The status line beside the toolbar: what the last command stored.
    QLabel* statusLine() const { return m_status; }

protected:
    // Where the screen puts its head fields and grids (below the toolbar).
    QVBoxLayout* body() const { return m_body; }
    // Tabs under the toolbar; Clear shows the first.
    QTabWidget* addTabs(const QStringList& captions);
    QWidget* tab(int index) const;
    // A page laid out as a form of `columns` label and field pairs above
    // what follows it (lists, totals).
    struct PageForm {
        QWidget* page;
        QVBoxLayout* layout;
        FormPlacer at;
    };
    PageForm pageForm(QWidget* page, int columns);

    // The document's number field: checked for emptiness by every command
    // (with `emptyWarning`), focused after Clear.
    void setKeyField(QLineEdit* field, const QString& emptyWarning = documentText::noNumber);
    // Where Clear puts the focus when not in the key field.
    void setFocusAfterClear(QWidget* field) { m_clearFocus = field; }

    // Head fields by kind; Clear empties texts, zeroes numbers, sets dates to
    // today and drop-downs to their first item. Each is named `name`.
    QLineEdit* textField(const QString& name, int maxLength, bool upperCase = false);
    class NumericEdit* numericField(const QString& name, int decimals = 2);
    class DateEdit* dateField(const QString& name);
    // `whole`: the drop-down stores its whole item ("W/L"), not its first character.
    class SelectorCombo* selectorField(const QString& name, const QStringList& items, bool whole = false);

    // The screen's document lookup: a row chosen there is loaded by loadDocument()
    // with the row's `keyColumn` (Docno, Tourcode).
    void setDocumentLookup(const QString& lookupScreen, const QString& keyColumn);
    // The running-number button "R" (hint "Running") beside the number field;
    // `propose` asks the numbering service and fills the field.
    QToolButton* runningButton(std::function<void()> propose);

    // The document number field "EdDocno" placed by `at` with the document
    // lookup's button "BtnSeekDocno" (opened with `tag`) and the "R" button
    // beside it (F7 in the field opens the lookup too); it becomes the key
    // field and the screen's document lookup. "R" puts the next number of
    // `kind` into the field, storing nothing (nothing when numbering is off).
    QLineEdit* placeNumberField(FormPlacer& at, const QString& lookupScreen, const QString& tag,
                                numbering::Kind kind);
    // A lookup button (hint "ค้นหา") named `name` that opens `lookupScreen` with
    // `tag`; F7 in `field` (the code field beside it) opens it too, so the
    // lookup is reached from the keyboard.
    QToolButton* lookupButton(const QString& name, const QString& lookupScreen, const QString& tag,
                              QWidget* field = nullptr);

    // A list: Clear reopens `set` empty and appends `blankRows`; lookups of
    // its code cells open `lookupScreen(column)` with the tag it gives, or
    // are declared as `codeCells`, after whose fills `afterCode(row)` runs.
    struct ListDecl {
        Grid* grid = nullptr;
        int blankRows = 0;
        std::function<QString(const QString& column)> lookupScreen = {};
        std::function<QString(const QString& column)> lookupTag = {};
        QList<CodeCell> codeCells = {};
        std::function<void(int row)> afterCode = {};
    };
    void addList(const ListDecl& list);
    // The grid of a list on `table` (its working set made from the catalogue),
    // named `table` + "Grid"; declare it with addList.
    Grid* listGrid(const QString& table, QList<GridColumn> columns, const GridOptions& options,
                   QWidget* parent);
    const QList<ListDecl>& lists() const { return m_lists; }

    // Opens a lookup screen and tells it who is asking (and with which tag).
    void openLookup(const QString& lookupScreen, const QString& tag);
    // Where the rows of the lookups this screen opens go, by lookup and tag.
    LookupFills& lookupFills() { return m_lookupFills; }
    // A code field of the head: recalled on leaving it (recallOnLeave), and a
    // row chosen in `lookup` (opened with `tag`; empty: the screen's name)
    // goes to the same controls.
    void codeField(QLineEdit* field, services::CodeTable table, const QString& lookup,
                   const LookupFills::Columns& copy, const QString& tag = {});
    // The customer's code with its lookup button (F7) and particulars, each
    // placed by `at`: title, name, two address lines, telephone, fax and, when
    // `withMail`, e-mail; a code field of the customer lookup opened with `tag`.
    QLineEdit* placeCustomer(FormPlacer& at, const QString& tag, bool withMail);
    // What the staff and commission code fields of a head copy (column → control).
    static LookupFills::Columns staffCopy();
    static LookupFills::Columns commissionCopy();
    // A code field recalled on leaving it: the stored row of the typed code in
    // `table` fills the controls `copy` names (table column → control, the
    // field itself among them); an unknown or empty code empties them. It is
    // left as Leave::AfterEdit says: Return, or the focus going away after an
    // edit.
    void recallOnLeave(QLineEdit* field, services::CodeTable table, const LookupFills::Columns& copy);

    // The screen's own checks after the number check; a warning text stops
    // the command.
    virtual QString validate(Command command) {
        Q_UNUSED(command);
        return {};
    }
    // A last question once the checks have passed (a warning the clerk may
    // overrule, such as stock going below zero); false cancels the command
    // without a further message.
    virtual bool confirmStore(Command command) {
        Q_UNUSED(command);
        return true;
    }
    // The stores: read the fields into a plain value and call the service.
    virtual Outcome<> storeNew() = 0;
    virtual Outcome<> storeChanges() = 0;
    // Deletes the stored document; by default as setKeyedCommands says.
    virtual Outcome<> removeStored();
    // Builds the print job of the stored document, or says why not; by
    // default as setKeyedCommands says.
    virtual Outcome<> print();
    // How most documents are printed and deleted, by their number (the key
    // field's text): the print target's job (`printByTab`: of the tab shown,
    // from 1), and `remove` given the version the document was read with.
    using Remover =
        std::function<Outcome<>(const db::Database& db, const QString& key, const QVariant& version)>;
    struct KeyedCommands {
        QString print; // the registered print target's name
        Remover remove;
        bool printByTab = false;
    };
    void setKeyedCommands(KeyedCommands commands) { m_keyed = std::move(commands); }
    // Load: the stored document `key` onto the screen (head, lists without
    // blank rows, first tab). False when it is not stored.
    virtual bool loadDocument(const QString& key) {
        Q_UNUSED(key);
        return false;
    }
    // After a successful save as new (the screen is not cleared).
    virtual void afterStoreNew() {}
    // Screen-specific clearing after the shared one (tax rate, totals...).
    virtual void clearExtra() {}
    // A lookup's row that no declaration of lookupFills() takes.
    virtual bool acceptLookup(const LookupChoice& choice) {
        Q_UNUSED(choice);
        return false;
    }

    // What a load brought: the stored document, or nullptr when it is not
    // stored or could not be read (the database's error is shown).
    template <typename T> const T* storedOf(const Outcome<std::optional<T>>& loaded) {
        if (!report(withoutValue(loaded)))
            return nullptr;
        return *loaded ? &**loaded : nullptr;
    }
    // A stored document's head as stored (showStoredHead) and each list's
    // rows in its grid.
    struct ShownList {
        Grid* grid;
        QList<db::Row> rows;
    };
    void fillDocument(const db::Row& head, const QList<ShownList>& lists = {});
    // A loaded document on screen: filled, the first tab, the focus in the
    // key field.
    void showDocument(const db::Row& head, const QList<ShownList>& lists = {});

    // The screen now shows the stored document `key`, loaded by a way of
    // its own (the frame knows the loads through the document lookup): F2
    // will not store it twice, and closing asks only after a change.
    void showingStored(const QString& key);

    // Shows `outcome` when it is not Done; returns outcome.ok().
    bool report(const Outcome<>& outcome) { return kit::report(this, outcome); }

private:
    // Wires the lookups and the typed-code check of a list's code cells.
    void addCodeCells(ListDecl& list);
    // A head field made by the frame, kept so that Clear resets it.
    QWidget* headField(const FieldSpec& spec);
    // The checks every command makes before its store: the number, then the
    // screen's own; a warning when one fails.
    Outcome<> checked(Command command, const std::function<Outcome<>()>& store);
    // F3 and F4: ask, check, store, then Clear and say `doneText` of the number.
    void runThenClear(Command command, const QString& question, const QString& doneText,
                      const std::function<Outcome<>()>& store);
    // The warning for a head date left empty, naming its label; empty when
    // every date is filled.
    QString emptyDateWarning() const;
    // The head and the lists as they stand, to tell whether anything changed.
    QVariantList contents() const;
    // Takes what the screen shows as stored (or cleared): no unsaved change.
    void markUnchanged();

    QVBoxLayout* m_body;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_keyField = nullptr;
    QWidget* m_clearFocus = nullptr;
    QString m_keyEmptyWarning = documentText::noNumber;
    QString m_documentLookup, m_documentKey;
    QList<QPair<QWidget*, FieldKind>> m_fields;
    QList<ListDecl> m_lists;
    LookupFills m_lookupFills;
    QLabel* m_status = nullptr;
    QVariantList m_unchanged;
    QString m_storedKey;
    QVariant m_storedVersion;
    KeyedCommands m_keyed;
    QString m_proposedKey;           // what "R" last put in the number field
    std::function<void()> m_propose; // what "R" does
};

} // namespace mer::kit
