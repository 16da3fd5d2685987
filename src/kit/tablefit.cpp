#include "kit/tablefit.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace mer::kit {

namespace {

// Rows sampled for the widths: a lookup may hold thousands.
constexpr int kSampledRows = 200;

void fit(QTableView* view) {
    QHeaderView* header = view->horizontalHeader();
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    header->setStretchLastSection(false);
    int widest = -1;
    int widestSize = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        header->setSectionResizeMode(c, QHeaderView::Interactive);
        view->resizeColumnToContents(c);
        const int size = header->sectionSize(c) + 12;
        header->resizeSection(c, size);
        if (size > widestSize) {
            widestSize = size;
            widest = c;
        }
    }
    if (widest >= 0)
        header->setSectionResizeMode(widest, QHeaderView::Stretch);
}

} // namespace

void fitColumnsToContents(QTableView* view) {
    if (!view || !view->model())
        return;
    view->horizontalHeader()->setResizeContentsPrecision(kSampledRows);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fit(view);
    QPointer<QTableView> guard(view);
    auto refit = [guard] {
        if (guard)
            fit(guard);
    };
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, refit);
    QObject::connect(view->model(), &QAbstractItemModel::layoutChanged, view, refit);
    QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, view, refit);
}

} // namespace mer::kit
