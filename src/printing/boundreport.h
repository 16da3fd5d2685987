#pragma once
// A template bound to one job: every expression parsed, every data source, column and
// variable looked up once, so that filling thousands of rows does no name lookups
// and every mistake in a template is reported before anything is laid out.

#include "core/outcome.h"
#include "printing/expression.h"
#include "printing/pagemodel.h"
#include "printing/printjob.h"
#include "printing/valueformat.h"

#include <QDateTime>

#include <optional>
#include <vector>

namespace mer::printing {

struct BoundSegment {
    Segment::Kind kind = Segment::Kind::Literal;
    QString text;                       // Literal
    const DataSource* source = nullptr; // Field, Sum
    int column = -1;
    bool isMaster = false; // the source is the master band's: follows the current row
    bool isDetail = false; // in a detail list's row band, the list's source: follows the list's row
    QVariant value;        // Variable, resolved when bound
};

struct BoundText {
    std::vector<BoundSegment> segments;
    bool isSingleValue() const {
        return segments.size() == 1 && segments.front().kind != Segment::Kind::Literal;
    }
};

struct BoundObject {
    const ReportObject* object = nullptr;
    BoundText text; // Text: what it prints; Picture: the file name
    NumberFormat format;
    int style = -1;
    std::optional<BoundText> mapKey;
    std::vector<std::pair<QString, BoundText>> valueMap;
};

struct BoundBand {
    const Band* band = nullptr;
    std::vector<BoundObject> objects;
};

struct BoundGroup {
    BoundText condition;
    bool keepTogether = false;
    std::optional<BoundBand> header;
    std::optional<BoundBand> footer;
};

struct BoundDetail {
    const DataSource* source = nullptr;
    bool printEmpty = false;
    std::optional<BoundBand> header;
    BoundBand band;
    std::optional<BoundBand> footer;
};

struct BoundReport {
    std::optional<BoundBand> title;
    std::optional<BoundBand> pageHeader;
    std::vector<BoundGroup> groups;
    std::optional<BoundBand> master;
    std::vector<BoundDetail> details;
    std::optional<BoundBand> summary;
    std::optional<BoundBand> pageFooter;
    const DataSource* masterSource = nullptr;
};

// Where an expression is evaluated: the master row, the rows a SUM covers, the page.
struct EvalContext {
    int row = -1;       // current master row; -1 before the first or without data
    int detailRow = -1; // the current row of the detail list being printed
    int lineNumber = 0;
    int sumFirst = 0; // master rows that SUM adds up, first to last inclusive;
    int sumLast = -1; // an empty range sums to zero
    int page = 0;     // from 1
    QDateTime printedAt;
    DateStyle dateStyle = DateStyle::BuddhistEra;
};

// Fills doc.styles with the styles the objects use.
Outcome<BoundReport> bindReport(const PrintJob& job, Document& doc);

// The printed text. `number` receives the value when the text is a single number.
QString evaluate(const BoundText& text, const EvalContext& ctx, const NumberFormat& format,
                 std::optional<double>* number = nullptr);

// What an object prints, after its value map.
QString objectText(const BoundObject& object, const EvalContext& ctx,
                   std::optional<double>* number = nullptr);

} // namespace mer::printing
