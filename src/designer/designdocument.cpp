/*
 * Builds and edits report templates in the designer. A band is addressed by a BandRef, which holds
 * its kind plus a group or detail-list index, and an object by an ObjectRef, which holds a band
 * plus an index into that band's objects. `slot` and `findBand` turn these refs into pointers.
 * `bandsInOrder` fixes the order of bands on screen, and `freeName`, `objectsInOrder` and
 * `checkTemplate` all walk the bands in that order. Removing a group, a detail list or an object
 * shifts the vector indexes after it, so refs taken before a removal can point at a different band
 * or object afterwards.
 */
#include "designer/designdocument.h"

#include "printing/expression.h"

#include <QRegularExpression>
#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace mer::designer {

namespace {

// Returns the address of the optional member for each band kind that may be absent. It returns
// nullptr when the group or list index is out of range, and also for Detail, whose band is a plain
// member of its DetailList.
std::optional<Band>* slot(ReportTemplate& t, const BandRef& ref) {
    switch (ref.kind) {
    case BandKind::Title:
        return &t.title;
    case BandKind::PageHeader:
        return &t.pageHeader;
    case BandKind::Master:
        return &t.master;
    case BandKind::Summary:
        return &t.summary;
    case BandKind::PageFooter:
        return &t.pageFooter;
    case BandKind::GroupHeader:
    case BandKind::GroupFooter:
        if (ref.group < 0 || ref.group >= int(t.groups.size()))
            return nullptr;
        return ref.kind == BandKind::GroupHeader ? &t.groups[ref.group].header : &t.groups[ref.group].footer;
    case BandKind::DetailHeader:
    case BandKind::DetailFooter:
        if (ref.list < 0 || ref.list >= int(t.details.size()))
            return nullptr;
        return ref.kind == BandKind::DetailHeader ? &t.details[ref.list].header : &t.details[ref.list].footer;
    case BandKind::Detail:
        break; // not optional: see findBand
    }
    return nullptr;
}

// A group's or a detail list's header and footer: 8 mm each.
std::pair<Band, Band> headerAndFooter(BandKind header, BandKind footer) {
    Band h;
    h.kind = header;
    h.height = 8;
    // The footer starts as a copy of the header, so both get the 8 mm height and differ only in
    // kind.
    Band f = h;
    f.kind = footer;
    return {h, f};
}

// Rectangles take the stem "Frame". Any kind missing from the table falls back to "Object".
QString kindStem(ObjectKind kind) {
    static constexpr std::pair<ObjectKind, const char16_t*> kStems[] = {{ObjectKind::Text, u"Text"},
                                                                        {ObjectKind::Line, u"Line"},
                                                                        {ObjectKind::Rectangle, u"Frame"},
                                                                        {ObjectKind::Picture, u"Picture"}};
    for (const auto& [k, stem] : kStems)
        if (k == kind)
            return QString::fromUtf16(stem);
    return u"Object"_s;
}

// The first column an object of the master band prints from `source`
// (source."Column"), or "".
QString firstPrintedColumn(const ReportTemplate& t, const QString& source) {
    if (!t.master)
        return {};
    // Matches the escaped source name followed by ."Column", ignoring case, and captures the
    // column. For example, with source "sale" and an object text of SALE."Docno", the result is
    // "Docno". The first matching object in the master band wins.
    const QRegularExpression field(QRegularExpression::escape(source) + uR"re(\."([^"]+)")re"_s,
                                   QRegularExpression::CaseInsensitiveOption);
    for (const ReportObject& o : t.master->objects)
        if (const auto m = field.match(o.text); m.hasMatch())
            return m.captured(1);
    return {};
}

} // namespace

// Detail bands are not optional, so they are checked by list index directly. Every other kind goes
// through slot and yields null when the slot is missing or empty.
Band* findBand(ReportTemplate& t, const BandRef& ref) {
    if (ref.kind == BandKind::Detail)
        return ref.list >= 0 && ref.list < int(t.details.size()) ? &t.details[ref.list].band : nullptr;
    std::optional<Band>* s = slot(t, ref);
    return s && *s ? &**s : nullptr;
}

const Band* findBand(const ReportTemplate& t, const BandRef& ref) {
    // The non-const overload only looks up an address, so this overload reuses it and hands the
    // result back as const.
    return findBand(const_cast<ReportTemplate&>(t), ref);
}

ReportObject* findObject(ReportTemplate& t, const ObjectRef& ref) {
    Band* band = findBand(t, ref.band);
    // A missing band and an out-of-range index both give nullptr.
    if (!band || ref.index < 0 || ref.index >= int(band->objects.size()))
        return nullptr;
    return &band->objects[ref.index];
}

// Group headers run from outer to inner, and group footers run back from inner to outer, so the
// groups nest around the master band. With two groups the order is H0, H1, Master, F1, F0. Each
// detail list follows with its header, band and footer. Detail refs carry group -1.
std::vector<BandRef> bandsInOrder(const ReportTemplate& t) {
    std::vector<BandRef> out;
    if (t.title)
        out.push_back({BandKind::Title});
    if (t.pageHeader)
        out.push_back({BandKind::PageHeader});
    for (int g = 0; g < int(t.groups.size()); ++g)
        if (t.groups[g].header)
            out.push_back({BandKind::GroupHeader, g});
    if (t.master)
        out.push_back({BandKind::Master});
    for (int g = int(t.groups.size()) - 1; g >= 0; --g)
        if (t.groups[g].footer)
            out.push_back({BandKind::GroupFooter, g});
    for (int d = 0; d < int(t.details.size()); ++d) {
        if (t.details[d].header)
            out.push_back({BandKind::DetailHeader, -1, d});
        out.push_back({BandKind::Detail, -1, d});
        if (t.details[d].footer)
            out.push_back({BandKind::DetailFooter, -1, d});
    }
    if (t.summary)
        out.push_back({BandKind::Summary});
    if (t.pageFooter)
        out.push_back({BandKind::PageFooter});
    return out;
}

QString bandCaption(const BandRef& ref, const QString& source) {
    // With no source given, a list is captioned by its 1-based position, so list 0 shows as "1".
    const QString list = source.isEmpty() ? QString::number(ref.list + 1) : source;
    switch (ref.kind) {
    case BandKind::Title:
        return u"ส่วนหัวรายงาน"_s;
    case BandKind::PageHeader:
        return u"ส่วนหัวกระดาษ"_s;
    case BandKind::GroupHeader:
        return u"ส่วนหัวกลุ่ม %1"_s.arg(ref.group + 1);
    case BandKind::GroupFooter:
        return u"ส่วนท้ายกลุ่ม %1"_s.arg(ref.group + 1);
    case BandKind::Master:
        return u"ข้อมูลหลัก"_s;
    case BandKind::Summary:
        return u"สรุปท้ายรายงาน"_s;
    case BandKind::PageFooter:
        return u"ส่วนท้ายกระดาษ"_s;
    case BandKind::DetailHeader:
        return u"ส่วนหัวรายการย่อย %1"_s.arg(list);
    case BandKind::Detail:
        return u"รายการย่อย %1"_s.arg(list);
    case BandKind::DetailFooter:
        return u"ส่วนท้ายรายการย่อย %1"_s.arg(list);
    }
    return {};
}

// Group bands report the master source, since the groups are built on the master rows. A detail
// ref with an out-of-range list gives an empty string.
QString bandSource(const ReportTemplate& t, const BandRef& ref) {
    switch (ref.kind) {
    case BandKind::Master:
    case BandKind::GroupHeader:
    case BandKind::GroupFooter:
        return t.masterSource;
    case BandKind::DetailHeader:
    case BandKind::Detail:
    case BandKind::DetailFooter:
        return ref.list >= 0 && ref.list < int(t.details.size()) ? t.details[ref.list].source : QString();
    default:
        return {};
    }
}

// Only the master band exists at first, and it is 60 high, taller than the 10 that addBand gives a
// master band.
ReportTemplate newTemplate(const QString& name, const QString& source) {
    ReportTemplate t;
    t.name = name;
    t.masterSource = source;
    Band master;
    master.kind = BandKind::Master;
    master.height = 60;
    t.master = master;
    return t;
}

// Any of the three detail kinds appends a whole new list, and either group kind appends a whole
// new group, with both header and footer; these paths always return true. `condition` becomes the
// list's source or the group's condition. Other kinds return false when the band already exists or
// the kind has no slot.
bool addBand(ReportTemplate& t, BandKind kind, const QString& condition) {
    if (kind == BandKind::DetailHeader || kind == BandKind::Detail || kind == BandKind::DetailFooter) {
        printing::DetailList d;
        d.source = condition;
        d.band.height = 10;
        std::tie(d.header, d.footer) = headerAndFooter(BandKind::DetailHeader, BandKind::DetailFooter);
        t.details.push_back(d);
        return true;
    }
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter) {
        printing::Group g;
        g.condition = condition;
        std::tie(g.header, g.footer) = headerAndFooter(BandKind::GroupHeader, BandKind::GroupFooter);
        t.groups.push_back(g);
        return true;
    }
    std::optional<Band>* s = slot(t, {kind});
    if (!s || *s)
        return false;
    Band b;
    b.kind = kind;
    b.height = kind == BandKind::Master ? 10 : 15;
    *s = b;
    return true;
}

