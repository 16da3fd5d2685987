// The charts module: the analysis charts drawn with Qt Charts (see
// reports/chartdrawing.h), loaded when a chart is first drawn.

#include "reports/chartdrawing.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QStackedBarSeries>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// The share of each bar in the total, written above a bar that rises and
// below one that falls; placed again whenever the plot area moves.
class PercentMarks : public QObject {
public:
    static inline const QString kName = u"PercentMarks"_s;
    // The marks of `chart` (found by name: the class has no meta-object of its own).
    static QList<PercentMarks*> of(QChart* chart) {
        QList<PercentMarks*> marks;
        for (QObject* o : chart->findChildren<QObject*>(kName, Qt::FindDirectChildrenOnly))
            marks << static_cast<PercentMarks*>(o);
        return marks;
    }

    PercentMarks(QChart* chart, QAbstractSeries* series, const QList<ChartPoint>& points)
        : QObject(chart)
        , m_chart(chart)
        , m_series(series) {
        setObjectName(kName);
        double total = 0;
        for (const ChartPoint& p : points)
            total += p.value;
        for (qsizetype i = 0; i < points.size(); ++i) {
            const double share = total == 0 ? 0.0 : points.at(i).value / total * 100.0;
            auto* mark = new QGraphicsSimpleTextItem(
                QLocale(QLocale::English).toString(share, 'f', 1) + u" %"_s, chart);
            QFont font = mark->font();
            font.setPointSizeF(8);
            mark->setFont(font);
            mark->setZValue(10);
            mark->setData(0, kName);
            m_marks << mark;
            m_values << points.at(i).value;
        }
        connect(chart, &QChart::plotAreaChanged, this, [this] { place(); });
        place();
    }
    // The chart deletes its items when it goes; a chart filled anew drops them here.
    void removeMarks() {
        qDeleteAll(m_marks);
        m_marks.clear();
        m_values.clear();
    }

    void place() {
        for (qsizetype i = 0; i < m_marks.size(); ++i) {
            QGraphicsSimpleTextItem* mark = m_marks.at(i);
            const double value = m_values.at(i);
            const QPointF at = m_chart->mapToPosition(QPointF(static_cast<double>(i), value), m_series);
            const QRectF box = mark->boundingRect();
            const double y = value >= 0 ? at.y() - box.height() - 2 : at.y() + 2;
            mark->setPos(at.x() - box.width() / 2, y);
            // A bar of nothing carries no "0.0 %" mark.
            mark->setVisible(value != 0.0 && m_chart->plotArea().adjusted(-40, -40, 40, 40).contains(at));
        }
    }

private:
    QChart* m_chart;
    QAbstractSeries* m_series;
    QList<QGraphicsSimpleTextItem*> m_marks;
    QList<double> m_values;
};

void clearChart(QChart* chart) {
    for (PercentMarks* marks : PercentMarks::of(chart)) {
        marks->removeMarks();
        delete marks;
    }
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

void titled(QChart* chart, const QString& title) {
    chart->setTitle(title);
    QFont font = chart->titleFont();
    font.setPointSizeF(14);
    font.setBold(true);
    chart->setTitleFont(font);
    chart->setBackgroundRoundness(0);
}

// Draws `chart` (standing in no view) into `target` of the painter's device.
void render(QChart* chart, QPainter& painter, const QRectF& target) {
    // Laid out at a screen's size, so that fonts keep their proportions on
    // any device, and scaled into the target.
    const double width = 1200;
    const QSizeF logical(width, width * target.height() / std::max(target.width(), 1.0));
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), logical));
    scene.setSceneRect(QRectF(QPointF(0, 0), logical));
    // The chart lays itself out from posted events.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    for (PercentMarks* marks : PercentMarks::of(chart))
        marks->place();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, target, scene.sceneRect());
    scene.removeItem(chart);
}

// A value axis from `low` to `high` (0 always inside), ticks at round steps
// and labelled as amounts are written: "1,250,000".
QCategoryAxis* amountAxis(double low, double high) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (high == low)
        high = low + 1;
    // A step of 1, 2 or 5 times a power of ten giving about five ticks.
    const double rough = (high - low) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (rough <= m * power) {
            step = m * power;
            break;
        }
    step = std::max(step, 1.0);
    const double first = std::floor(low / step) * step;
    const double last = std::ceil(high / step) * step;
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(first);
    const QLocale grouped(QLocale::English);
    for (double v = first; v <= last + step / 2; v += step)
        axis->append(grouped.toString(v, 'f', 0), v);
    axis->setRange(first, last);
    return axis;
}

