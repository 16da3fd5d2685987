#pragma once
// Everything one print needs: the template, the data sources under the aliases the
// template knows them by, and the variables the program answers. A job goes to one
// target: the preview, a printer, a PDF or a spreadsheet file.

#include "core/thaitext.h"
#include "printing/datasource.h"
#include "printing/reporttemplate.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace mer::printing {

// Template column name → the source's column name, both compared without regard to
// case. Lets one template serve tables whose columns are named differently: the code
// list template prints "Code" and "Description", which a department list maps to
// "Departcode" and "Departdes".
using ColumnAliases = QHash<QString, QString>;

struct SourceBinding {
    QString alias; // "frxDBDataset"
    std::shared_ptr<const DataSource> source;
    ColumnAliases columns;
};

// The values the program gives the template by name. Names compare without regard
// to case, so [Companyname] finds CompanyName.
class Variables {
public:
    void set(const QString& name, const QVariant& value);
    std::optional<QVariant> find(QStringView name) const;
    bool contains(QStringView name) const { return find(name).has_value() || column(name).has_value(); }
    int size() const { return static_cast<int>(m_values.size() + m_columns.size()); }

    // A variable whose value follows the current row: the column `column` of the
    // data source `alias` (the birthday parts of a customer on his card).
    void setColumn(const QString& name, const QString& alias, const QString& column);
    struct ColumnRef {
        QString alias;
        QString column;
    };
    std::optional<ColumnRef> column(QStringView name) const;

    // The names as the program gave them, sorted (the designer lists them).
    QStringList names() const;

private:
    QHash<QString, QVariant> m_values; // keyed by the name folded to lower case
    QHash<QString, ColumnRef> m_columns;
    QHash<QString, QString> m_names; // folded → as given
};

struct PrintJob {
    ReportTemplate report;
    std::vector<SourceBinding> sources;
    Variables variables;
    // Printed documents show the Buddhist era; the job says so, nothing global changes.
    DateStyle dateStyle = DateStyle::BuddhistEra;
    // What [DATE] and [TIME] print; null means the moment the job is laid out. Tests
    // fix it so that their output does not change from day to day.
    QDateTime printedAt;
    // Relative picture file names are looked up here.
    QString pictureFolder;
    // The number or code of the one document or record printed; empty for a list.
    QString documentNumber;
    // When not empty, a picture prints only when its file lies inside one of
    // these folders (links resolved): the jobs of templates the user names.
    QStringList pictureRoots;

    PrintJob() = default;
    explicit PrintJob(ReportTemplate t)
        : report(std::move(t)) {}

    PrintJob& addSource(const QString& alias, std::shared_ptr<const DataSource> source,
                        const ColumnAliases& columns = {});
    PrintJob& setVariable(const QString& name, const QVariant& value);

    const SourceBinding* findSource(QStringView alias) const;
    // True when the template prints rows (a master band or detail lists) and
    // none of their sources has any: the callers' "nothing to print" case.
    bool isEmpty() const;
};

} // namespace mer::printing
