#include "kit/tablefit.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

namespace mer::kit {

namespace {

// Rows sampled for the widths: a lookup may hold thousands.
constexpr int kSampledRows = 200;
// What a 1366-pixel screen leaves for a list beside the side bar.
constexpr int kWidestList = 1100;
constexpr int kShownRows = 8;

// `first`: the list's first fit, when its window opens. Later fits (a new
// search, more rows) only widen a column that needs it, so the columns keep
// still under the clerk's eyes.
void fit(QTableView* view, bool first) {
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
        const int before = header->sectionSize(c);
        const bool stretched = header->sectionResizeMode(c) == QHeaderView::Stretch;
        header->setSectionResizeMode(c, QHeaderView::Interactive);
        view->resizeColumnToContents(c);
        int size = header->sectionSize(c) + 12;
        if (!first && !stretched)
            size = qMax(size, before);
        header->resizeSection(c, size);
        if (size > widestSize) {
            widestSize = size;
            widest = c;
        }
    }
    // The list asks for the width its columns need, so the window opens
    // wide enough to read them; past a laptop screen the widest column
    // gives way.
    int total = view->verticalHeader()->isVisible() ? view->verticalHeader()->sizeHint().width() : 0;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            total += header->sectionSize(c);
    total += view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth() + 4;
    view->setMinimumWidth(qMax(first ? 0 : view->minimumWidth(), qMin(total, kWidestList)));
    if (widest >= 0)
        header->setSectionResizeMode(widest, QHeaderView::Stretch);
    // The screen's frame does not follow its contents by itself; it only
    // ever grows, so a new search never makes it jump back.
    for (QWidget* p = view->parentWidget(); p; p = p->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(p)) {
            const int need = frame->sizeHint().width();
            if (frame->width() < need)
                frame->resize(need, frame->height());
            break;
        }
}

} // namespace

void fitColumnsToContents(QTableView* view, Refit when) {
    if (!view || !view->model())
        return;
    constexpr const char* kFitted = "meridaneColumnsFitted";
    if (when == Refit::AtEachCall && view->property(kFitted).toBool()) {
        fit(view, false);
        return;
    }
    view->setProperty(kFitted, true);
    view->horizontalHeader()->setResizeContentsPrecision(kSampledRows);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Room for a screenful of found rows from the start.
    view->setMinimumHeight(view->horizontalHeader()->sizeHint().height() +
                           kShownRows * view->verticalHeader()->defaultSectionSize() +
                           2 * view->frameWidth());
    fit(view, true);
    if (when == Refit::AtEachCall)
        return;
    QPointer<QTableView> guard(view);
    auto refit = [guard] {
        if (guard)
            fit(guard, false);
    };
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, refit);
    QObject::connect(view->model(), &QAbstractItemModel::layoutChanged, view, refit);
    QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, view, refit);
}

} // namespace mer::kit
