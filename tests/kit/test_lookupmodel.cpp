// The list every lookup shows, over rows of column → value: Qt's model
// checks, how values read (money exact, dates, case of column names) and the
// row filter the tour lookup narrows its list with.

#include "core/money.h"
#include "kit/lookupmodel.h"
#include "kit/workingset.h"

#include <QAbstractItemModelTester>
#include <QDate>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

kit::LookupRows sampleRows() {
    return {
        {{u"Tourcode"_s, u"EU01"_s},
         {u"tourprice"_s, QVariant::fromValue(Money::fromUnits(123456789))},
         {u"Beginday"_s, QDate(2024, 3, 1)},
         {u"Totalday"_s, 9.0},
         {u"Tourstatus"_s, u"Y"_s}},
        {{u"Tourcode"_s, u"EU02"_s},
         {u"tourprice"_s, QVariant::fromValue(Money::fromUnits(5))},
         {u"Beginday"_s, QDate()},
         {u"Totalday"_s, 0.0},
         {u"Tourstatus"_s, u"N"_s}},
        {{u"Tourcode"_s, u"EU03"_s}, {u"Tourstatus"_s, u"N"_s}},
    };
}

} // namespace

class LookupModelTest : public QObject {
    Q_OBJECT
private slots:
    void passesTheModelChecks();
    void showsValues_data();
    void showsValues();
    void filterKeepsItsRowsAcrossSearches();
    void rowTextsShowRowsHeldElsewhere();
};

void LookupModelTest::passesTheModelChecks() {
    kit::LookupRowsModel model({{u"Tourcode"_s, u"รหัส"_s}, {u"Tourprice"_s, u"ราคา"_s}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setRows(sampleRows());
    model.setFilter([](const kit::LookupRow& r) { return kit::lookupValue(r, u"Tourstatus") == u"N"_s; });
    model.setRows({});
    model.setFilter({});
    model.setRows(sampleRows());
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.rowCount(model.index(0, 0)), 0); // a list, not a tree
}

void LookupModelTest::rowTextsShowRowsHeldElsewhere() {
    // The customer lists of the cards and the labels: texts read on demand
    // from the rows the screen keeps, shown again after they changed.
    QStringList names{u"สมชาย"_s, u"สมศรี"_s};
    kit::RowTextModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QStringList* held = &names;
    const auto show = [&model, held] {
        model.show(static_cast<int>(held->size()),
                   {{u"รหัส"_s,
                     [](int row) {
                         return u"C%1"_s.arg(row + 1);
                     }},
                    {u"ชื่อ"_s,
                     [held](int row) {
                         return held->at(row);
                     }}},
                   [held](int row) -> QString { return u"tip "_s + held->at(row); });
    };
    show();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.index(1, 0).data().toString(), u"C2"_s);
    QCOMPARE(model.index(1, 1).data().toString(), u"สมศรี"_s);
    QCOMPARE(model.index(0, 1).data(Qt::ToolTipRole).toString(), u"tip สมชาย"_s);
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), u"ชื่อ"_s);
    names.removeFirst();
    show();
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 1).data().toString(), u"สมศรี"_s);
    QVERIFY(!model.index(1, 1).data().isValid());
    model.show(0, {});
    QCOMPARE(model.columnCount(), 0);
}

void LookupModelTest::showsValues_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("right"); // aligned right, as numbers are

    // The row spells the price "tourprice": columns match without regard to case.
    QTest::newRow("money, exact") << 0 << u"Tourprice"_s << 2 << u"12,345.68"_s << true;
    QTest::newRow("money, four decimals") << 0 << u"Tourprice"_s << 4 << u"12,345.6789"_s << true;
    QTest::newRow("smallest amount") << 1 << u"Tourprice"_s << 4 << u"0.0005"_s << true;
    QTest::newRow("whole number") << 0 << u"Totalday"_s << 0 << u"9"_s << true;
    QTest::newRow("date") << 0 << u"Beginday"_s << 2 << u"01/03/2024"_s << false;
    QTest::newRow("no date") << 1 << u"Beginday"_s << 2 << QString() << false;
    QTest::newRow("text") << 0 << u"Tourcode"_s << 2 << u"EU01"_s << false;
    QTest::newRow("missing column") << 2 << u"Tourprice"_s << 2 << QString() << false;
}

void LookupModelTest::showsValues() {
    QFETCH(int, row);
    QFETCH(QString, column);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QFETCH(bool, right);
    kit::LookupRowsModel model({{column, u"หัว"_s, decimals}});
    model.setRows(sampleRows());
    const QModelIndex index = model.index(row, 0);
    QCOMPARE(index.data().toString(), shown);
    QCOMPARE(index.data(Qt::TextAlignmentRole).isValid(), right);
    // Grids find their columns by object name, as on the screens.
    QCOMPARE(model.headerData(0, Qt::Horizontal, kit::WorkingSet::ObjectNameRole).toString(),
             u"Gv"_s + column);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"หัว"_s);
}

void LookupModelTest::filterKeepsItsRowsAcrossSearches() {
    kit::LookupRowsModel model({{u"Tourcode"_s, u"รหัส"_s}});
    model.setRows(sampleRows());
    model.setFilter([](const kit::LookupRow& r) { return kit::lookupValue(r, u"TOURSTATUS") == u"N"_s; });
    QCOMPARE(model.rowCount(), 2);
    // row() answers for the listed row, not the found one.
    QCOMPARE(kit::lookupValue(model.row(0), u"Tourcode").toString(), u"EU02"_s);
    QCOMPARE(model.index(1, 0).data().toString(), u"EU03"_s);
    // The next search is narrowed too, until the filter is taken away.
    model.setRows(sampleRows().mid(0, 2));
    QCOMPARE(model.rowCount(), 1);
    model.setFilter({});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(kit::lookupValue(model.row(0), u"Tourcode").toString(), u"EU01"_s);
}

QTEST_MAIN(LookupModelTest)
#include "test_lookupmodel.moc"
