/*
 * Builds the immigration card screen and connects it to the immigration services. Each search
 * replaces m_customers, which feeds the read-only grid, the print and the designer's preview. The
 * four radio buttons stand for the SearchMode values in order, and the mode decides whether the
 * text field or the two code rows are shown. Customer lookups opened from the code buttons come
 * back through lookupChosen, where m_fills writes the chosen code into the edit tied to that
 * lookup's tag. Every designer window opened here must agree to close before the screen closes.
 */
#include "tours/repimm/repimmscreen.h"

#include "db/catalogue.h"
#include "designer/designerwindow.h"
#include "kit/fields.h"
#include "kit/lookupnames.h"
#include "kit/messages.h"
#include "kit/print.h"
#include "kit/screenregistry.h"
#include "kit/session.h"
#include "kit/tablefit.h"
#include "kit/upperlineedit.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::tours {

namespace im = immigration;

namespace {

// Two tags tell the lookup answers apart: a customer chosen from the first button fills the start
// code, and one chosen from the second fills the end code.
const QString kBeginTag = u"Frm_repimm"_s;
const QString kEndTag = u"Frm_repimm2"_s;

// The customers found, read-only: code, name, call name, English names.
void showCustomers(kit::RowTextModel* model, const std::shared_ptr<const printing::DataTable>& table) {
    QList<kit::RowTextModel::Column> columns;
    for (const auto& [column, caption] : {std::pair{u"Arcode"_s, u"รหัสลูกค้า"_s},
                                          {u"Arname"_s, u"ชื่อ"_s},
                                          {u"Arcallname"_s, u"ชื่อเรียก"_s},
                                          {u"Arfirstname"_s, u"ชื่อ (อังกฤษ)"_s},
                                          {u"Arfamilyname"_s, u"นามสกุล (อังกฤษ)"_s}}) {
        // A column missing from the table gives index -1, and its cells then show empty text
        // instead of being read.
        const int c = table->columnIndex(column);
        // Each cell reader captures its own copy of the shared table pointer, so the table it
        // reads stays alive while the reader exists, even after m_customers is replaced.
        columns.append({caption, [table, c](int row) {
                            return c < 0 ? QString() : table->value(row, c).toString();
                        }});
    }
    model->show(table->rowCount(), std::move(columns));
}

} // namespace