// Removing a Detail or either group band drops the entire list or group, with its other bands.
// DetailHeader and DetailFooter go through slot and only clear that one optional.
void removeBand(ReportTemplate& t, const BandRef& ref) {
    if (ref.kind == BandKind::Detail) {
        if (ref.list >= 0 && ref.list < int(t.details.size()))
            t.details.erase(t.details.begin() + ref.list);
        return;
    }
    if (ref.kind == BandKind::GroupHeader || ref.kind == BandKind::GroupFooter) {
        if (ref.group >= 0 && ref.group < int(t.groups.size()))
            t.groups.erase(t.groups.begin() + ref.group);
        return;
    }
    if (std::optional<Band>* s = slot(t, ref))
        s->reset();
}

// Names are compared ignoring case across all bands, and the first free number from 1 is appended.
// If "Text1" and "text2" are taken, "Text3" is returned. The loop ends because the set of used
// names is finite.
QString freeName(const ReportTemplate& t, const QString& stem) {
    QStringList used;
    for (const BandRef& ref : bandsInOrder(t))
        for (const ReportObject& o : findBand(t, ref)->objects)
            used << o.name.toLower();
    for (int n = 1;; ++n)
        if (!used.contains((stem + QString::number(n)).toLower()))
            return stem + QString::number(n);
}

