#pragma once
// The template as the designer edits it: bands addressed by kind (and group),
// objects by their band and position, and the edits every command of the
// designer is made of. No widgets, so that tests check the edits directly.

#include "core/outcome.h"
#include "printing/reporttemplate.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mer::designer {

// The template's parts, as every part of the designer names them.
using printing::Band;
using printing::BandKind;
using printing::ObjectKind;
using printing::ReportObject;
using printing::ReportTemplate;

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

// ---- The edits of the designer's commands. Each changes the template it is
// given and says where the result stands; the window makes one undo step of
// it.

// A data source the designer offers: its alias and its columns.
struct SourceFields {
    QString alias; // "frxDBDataset"
    QStringList columns;
};
// The source a new template or band repeats when nothing else is known.
inline const QString kDefaultSource = QStringLiteral("frxDBDataset");

// A new object of `kind` as the insert commands place it: at the band's
// top-left corner, its size and frame by kind, named Text1, Line1, Frame1 ...
printing::ReportObject newObject(const printing::ReportTemplate& t, printing::ObjectKind kind,
                                 bool rounded = false);
// A text printing `expression` at `at` (a field dropped from the field list).
printing::ReportObject fieldObject(const printing::ReportTemplate& t, const QString& expression,
                                   const QPointF& at);
// Puts `object` at the end of the band; the object's place, or nullopt when
// the template has no such band.
std::optional<ObjectRef> placeObject(printing::ReportTemplate& t, const BandRef& band,
                                     printing::ReportObject object);
// Removes the objects (any order, any bands).
void removeObjects(printing::ReportTemplate& t, std::vector<ObjectRef> objects);
// Pastes copies of `objects` into the band, each moved down and right by
// `offset` millimetres and renamed after its stem (Text3 → the next free
// Text); their places.
std::vector<ObjectRef> pasteObjects(printing::ReportTemplate& t, const BandRef& band,
                                    const std::vector<printing::ReportObject>& objects, double offset);
// Every object down the page, band by band.
std::vector<ObjectRef> objectsInOrder(const printing::ReportTemplate& t);
// The object after `current` down the page, round to the first; nullopt when
// there is none.
std::optional<ObjectRef> objectAfter(const printing::ReportTemplate& t,
                                     const std::optional<ObjectRef>& current);

// What a new band of `kind` is added with: a group is grouped by the first
// column of the master's source (from `sources`, else the first column a
// master band's object prints; empty when neither names one, to be given in
// the properties); a detail list repeats the first source no band repeats
// yet. Empty for the other kinds.
QString newBandCondition(const printing::ReportTemplate& t, printing::BandKind kind,
                         const std::vector<SourceFields>& sources);
// Adds the band as the designer's command does: with newBandCondition, and a
// master band over the first source when the template names none. False when
// the template has the band already.
bool addBandFor(printing::ReportTemplate& t, printing::BandKind kind,
                const std::vector<SourceFields>& sources);

// Why the template cannot be saved as it stands (an expression that cannot be
// read), naming the object; "" when it can.
QString checkTemplate(const printing::ReportTemplate& t);

} // namespace mer::designer