RepimmScreen::RepimmScreen(kit::ScreenHost& host)
    : Screen(host, u"Frm_repimm"_s, u"พิมพ์ใบเข้าเมือง"_s)
    , m_customers(im::emptyCustomers()) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kit::commandBar(this, kit::standardCommands({.change = [this] { design(); },
                                                                   .print = [this] { print(); },
                                                                   .clear = [this] { reset(); },
                                                                   .exit = [this] { closeScreen(); },
                                                                   .changeCaption = u"ออกแบบ (F3)"_s})));

    auto* form = new QGridLayout;
    form->setColumnStretch(1, 1);
    auto* fileLabel = new QLabel(u"เลือกไฟล์"_s, this);
    m_file = new QLineEdit(this);
    m_file->setObjectName(u"EdReportfile"_s);
    fileLabel->setBuddy(m_file);
    auto* seekFile = new QToolButton(this);
    seekFile->setObjectName(u"BtnSeek"_s);
    seekFile->setText(u"..."_s);
    seekFile->setToolTip(u"ค้นหา"_s);
    connect(seekFile, &QToolButton::clicked, this, &RepimmScreen::chooseFile);
    auto* fileLine = new QHBoxLayout;
    fileLine->addWidget(m_file, 1);
    fileLine->addWidget(seekFile);
    form->addWidget(fileLabel, 0, 0);
    form->addLayout(fileLine, 0, 1);
    layout->addLayout(form);

    auto* box = new QGroupBox(u"เงื่อนไขการค้นหา"_s, this);
    box->setObjectName(u"GroupBox1"_s);
    auto* radios = new QGridLayout(box);
    const QStringList captions{u"ค้นจากรายละเอียดข้างหน้า"_s, u"ค้นจากรายละเอียดข้างหลัง"_s,
                               u"ค้นจากรายละเอียดบางคำในกลุ่ม"_s, u"ค้นจากรหัส"_s};
    // Radio i stands for mode i + 1 because the captions follow SearchMode's order, and setMode
    // and mode() rely on that; the four radios sit two to a row.
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions.at(i), box);
        radio->setObjectName(u"RadioButton%1"_s.arg(i + 1));
        connect(radio, &QRadioButton::clicked, this, &RepimmScreen::modeChanged);
        radios->addWidget(radio, i / 2, i % 2);
        m_modes << radio;
    }
    layout->addWidget(box);

    auto* criteria = new QGridLayout;
    criteria->setColumnStretch(1, 1);
    m_seekLabel = new QLabel(u"รายละเอียด"_s, this);
    m_seek = new QLineEdit(this);
    m_seek->setObjectName(u"EdSeek"_s);
    m_seekLabel->setBuddy(m_seek);
    criteria->addWidget(m_seekLabel, 0, 0);
    criteria->addWidget(m_seek, 0, 1);
    // Builds one labelled code edit with its lookup button, and adds all three widgets to
    // m_codeWidgets so that modeChanged shows or hides the row as one.
    auto codeRow = [&](int row, const QString& label, const QString& edit, const QString& button,
                       const QString& tag) {
        auto* l = new QLabel(label, this);
        auto* e = new kit::UpperLineEdit(this, 15);
        e->setObjectName(edit);
        l->setBuddy(e);
        // F7 searches on this screen, so the button is not a field's lookup key.
        QToolButton* b = kit::smallButton(this, button, u"…"_s, u"ค้นหา"_s);
        connect(b, &QToolButton::clicked, this,
                [this, tag] { kit::openLookup(this->host(), kit::lookupNames::customer, this, tag); });
        auto* line = new QHBoxLayout;
        line->addWidget(e);
        line->addWidget(b);
        line->addStretch();
        criteria->addWidget(l, row, 0);
        criteria->addLayout(line, row, 1);
        m_codeWidgets << l << e << b;
        return e;
    };
    m_codeBegin = codeRow(1, u"ตั้งแต่รหัส"_s, u"EdCodebegin"_s, u"BtnSeekBegin"_s, kBeginTag);
    m_codeEnd = codeRow(2, u"ถึงรหัส"_s, u"EdCodeend"_s, u"BtnSeekEnd"_s, kEndTag);
    // A customer chosen under the begin tag puts its Arcode into EdCodebegin, and one chosen under
    // the end tag puts it into EdCodeend.
    m_fills.fields(kit::lookupNames::customer, kBeginTag, {{u"Arcode"_s, u"EdCodebegin"_s}},
                   u"EdCodebegin"_s);
    m_fills.fields(kit::lookupNames::customer, kEndTag, {{u"Arcode"_s, u"EdCodeend"_s}}, u"EdCodeend"_s);
    layout->addLayout(criteria);
    auto* searchLine = new QHBoxLayout;
    QPushButton* find = kit::commandButton(this, u"BtnFind"_s, u"ค้น (F7)"_s, u"ค้นหาข้อมูล"_s);
    connect(find, &QPushButton::clicked, this, &RepimmScreen::search);
    bindKey(Qt::Key_F7, [this] { search(); });
    searchLine->addWidget(find);
    searchLine->addStretch();
    layout->addLayout(searchLine);

    m_model = new kit::RowTextModel(this);
    showCustomers(m_model, m_customers);
    m_grid = new QTableView(this);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setModel(m_model);
    // The grid only displays: rows are selected whole and never edited.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);
    resize(720, 520);
}

RepimmScreen::~RepimmScreen() = default;

// The screen first appears in the same cleared state that F6 gives.
void RepimmScreen::firstShown() {
    reset();
}

void RepimmScreen::closeEvent(QCloseEvent* event) {
    // Each designer directly under this screen is asked to close; the first one that refuses stops
    // the screen from closing, and designers after it stay open.
    for (designer::DesignerWindow* d : findChildren<designer::DesignerWindow*>(Qt::FindDirectChildrenOnly))
        if (!d->close()) {
            event->ignore();
            return;
        }
    Screen::closeEvent(event);
}

void RepimmScreen::reset() {
    // Clearing replaces the table with an empty one instead of dropping it, so the grid keeps its
    // column headers.
    m_customers = im::emptyCustomers();
    showCustomers(m_model, m_customers);
    m_file->clear();
    m_seek->clear();
    m_codeBegin->clear();
    m_codeEnd->clear();
    // setMode also calls modeChanged, so the text field shows again even if the code rows were
    // visible.
    setMode(im::SearchMode::Begins);
}

void RepimmScreen::setMode(im::SearchMode mode) {
    // Begins (1) checks radio 0 and CodeRange (4) checks radio 3. setChecked does not emit
    // clicked, so modeChanged is called here directly.
    m_modes.at(static_cast<int>(mode) - 1)->setChecked(true);
    modeChanged();
}

