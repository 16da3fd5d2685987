#pragma once
// The lookup family described as data: a search window over one table (search
// text or date range by mode, a list of the found rows, the maintenance
// screen on F2) whose member is a LookupDef. Lookups with controls of their
// own subclass it (the tour lookup) or kit::Lookup (the party lookups). How a
// caller opens one and takes its row: kit/lookup.h.

#include "core/outcome.h"
#include "db/database.h"
#include "kit/lookup.h"
#include "services/documentsearch.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class QGridLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;

namespace mer::kit {

class DateEdit;
class ScreenHost;

// What the user asked for: the mode (0-based, in the order of
// LookupDef::modes), the search text, and for a date mode the range, both
// ends included.
struct LookupQuery {
    int mode = 0;
    QString text{};
    QDate from{};
    QDate to{};
};
using LookupSearch = std::function<Outcome<LookupRows>(const db::Database& db, const LookupQuery& query)>;

struct LookupDef {
    QString screen;  // "Frm_seekdepartcode"
    QString caption; // "ค้นหารหัสแผนก"
    QStringList modes = defaultModes();
    QList<LookupColumn> columns;
    QString maintenance; // the screen "ปรับ (F2)" opens; none: no such button
    LookupSearch search;
    // Modes that search a date range: choosing one shows "ตั้งแต่วันที่" and
    // "ถึงวันที่" (both today) instead of the search text, and choosing another
    // mode shows the search text emptied.
    QList<int> dateModes{};
    int firstMode = 0; // checked when the lookup opens and on F6
    // F6 also empties the list and sets the dates to today (the tour lookups).
    // Otherwise it only checks the first mode and empties the search text.
    bool clearEmptiesList = false;
    // A drop-down that narrows the listed rows by the first letter of its
    // item ("A" lists them all), applied by its filter button ("กรอง") to the
    // list shown and to later searches; F6 puts it back to its first item.
    struct StatusFilter {
        QString control; // "ComboTourstatus"
        QString column;  // the row's column it compares
        QStringList items;
    };
    std::optional<StatusFilter> statusFilter = std::nullopt;

    // The four modes of the code lookups: from the front, from the back, anywhere, by code.
    static QStringList defaultModes();
};

// A lookup of stored documents: each mode one search of the head table
// (services::searchDocuments); the first mode is by date; the rows hold the
// listed columns (Docno among them: the caller loads the chosen document).
struct DocumentLookupMode {
    QString caption;
    services::SearchBy by;
};
LookupDef documentLookupDef(const QString& screen, const QString& caption, const db::TableDef& head,
                            QList<DocumentLookupMode> modes, QList<LookupColumn> columns);

class LookupDialog : public Lookup {
    Q_OBJECT
public:
    LookupDialog(ScreenHost& host, LookupDef desc);
    ~LookupDialog() override;

    const LookupDef& desc() const { return m_desc; }

    // Rows listed (after the row filter).
    int rowCount() const;
    QTableView* grid() const { return m_grid; }

    void search();        // F7
    virtual void clear(); // F6
    // Applies the status drop-down to the listed rows, and to later searches.
    void applyStatusFilter();
    void choose() override;

protected:
    // The grid of search fields, for members with controls of their own.
    QGridLayout* form() const { return m_form; }
    // Lists only the found rows `keep` accepts, for this and later searches;
    // an empty function lists them all.
    void setRowFilter(std::function<bool(const LookupRow&)> keep);

private:
    int mode() const;
    bool isDateMode(int mode) const;
    // Shows the search text or the date range, as the checked mode needs.
    void showMode();

    LookupDef m_desc;
    QLabel* m_seekLabel = nullptr;
    QLineEdit* m_seek = nullptr;
    QList<QRadioButton*> m_modes;
    QList<QWidget*> m_dateWidgets;
    DateEdit* m_from = nullptr;
    DateEdit* m_to = nullptr;
    QGridLayout* m_form = nullptr;
    QComboBox* m_status = nullptr;
    QTableView* m_grid = nullptr;
    LookupRowsModel* m_model = nullptr;
    bool m_searched = false;
};

} // namespace mer::kit
