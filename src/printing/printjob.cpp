/*
 * Keeps the variables a job answers and binds its data sources by alias, both matched without
 * regard to case. Setting a name or alias again replaces the entry in place. isEmpty reads the
 * bindings to tell a template with rows to print from one whose lists are all empty.
 */
#include "printing/printjob.h"

namespace mer::printing {

// A name holds either a fixed value or a column, never both: setting one drops the other, and
// m_names keeps the spelling last given.
void Variables::set(const QString& name, const QVariant& value) {
    m_values.insert(name.toLower(), value);
    m_columns.remove(name.toLower());
    m_names.insert(name.toLower(), name);
}

void Variables::setColumn(const QString& name, const QString& alias, const QString& column) {
    m_columns.insert(name.toLower(), {alias, column});
    m_values.remove(name.toLower());
    m_names.insert(name.toLower(), name);
}

std::optional<Variables::ColumnRef> Variables::column(QStringView name) const {
    const auto it = m_columns.constFind(name.toString().toLower());
    if (it == m_columns.cend())
        return std::nullopt;
    return it.value();
}

// There is one name per folded key, so setting Name and then NAME lists it once, as NAME.
QStringList Variables::names() const {
    QStringList out = m_names.values();
    out.sort(Qt::CaseInsensitive);
    return out;
}

std::optional<QVariant> Variables::find(QStringView name) const {
    const auto it = m_values.constFind(name.toString().toLower());
    if (it == m_values.cend())
        return std::nullopt;
    return it.value();
}

PrintJob& PrintJob::addSource(const QString& alias, std::shared_ptr<const DataSource> source,
                              const ColumnAliases& columns) {
    // A rebound alias keeps its first spelling and its place in the list; only the source and the
    // column aliases change.
    for (SourceBinding& b : sources) {
        if (b.alias.compare(alias, Qt::CaseInsensitive) == 0) {
            b.source = std::move(source);
            b.columns = columns;
            return *this;
        }
    }
    sources.push_back({alias, std::move(source), columns});
    return *this;
}

PrintJob& PrintJob::setVariable(const QString& name, const QVariant& value) {
    variables.set(name, value);
    return *this;
}

const SourceBinding* PrintJob::findSource(QStringView alias) const {
    for (const SourceBinding& b : sources) {
        if (QStringView(b.alias).compare(alias, Qt::CaseInsensitive) == 0)
            return &b;
    }
    return nullptr;
}

bool PrintJob::isEmpty() const {
    QStringList lists;
    if (!report.masterSource.isEmpty())
        lists << report.masterSource;
    for (const DetailList& d : report.details)
        lists << d.source;
    // A template with no master source and no detail lists is never empty, so it always prints.
    if (lists.isEmpty())
        return false;
    for (const QString& alias : lists) {
        // An alias with no binding, or one bound to no source, counts as a list without rows.
        const SourceBinding* list = findSource(alias);
        if (list && list->source && list->source->rowCount() > 0)
            return false;
    }
    return true;
}

} // namespace mer::printing