im::SearchMode RepimmScreen::mode() const {
    // Returns the mode of the first checked radio, and Begins when no radio is checked.
    for (int i = 0; i < m_modes.size(); ++i)
        if (m_modes.at(i)->isChecked())
            return static_cast<im::SearchMode>(i + 1);
    return im::SearchMode::Begins;
}

void RepimmScreen::modeChanged() {
    // Only CodeRange swaps the text field for the two code rows; the three name modes share the
    // text field.
    const bool codes = mode() == im::SearchMode::CodeRange;
    m_seekLabel->setVisible(!codes);
    m_seek->setVisible(!codes);
    for (QWidget* w : std::as_const(m_codeWidgets))
        w->setVisible(codes);
}

int RepimmScreen::customerCount() const {
    return m_customers->rowCount();
}

void RepimmScreen::search() {
    // All four inputs are passed whatever the mode: searchCustomers uses the codes only for
    // CodeRange and the text for every other mode.
    const im::Search s{mode(), m_seek->text(), m_codeBegin->text(), m_codeEnd->text()};
    auto found = im::searchCustomers(session().database(), s);
    // On failure the error is shown, and the previous result stays in the grid and in what print
    // uses.
    if (!found) {
        kit::messages::error(this, found.error());
        return;
    }
    m_customers = std::move(found).value();
    showCustomers(m_model, m_customers);
    // Columns are fitted again after each search, so they follow the values just found.
    kit::fitColumnsToContents(m_grid);
}

void RepimmScreen::print() {
    kit::Session& s = session();
    // The file name is trimmed first. printCards warns on an empty name or an empty customer list
    // and fails on a missing or unreadable template, and that outcome is then presented to the
    // user.
    auto outcome =
        im::printCards(*m_customers, m_file->text().trimmed(), s.settings().pictureFolder, s.dataDir());
    kit::report(this, kit::presentOutcome(this, outcome));
}

void RepimmScreen::design() {
    const QString path = m_file->text().trimmed();
    // The designer needs a file to open, so an empty name stops here with the same warning that
    // print gives.
    if (path.isEmpty()) {
        kit::messages::warn(this, im::kEmptyFileWarning);
        return;
    }
    designer::DesignContext context;
    // The designer offers every column of the customer table Arcode under kSource, plus the four
    // birthday variables.
    context.sources.push_back({im::kSource, db::columnNames(*db::findTable(u"Arcode"))});
    context.variables = im::variableNames();
    kit::Session& s = session();
    const QString pictures = s.settings().pictureFolder;
    const QStringList roots{s.dataDir(), pictures};
    // The preview shows the customers found; before a search, the empty design query.
    context.previewJob = [this, pictures,
                          roots](const printing::ReportTemplate& t) -> Outcome<printing::PrintJob> {
        return im::cardJob(t, *m_customers, pictures, roots);
    };
    QString error;
    auto* window = designer::DesignerWindow::openFile(path, std::move(context), this, &error);
    // When opening fails, the error text from openFile is shown and no window appears.
    if (!window) {
        kit::messages::error(this, error);
        return;
    }
    window->show();
}

void RepimmScreen::chooseFile() {
    // Until a file has been chosen, the dialog opens on the data folder's cards.
    QString start = m_lastChosen;
    // The cards folder under the data folder is the start point only while nothing has been chosen
    // yet and only if that folder exists; otherwise the dialog starts at the last chosen file.
    if (const QDir cards(QDir(session().dataDir()).filePath(u"cards"_s)); start.isEmpty() && cards.exists())
        start = cards.path();
    const QString chosen = QFileDialog::getOpenFileName(this, u"เลือกไฟล์"_s, start,
                                                        u"Report files (*.xml *.fr3);;All files (*)"_s);
    takeChosenFile(chosen);
}

void RepimmScreen::takeChosenFile(const QString& chosen) {
    // A cancelled dialog returns an empty name, which keeps the last choice. The field is then set
    // to that choice, so text typed by hand since then is replaced, or is cleared if nothing was
    // ever chosen.
    if (!chosen.isEmpty())
        m_lastChosen = chosen;
    m_file->setText(m_lastChosen);
}

void RepimmScreen::lookupChosen(const kit::LookupChoice& choice) {
    // m_fills matches the choice by its lookup and tag and writes the chosen code into the begin
    // or the end edit.
    m_fills.take(this, choice);
}

void registerRepimmScreen() {
    // The factory builds a new screen each time one is asked for under the form's name.
    kit::ScreenRegistry::instance().add(u"Frm_repimm"_s,
                                        [](kit::ScreenHost& h) { return new RepimmScreen(h); });
}

} // namespace mer::tours