ReportObject newObject(const ReportTemplate& t, ObjectKind kind, bool rounded) {
    ReportObject o;
    o.kind = kind;
    o.name = freeName(t, kindStem(kind));
    // Each kind starts at the band's origin with its own default size. A Line has zero height, and
    // `rounded` takes effect only for Rectangle.
    switch (kind) {
    case ObjectKind::Text:
        o.geometry = QRectF(0, 0, 40, 6);
        o.text = u"ข้อความ"_s;
        break;
    case ObjectKind::Line:
        o.geometry = QRectF(0, 0, 50, 0);
        o.frame = printing::FrameStyle::Solid;
        break;
    case ObjectKind::Rectangle:
        o.geometry = QRectF(0, 0, 50, 20);
        o.frame = printing::FrameStyle::Solid;
        o.rounded = rounded;
        break;
    case ObjectKind::Picture:
        o.geometry = QRectF(0, 0, 25, 30);
        break;
    }
    return o;
}

// Builds a Text object named the way newObject names one, carrying the given expression at the
// given point.
ReportObject fieldObject(const ReportTemplate& t, const QString& expression, const QPointF& at) {
    ReportObject o;
    o.kind = ObjectKind::Text;
    o.name = freeName(t, kindStem(ObjectKind::Text));
    o.text = expression;
    o.geometry = QRectF(at, QSizeF(40, 6));
    return o;
}

std::optional<ObjectRef> placeObject(ReportTemplate& t, const BandRef& band, ReportObject object) {
    Band* b = findBand(t, band);
    if (!b)
        return std::nullopt;
    b->objects.push_back(std::move(object));
    // The new object was appended, so its ref is the last index of the band.
    return ObjectRef{band, int(b->objects.size()) - 1};
}

// The refs are taken by value, so the caller's list is not reordered by the sort below.
void removeObjects(ReportTemplate& t, std::vector<ObjectRef> objects) {
    // From the back of each band, so that the indexes still to erase stay valid.
    std::sort(objects.begin(), objects.end(),
              [](const ObjectRef& a, const ObjectRef& b) { return a.index > b.index; });
    for (const ObjectRef& ref : objects)
        if (Band* band = findBand(t, ref.band))
            band->objects.erase(band->objects.begin() + ref.index);
}

// Each copy is shifted by `offset` and renamed from its stem with trailing digits removed. If
// "Text1" and "Text2" exist, a pasted "Text12" becomes "Text3". A name made only of digits leaves
// an empty stem, so the kind's stem is used instead. Each copy is placed before the next is named,
// so copies never share a name. Copies whose band cannot be found are skipped.
std::vector<ObjectRef> pasteObjects(ReportTemplate& t, const BandRef& band,
                                    const std::vector<ReportObject>& objects, double offset) {
    std::vector<ObjectRef> pasted;
    for (ReportObject o : objects) {
        o.geometry.translate(offset, offset);
        const QString stem =
            o.name.isEmpty() ? kindStem(o.kind) : o.name.section(QRegularExpression(u"\\d+$"_s), 0, 0);
        o.name = freeName(t, stem.isEmpty() ? kindStem(o.kind) : stem);
        o.line = 0;
        if (auto ref = placeObject(t, band, std::move(o)))
            pasted.push_back(*ref);
    }
    return pasted;
}

