#pragma once
// Writes a template in the format templatereader reads, for the template designer.
// Attributes that hold their default value are left out.

#include "printing/reporttemplate.h"

#include <QByteArray>

namespace mer::printing {

QByteArray writeTemplate(const ReportTemplate& report);

} // namespace mer::printing
