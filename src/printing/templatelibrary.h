#pragma once
// Where templates come from: the built-in ones are compiled into the features'
// libraries that print them, and a file of the
// same name in the data folder's "templates" folder takes the place of one, so that
// a site can change a layout without a new build.

#include "core/outcome.h"
#include "printing/reporttemplate.h"

#include <QString>
#include <QStringList>

namespace mer::printing {

// The file that would override a built-in template: <dataFolder>/templates/<name>.
QString templateOverridePath(const QString& name, const QString& dataFolder);

// The data folder's file when there is one, else the built-in template. An empty
// dataFolder looks only at the built-in templates. An agency's copy that reads a
// data source the built-in template no longer reads was made for an earlier
// layout of the print: the built-in template is taken instead (the copy stays).
Outcome<ReportTemplate> loadTemplate(const QString& name, const QString& dataFolder = {});

// Names of the built-in templates ("codelist.xml", ...), sorted.
QStringList builtInTemplates();

// True when `name` is one of the built-in templates.
bool isBuiltInTemplate(const QString& name);
// The built-in template itself, whatever the data folder holds.
Outcome<ReportTemplate> loadBuiltInTemplate(const QString& name);

// Writes `report` to `path` in the template format, through a temporary file
// beside it: a failed write leaves the old file as it was. The database and
// the settings file are refused as targets.
Status saveTemplateFile(const ReportTemplate& report, const QString& path);
// Saves the agency's copy of the built-in template `name` into the data
// folder's templates folder, which loadTemplate prefers.
Status saveTemplateOverride(const ReportTemplate& report, const QString& name, const QString& dataFolder);
// Removes that copy, so that the built-in layout prints again. No copy is no error.
Status removeTemplateOverride(const QString& name, const QString& dataFolder);

} // namespace mer::printing
