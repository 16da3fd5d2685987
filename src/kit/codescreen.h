#pragma once
// The code screen family: one small table kept by a code field, a description and a
// few further fields, with add (F2), change (F3), delete (F4), print (F5), clear (F6)
// and exit (F9), the table's lookup on F7 in the code field or its search button, and
// the row recalled into the fields when the user leaves the code field.
//
// A member is a CodeScreenDef (fields, captions, lookups) and a CodeRecords (its
// services); the screen never builds SQL. Values travel as a record: column → value,
// with money as mer::Money, numbers as double, whole numbers as qint64 and text as
// QString.

#include "core/outcome.h"
#include "kit/fields.h"
#include "kit/lookupfills.h"
#include "kit/screen.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;

namespace mer::kit {

struct CodeFieldDef {
    QString column;  // key in the record
    QString control; // object name, "EdDepartdes"
    QString label;
    FieldKind kind = FieldKind::Text; // Code, Text, Money, Number, Whole or EditableChoice
    int maxLength = 0;
    QStringList choices; // Choice: the entries
    QString clearText;   // Choice: the text Clear puts in
};

// A further code field that names a row of another table (the city's country): F7
// in it and its own search button open that table's lookup, and leaving it copies
// the row's columns into the screen's fields, or empties them for an unknown code.
struct ReferenceDef {
    QString codeColumn; // the screen's field holding the code
    QString table;      // where the code is looked up
    QString lookup;
    QString seekButton;                    // object name of its search button
    QList<QPair<QString, QString>> copies; // column of `table` → column of the screen
};

struct RunningProposal {
    QString number;
    qint64 n = 0; // 0: numbering is off, nothing was drawn
};

// What a code screen asks of its services. Implementations read the session's
// connection at each call.
class CodeRecords {
public:
    virtual ~CodeRecords() = default;
    // The row of `code` in `table` (empty: the screen's own table), or nullopt.
    virtual Outcome<std::optional<QVariantMap>> find(const QString& table, const QString& code) = 0;
    // `drawn`: the running number proposed for this code, written back with the add.
    virtual Outcome<> add(const QVariantMap& record, qint64 drawn) = 0;
    virtual Outcome<> change(const QVariantMap& record) = 0;
    virtual Outcome<> remove(const QString& code) = 0;
    // Prints the whole table; Refused when there is nothing to print.
    virtual Outcome<> print(QWidget* parent) = 0;
    virtual Outcome<RunningProposal> proposeNumber() { return RunningProposal{}; }
};

struct CodeScreenDef {
    QString screen;             // "Frm_departcode"
    QString table;              // "Departcode": whose history the screen shows
    QString caption;            // "บันทึกรหัสแผนก"
    QList<CodeFieldDef> fields; // the first one is the code
    QString lookup;             // opened by F7 in the code field and by BtnSeek
    QList<ReferenceDef> references;
    // Emptied when the code left behind is unknown; empty: no field changes.
    QString clearedOnUnknownCode;
    bool runningNumber = false; // "R" button beside the code
};

class CodeScreen : public Screen, public LookupTarget {
    Q_OBJECT
public:
    CodeScreen(ScreenHost& host, CodeScreenDef desc, std::unique_ptr<CodeRecords> records);
    ~CodeScreen() override;

    const CodeScreenDef& desc() const { return m_desc; }

    void add();
    void change();
    void remove();
    void print();
    void clear();
    // Fills the fields from the stored row of the code in the code field.
    void recall();
    // Opens the lookup of the code field, or of the reference whose code field is `from`.
    void seek(QWidget* from = nullptr);
    void drawNumber();

    QVariantMap record() const;
    void setRecord(const QVariantMap& record);

    void lookupChosen(const LookupChoice& choice) override;

    // Typed and not stored: closing asks first, and "save" adds the row
    // (or stores the changes of a recalled one).
    bool hasUnsavedChanges() const override;
    bool saveUnsavedChanges() override;

    bool keepsHistory() const override { return true; }
    HistoryRecord historyRecord() const override;

protected:
    void firstShown() override;

private:
    void declareLookups();
    QWidget* control(const QString& column) const;
    QLineEdit* codeField() const;
    void recallReference(const ReferenceDef& ref);
    void setFieldValue(const CodeFieldDef& field, const QVariant& value);
    void emptyField(const CodeFieldDef& field);
    bool runCommand(const QString& question, const std::function<Outcome<>()>& command);

    CodeScreenDef m_desc;
    std::unique_ptr<CodeRecords> m_records;
    QList<QWidget*> m_controls; // parallel to m_desc.fields
    qint64 m_drawn = 0;
    // What the fields held when last cleared or recalled, and whether that
    // was a stored row (closing then stores changes, not a new row).
    QVariantMap m_unchanged;
    bool m_stored = false;
    LookupFills m_lookupFills;
};

} // namespace mer::kit
