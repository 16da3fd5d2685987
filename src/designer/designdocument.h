#pragma once
// The template as the designer edits it: bands addressed by kind (and group),
// objects by their band and position, and the edits every command of the
// designer is made of. No widgets, so that tests check the edits directly.

#include "core/outcome.h"
#include "printing/reporttemplate.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace mer::designer {

struct BandRef {
    printing::BandKind kind = printing::BandKind::Master;
    int group = -1; // group header and footer: the group's index
    int list = -1;  // a detail list's header, row and footer: the list's index
    friend bool operator==(const BandRef&, const BandRef&) = default;
};

struct ObjectRef {
    BandRef band;
    int index = -1;
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// The band, or nullptr when the template has none there.
printing::Band* findBand(printing::ReportTemplate& t, const BandRef& ref);
const printing::Band* findBand(const printing::ReportTemplate& t, const BandRef& ref);
printing::ReportObject* findObject(printing::ReportTemplate& t, const ObjectRef& ref);

// The bands in the order they print down a page: title, page header, group
// headers (outermost first), master, group footers (innermost first), each
// detail list's header, row and footer, summary, page footer.
std::vector<BandRef> bandsInOrder(const printing::ReportTemplate& t);
// What the designer calls a band ("ส่วนหัวกระดาษ", ...); a detail list's band
// names the list's data source when it is given.
QString bandCaption(const BandRef& ref, const QString& source = {});
// The data source whose rows the band repeats or heads: the master's for the
// master band and its groups, a detail list's own for its bands, "" for the
// others.
QString bandSource(const printing::ReportTemplate& t, const BandRef& ref);

// A new template for a file that does not exist yet: Letter paper and a master
// band over `source`.
printing::ReportTemplate newTemplate(const QString& name, const QString& source);

// Adds a band of `kind` (a group with header and footer for the group kinds,
// grouped by `condition`; a detail list with header, row and footer over the
// source `condition` for the detail kinds); false when the template has that
// band already.
bool addBand(printing::ReportTemplate& t, printing::BandKind kind, const QString& condition = {});
// Removes the band (a group header or footer goes with its group, a detail
// list's row band with its list).
void removeBand(printing::ReportTemplate& t, const BandRef& ref);

// A name no object of the template carries yet: Text1, Text2, ...
QString freeName(const printing::ReportTemplate& t, const QString& stem);

// Why the template cannot be saved as it stands (an expression that cannot be
// read), naming the object; "" when it can.
QString checkTemplate(const printing::ReportTemplate& t);

} // namespace mer::designer
