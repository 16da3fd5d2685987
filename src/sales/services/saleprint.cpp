#include "sales/services/saleprint.h"

using namespace Qt::StringLiterals;

namespace mer::sales {

printing::DocumentForm saleForm(const SaleTables& tables, const QString& view, const QString& templateName,
                                const QString& orderBy) {
    return {.view = view,
            .orderBy = orderBy,
            .templateName = templateName,
            .headTable = QString::fromLatin1(tables.head),
            .wordsColumn = u"Totalall"_s};
}

} // namespace mer::sales
