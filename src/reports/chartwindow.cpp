/*
 * Shows one analysis in a window as a bar view and a line view stacked in one place. Radio buttons
 * choose which view is on top. An editable zoom box sets a zoom that each view keeps apart.
 * showChart stores the analysis and fills both views through the charts module. Printing and
 * saving draw a fresh chart from the stored analysis and the current choice, so they are laid out
 * at the page's or picture's own size, not the view's.
 */
#include "reports/chartwindow.h"

#include "kit/fields.h"
#include "kit/messages.h"
#include "reports/analysischart.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// Bounds of the zoom in per cent. The box lists 50, 60 … 150 in steps of 10, and zoomTo refuses
// anything outside these bounds.
constexpr int kLeastZoom = 50;
constexpr int kMostZoom = 150;

// A view of the charts module, or an empty place when it is missing.
QWidget* chartView(QWidget* parent, const QString& name) {
    // Without the module each view is a plain QWidget. showChart never fills it, and applyZoom
    // skips it because the cast to QGraphicsView fails.
    QWidget* view = nullptr;
    if (const ChartDrawing* drawing = chartDrawing()) {
        QGraphicsView* chart = drawing->newView(parent);
        chart->setRenderHint(QPainter::Antialiasing);
        view = chart;
    } else {
        view = new QWidget(parent);
    }
    view->setObjectName(name);
    view->setFocusPolicy(Qt::NoFocus);
    view->setMinimumSize(480, 320);
    return view;
}

} // namespace

ChartWindow::ChartWindow(kit::ScreenHost& host)
    : Screen(host, u"Frm_repgraphanalysis"_s, u"กราฟวิเคราะห์ข้อมูล"_s) {
    // Commands come first, then the row of choices, then the stacked views, which take all the
    // remaining height (stretch 1).
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(
        kit::commandBar(this, {{u"BtnPrint"_s, u"พิมพ์ (F5)"_s, u"พิมพ์กราฟ"_s, Qt::Key_F5,
                                [this] {
                                    print();
                                }},
                               {u"BtnSave"_s, u"บันทึก (F2)"_s, u"บันทึกกราฟเป็นไฟล์ PDF หรือ PNG"_s, Qt::Key_F2,
                                [this] {
                                    save();
                                }},
                               {u"BtnExit"_s, u"ออก (F9)"_s, u"กลับสู่โปรแกรมหลัก"_s, Qt::Key_F9, [this] {
                                    closeScreen();
                                }}}));

    auto* choices = new QHBoxLayout;
    m_bar = new QRadioButton(u"Bar"_s, this);
    m_bar->setObjectName(u"RadioBar"_s);
    m_line = new QRadioButton(u"Line"_s, this);
    m_line->setObjectName(u"RadioLine"_s);
    m_bar->setChecked(true);
    // Only m_bar's toggle is connected: the two buttons share a parent and exclude each other, so
    // checking Line unchecks Bar and fires this handler with false.
    connect(m_bar, &QRadioButton::toggled, this, [this](bool on) { chooseBars(on); });
    auto* zoomLabel = new QLabel(u"ย่อ/ขยาย"_s, this);
    zoomLabel->setObjectName(u"LabelZoom"_s);
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(u"ComboZoom"_s);
    m_zoom->setEditable(true);
    // Typed text is never added to the list; it is applied through editingFinished below.
    m_zoom->setInsertPolicy(QComboBox::NoInsert);
    for (int z = kLeastZoom; z <= kMostZoom; z += 10)
        m_zoom->addItem(QString::number(z));
    m_zoom->setCurrentText(u"100"_s);
    zoomLabel->setBuddy(m_zoom);
    connect(m_zoom, &QComboBox::activated, this, [this](int index) { zoomTo(m_zoom->itemText(index)); });
    // Text is applied only when it differs from the chosen chart's zoom. Picking from the list,
    // which applies at once, or leaving the box unchanged then does no second apply and shows no
    // message.
    connect(m_zoom->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (m_zoom->currentText() != QString::number(zoom(barsChosen())))
            zoomTo(m_zoom->currentText());
    });
    choices->addWidget(m_bar);
    choices->addWidget(m_line);
    choices->addSpacing(24);
    choices->addWidget(zoomLabel);
    choices->addWidget(m_zoom);
    choices->addStretch();
    layout->addLayout(choices);

    m_charts = new QStackedLayout;
    m_barView = chartView(this, u"ChartBar"_s);
    m_lineView = chartView(this, u"ChartLine"_s);
    m_charts->addWidget(m_barView);
    m_charts->addWidget(m_lineView);
    layout->addLayout(m_charts, 1);
    resize(900, 600);
}