std::pair<double, double> valueRange(const QList<ChartPoint>& points) {
    double low = 0;
    double high = 0;
    for (const ChartPoint& p : points) {
        low = std::min(low, p.value);
        high = std::max(high, p.value);
    }
    return {low, high};
}

void fillBarChart(QChart* chart, const AnalysisChart& analysis) {
    clearChart(chart);
    titled(chart, analysis.title);
    // One set per bar, each with its value at its own place and nothing at
    // the others: Qt draws a set in one colour, and the legend names each bar.
    auto* series = new QStackedBarSeries;
    series->setBarWidth(0.7);
    const auto count = analysis.points.size();
    QStringList categories;
    for (qsizetype i = 0; i < count; ++i) {
        const ChartPoint& p = analysis.points.at(i);
        auto* set = new QBarSet(p.label);
        for (qsizetype j = 0; j < count; ++j)
            set->append(i == j ? p.value : 0.0);
        set->setColor(p.colour);
        set->setBorderColor(p.colour.darker(140));
        series->append(set);
        categories << p.label;
    }
    chart->addSeries(series);
    auto* bottom = new QBarCategoryAxis;
    bottom->append(categories);
    chart->addAxis(bottom, Qt::AlignBottom);
    series->attachAxis(bottom);
    bottom->setVisible(false);
    const auto [low, high] = valueRange(analysis.points);
    // Room above the highest bar (and below the lowest) for its mark.
    auto* left = amountAxis(low * 1.15, high * 1.15);
    chart->addAxis(left, Qt::AlignLeft);
    series->attachAxis(left);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    // A year's cities run to a few dozen: a smaller font keeps all of them
    // in sight in a window of a laptop's height.
    QFont legendFont = chart->legend()->font();
    legendFont.setPointSizeF(analysis.points.size() > 12 ? 7.5 : 9);
    chart->legend()->setFont(legendFont);
    if (analysis.percentMarks && count > 0)
        new PercentMarks(chart, series, analysis.points);
}

void fillLineChart(QChart* chart, const AnalysisChart& analysis) {
    clearChart(chart);
    titled(chart, analysis.title);
    QList<ChartPoint> points = analysis.points;
    std::stable_sort(points.begin(), points.end(),
                     [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
    auto* series = new QLineSeries;
    series->setName(analysis.title);
    QPen pen(Qt::red);
    pen.setWidthF(2);
    series->setPen(pen);
    series->setPointsVisible(false);
    series->setPointLabelsVisible(false);
    for (const ChartPoint& p : std::as_const(points))
        series->append(p.x, p.value);
    chart->addSeries(series);
    const auto [low, high] = valueRange(points);
    auto* left = amountAxis(low, high);
    chart->addAxis(left, Qt::AlignLeft);
    series->attachAxis(left);
    if (analysis.monthly) {
        // The months by their Thai names under their points.
        auto* months = new QCategoryAxis;
        months->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        months->setStartValue(1);
        for (const ChartPoint& p : std::as_const(points))
            months->append(p.label, p.x);
        months->setRange(1, 12);
        months->setLabelsAngle(-45);
        chart->addAxis(months, Qt::AlignBottom);
        series->attachAxis(months);
    } else {
        // By code the points lie at their own figure along X too.
        double xLow = 0, xHigh = 0;
        for (const ChartPoint& p : std::as_const(points)) {
            xLow = std::min(xLow, p.x);
            xHigh = std::max(xHigh, p.x);
        }
        auto* bottom = amountAxis(xLow, xHigh);
        chart->addAxis(bottom, Qt::AlignBottom);
        series->attachAxis(bottom);
    }
    chart->legend()->setVisible(false);
}

QGraphicsView* newView(QWidget* parent) {
    return new QChartView(new QChart, parent);
}

void fillChart(QChart* chart, const AnalysisChart& analysis, bool bars) {
    if (bars)
        fillBarChart(chart, analysis);
    else
        fillLineChart(chart, analysis);
}

void fill(QGraphicsView* view, const AnalysisChart& analysis, bool bars) {
    fillChart(static_cast<QChartView*>(view)->chart(), analysis, bars);
}

void draw(const AnalysisChart& analysis, bool bars, QPainter& painter, const QRectF& target) {
    auto chart = std::make_unique<QChart>();
    fillChart(chart.get(), analysis, bars);
    render(chart.get(), painter, target);
}

} // namespace

} // namespace mer::reports

extern "C" Q_DECL_EXPORT const mer::reports::ChartDrawing* meridaneCharts() {
    static const mer::reports::ChartDrawing drawing{mer::reports::newView, mer::reports::fill,
                                                    mer::reports::draw};
    return &drawing;
}
