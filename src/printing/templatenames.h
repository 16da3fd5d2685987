#pragma once
// The words of the template format, kept once: the bands' and objects' names
// and the values of the attributes that take one of a few words. The reader,
// the writer and the page dump all name things through these tables, so a
// word changed here changes everywhere.

#include "printing/reporttemplate.h"

#include <QPageLayout>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace mer::printing {

template <typename T> struct Named {
    QStringView name;
    T value;
};

// Every band kind; the report's own bands are elements of these names (a
// group's and a detail list's bands are "header", "row" and "footer" inside
// their parent element).
inline constexpr Named<BandKind> kBandNames[] = {
    {u"title", BandKind::Title},           {u"pageHeader", BandKind::PageHeader},
    {u"header", BandKind::GroupHeader},    {u"footer", BandKind::GroupFooter},
    {u"master", BandKind::Master},         {u"summary", BandKind::Summary},
    {u"pageFooter", BandKind::PageFooter}, {u"detailHeader", BandKind::DetailHeader},
    {u"detail", BandKind::Detail},         {u"detailFooter", BandKind::DetailFooter},
};

// The name a band of `kind` goes by in the page dump.
QString bandKindName(BandKind kind);

// The elements of a detail list's bands inside <detail>.
inline constexpr Named<BandKind> kDetailBandNames[] = {
    {u"header", BandKind::DetailHeader},
    {u"row", BandKind::Detail},
    {u"footer", BandKind::DetailFooter},
};

inline constexpr Named<ObjectKind> kObjectNames[] = {
    {u"text", ObjectKind::Text},
    {u"line", ObjectKind::Line},
    {u"rect", ObjectKind::Rectangle},
    {u"picture", ObjectKind::Picture},
};

// A text's or rectangle's "frame"; a line's "style" takes the last two.
inline constexpr Named<FrameStyle> kFrameNames[] = {
    {u"none", FrameStyle::None},
    {u"solid", FrameStyle::Solid},
    {u"dotted", FrameStyle::Dotted},
};
inline constexpr std::span<const Named<FrameStyle>> kLineStyleNames = std::span(kFrameNames).subspan(1);

inline constexpr Named<QPageLayout::Orientation> kOrientationNames[] = {
    {u"portrait", QPageLayout::Portrait},
    {u"landscape", QPageLayout::Landscape},
};

// "align" and "valign"; the first is what a text has when the attribute is
// missing, except "center" for "valign".
inline constexpr Named<Qt::AlignmentFlag> kHorizontalNames[] = {
    {u"left", Qt::AlignLeft},
    {u"center", Qt::AlignHCenter},
    {u"right", Qt::AlignRight},
    {u"justify", Qt::AlignJustify},
};
inline constexpr Named<Qt::AlignmentFlag> kVerticalNames[] = {
    {u"top", Qt::AlignTop},
    {u"center", Qt::AlignVCenter},
    {u"bottom", Qt::AlignBottom},
};

// The name of `value` in `table`; empty when the table has no such value.
template <typename T> QString nameOf(std::span<const Named<T>> table, T value) {
    for (const Named<T>& n : table)
        if (n.value == value)
            return n.name.toString();
    return {};
}
template <typename T, size_t N> QString nameOf(const Named<T> (&table)[N], T value) {
    return nameOf(std::span<const Named<T>>(table), value);
}

// The value named `name` in `table`: element names as written, attribute
// values in any case.
template <typename T>
std::optional<T> valueNamed(std::span<const Named<T>> table, QStringView name,
                            Qt::CaseSensitivity cs = Qt::CaseInsensitive) {
    for (const Named<T>& n : table)
        if (name.compare(n.name, cs) == 0)
            return n.value;
    return std::nullopt;
}
template <typename T, size_t N>
std::optional<T> valueNamed(const Named<T> (&table)[N], QStringView name,
                            Qt::CaseSensitivity cs = Qt::CaseInsensitive) {
    return valueNamed(std::span<const Named<T>>(table), name, cs);
}

// The word of the flag of `table` that `alignment` holds, else `fallback`.
QString alignmentName(std::span<const Named<Qt::AlignmentFlag>> table, Qt::Alignment alignment,
                      QStringView fallback);
inline QString horizontalName(Qt::Alignment a) {
    return alignmentName(kHorizontalNames, a, u"left");
}
inline QString verticalName(Qt::Alignment a) {
    return alignmentName(kVerticalNames, a, u"center");
}

} // namespace mer::printing