ChartWindow::~ChartWindow() = default;

void ChartWindow::showChart(const AnalysisChart& analysis) {
    // The analysis is stored before the module check, so print and save still have it and report
    // the missing module themselves.
    m_analysis = analysis;
    const ChartDrawing* drawing = chartDrawing();
    if (!drawing) {
        kit::messages::error(this, missingChartsText());
        return;
    }
    drawing->fill(static_cast<QGraphicsView*>(m_barView), analysis, true);
    drawing->fill(static_cast<QGraphicsView*>(m_lineView), analysis, false);
}

void ChartWindow::chooseBars(bool bars) {
    m_bar->setChecked(bars);
    // Setting both buttons makes a call from code match a click. The box then shows that chart's
    // own zoom: with bars at 120 and the line at 80, choosing Line shows 80.
    m_line->setChecked(!bars);
    m_charts->setCurrentWidget(bars ? m_barView : m_lineView);
    m_zoom->setCurrentText(QString::number(zoom(bars)));
}

bool ChartWindow::barsChosen() const {
    return m_bar->isChecked();
}

void ChartWindow::zoomTo(const QString& text) {
    bool ok = false;
    const int z = text.trimmed().toInt(&ok);
    // For example, " 130 " trims to 130 and is taken, while "45", "160" or "1.5" are refused and
    // the box returns to the chosen chart's zoom.
    if (!ok || z < kLeastZoom || z > kMostZoom) {
        kit::messages::error(this, u"ย่อ/ขยายต้องเป็นจำนวนเต็มตั้งแต่ %1 ถึง %2"_s.arg(kLeastZoom).arg(kMostZoom));
        m_zoom->setCurrentText(QString::number(zoom(barsChosen())));
        return;
    }
    (barsChosen() ? m_barZoom : m_lineZoom) = z;
    m_zoom->setCurrentText(QString::number(z));
    applyZoom();
}

void ChartWindow::applyZoom() {
    for (auto [widget, z] : {std::pair{m_barView, m_barZoom}, std::pair{m_lineView, m_lineZoom}})
        if (auto* view = qobject_cast<QGraphicsView*>(widget)) {
            // Resetting first makes the scale absolute, not compounded: 120 always gives a factor
            // of 1.2, whatever the previous zoom was.
            view->resetTransform();
            view->scale(z / 100.0, z / 100.0);
        }
}

void ChartWindow::print() {
    // A printer of its own: the landscape page is this print's alone.
    QPrinter printer(QPrinter::HighResolution);
    // A printer that Qt cannot use stops the print with a warning before anything is drawn.
    if (!printer.isValid()) {
        kit::messages::warn(this, u"ไม่พบเครื่องพิมพ์"_s);
        return;
    }
    if (Status s = printChart(m_analysis, barsChosen(), printer); !s)
        kit::messages::error(this, s.error());
}

void ChartWindow::save() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString filter = u"PDF (*.pdf)"_s;
    // The suggested name is the title up to its first " : " in the documents folder, so "Sales :
    // by city" suggests Sales.pdf. filter starts as PDF and receives the filter the user picks.
    const QString path = QFileDialog::getSaveFileName(
        this, u"บันทึกกราฟ"_s, folder + u"/"_s + m_analysis.title.section(u" : "_s, 0, 0).trimmed() + u".pdf"_s,
        u"PDF (*.pdf);;PNG (*.png)"_s, &filter);
    if (path.isEmpty())
        return;
    QString target = path;
    // A name with neither extension takes the chosen filter's, so "chart" under the PNG filter
    // becomes chart.png. "chart.png" under the PDF filter stays a PNG, because saveAs goes by the
    // name.
    if (!target.endsWith(u".pdf"_s, Qt::CaseInsensitive) && !target.endsWith(u".png"_s, Qt::CaseInsensitive))
        target += filter.startsWith(u"PNG"_s) ? u".png"_s : u".pdf"_s;
    if (Status s = saveAs(target); !s)
        kit::messages::error(this, s.error());
}

Status ChartWindow::saveAs(const QString& path) const {
    // Only the extension decides, ignoring case. Any name not ending in .png becomes a PDF.
    if (path.endsWith(u".png"_s, Qt::CaseInsensitive))
        return saveChartPng(m_analysis, barsChosen(), path);
    return saveChartPdf(m_analysis, barsChosen(), path);
}

} // namespace mer::reports