std::vector<ObjectRef> objectsInOrder(const ReportTemplate& t) {
    std::vector<ObjectRef> all;
    for (const BandRef& band : bandsInOrder(t))
        for (int i = 0; i < int(findBand(t, band)->objects.size()); ++i)
            all.push_back({band, i});
    return all;
}

// Wraps to the first object when there is no current object, when the current one is not found, or
// when it is the last one. With three objects, the one after the third is the first.
std::optional<ObjectRef> objectAfter(const ReportTemplate& t, const std::optional<ObjectRef>& current) {
    const std::vector<ObjectRef> all = objectsInOrder(t);
    if (all.empty())
        return std::nullopt;
    auto at = current ? std::find(all.begin(), all.end(), *current) : all.end();
    return at == all.end() || at + 1 == all.end() ? all.front() : *(at + 1);
}

// For a group it builds source."Column", taking the first column of a source whose alias matches
// the master source, ignoring case. If several match, the last one wins; if none matches, the
// first printed column is used. The result is empty when no column is known. For a detail list it
// picks the first source alias not yet used by the master or another list; if all are used, it
// falls back to the first source, or to kDefaultSource when there are none.
QString newBandCondition(const ReportTemplate& t, BandKind kind, const std::vector<SourceFields>& sources) {
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter) {
        const QString source = t.masterSource.isEmpty() ? kDefaultSource : t.masterSource;
        QString column = firstPrintedColumn(t, source);
        for (const SourceFields& s : sources)
            if (s.alias.compare(source, Qt::CaseInsensitive) == 0 && !s.columns.isEmpty())
                column = s.columns.first();
        return column.isEmpty() ? QString() : u"%1.\"%2\""_s.arg(source, column);
    }
    if (kind != BandKind::Detail)
        return {};
    // A list over the first source that no band repeats yet.
    QStringList used{t.masterSource};
    for (const printing::DetailList& d : t.details)
        used << d.source;
    for (const SourceFields& s : sources)
        if (!used.contains(s.alias, Qt::CaseInsensitive))
            return s.alias;
    return sources.empty() ? kDefaultSource : sources.front().alias;
}

bool addBandFor(ReportTemplate& t, BandKind kind, const std::vector<SourceFields>& sources) {
    if (!addBand(t, kind, newBandCondition(t, kind, sources)))
        return false;
    // A master band added to a template with no master source takes the first source alias, or
    // kDefaultSource.
    if (kind == BandKind::Master && t.masterSource.isEmpty())
        t.masterSource = sources.empty() ? kDefaultSource : sources.front().alias;
    return true;
}

// Returns the first problem as a message, or an empty string when none is found. It parses each
// object's text and mapKey and each value-map entry, naming the object by its quoted name or, if
// it has none, by its band's caption. Object errors come before empty group conditions, which come
// before empty detail sources.
QString checkTemplate(const ReportTemplate& t) {
    for (const BandRef& ref : bandsInOrder(t)) {
        for (const ReportObject& o : findBand(t, ref)->objects) {
            const QString who = o.name.isEmpty() ? bandCaption(ref) : u"\"%1\""_s.arg(o.name);
            for (const QString& text : {o.text, o.mapKey}) {
                if (auto parsed = printing::parseExpression(text); !parsed)
                    return u"%1: %2"_s.arg(who, parsed.error());
            }
            for (const printing::ValueMapEntry& e : o.valueMap)
                if (auto parsed = printing::parseExpression(e.text); !parsed)
                    return u"%1: %2"_s.arg(who, parsed.error());
        }
    }
    for (const printing::Group& g : t.groups)
        if (g.condition.trimmed().isEmpty())
            return u"กลุ่มต้องมีเงื่อนไข (group condition is empty)"_s;
    for (int d = 0; d < int(t.details.size()); ++d)
        if (t.details[d].source.trimmed().isEmpty())
            return u"%1 ต้องมีแหล่งข้อมูล"_s.arg(bandCaption({BandKind::Detail, -1, d}));
    return {};
}

} // namespace mer::designer
