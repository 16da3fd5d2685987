#pragma once
// Reads the project's XML template format (described in docs/report-templates.md).
// Every message names the template and the line, and the object where there is one.

#include "core/outcome.h"
#include "printing/reporttemplate.h"

#include <QByteArray>
#include <QString>

namespace mer::printing {

// `name` is what messages call the template, normally its file name.
Outcome<ReportTemplate> readTemplate(const QByteArray& xml, const QString& name);
Outcome<ReportTemplate> readTemplateFile(const QString& path);
// What a clerk is told of a template the reader refused: the file and the
// line in Thai. The reader's own detail, written for whoever edits the XML,
// goes to the log.
QString templateFaultForUser(const QString& readError);

// Paper sizes known by name, portrait, in millimetres; nullopt for an unknown name.
std::optional<QSizeF> paperSizeMm(QStringView paper);

} // namespace mer::printing
