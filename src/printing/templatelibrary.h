#pragma once
// Where templates come from: the built-in ones are compiled in, and a file of the
// same name in the data folder's "templates" folder takes the place of one, so that
// a site can change a layout without a new build.

#include "core/result.h"
#include "printing/reporttemplate.h"

#include <QString>
#include <QStringList>

namespace mer::printing {

// The file that would override a built-in template: <dataFolder>/templates/<name>.
QString templateOverridePath(const QString& name, const QString& dataFolder);

// The data folder's file when there is one, else the built-in template. An empty
// dataFolder looks only at the built-in templates.
Result<ReportTemplate> loadTemplate(const QString& name, const QString& dataFolder = {});

// Names of the built-in templates ("codelist.xml", ...), sorted.
QStringList builtInTemplates();

} // namespace mer::printing
