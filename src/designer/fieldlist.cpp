// The designer's list of fields: the data sources' columns with the captions
// the screens show for them, the template's variables and the system fields.
// Each entry drags (or, activated, inserts) its expression.

#include "db/columnlabels.h"
#include "designer/designerwindow.h"
#include "designer/designscene.h"

#include <QMimeData>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace mer::designer {

namespace {

// The list of fields and variables: each entry drags its expression.
class FieldTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
        if (items.isEmpty() || items.first()->data(0, Qt::UserRole).toString().isEmpty())
            return nullptr;
        auto* mime = new QMimeData;
        const QString expression = items.first()->data(0, Qt::UserRole).toString();
        mime->setData(QLatin1StringView(kFieldMime), expression.toUtf8());
        mime->setText(expression);
        return mime;
    }
    QStringList mimeTypes() const override { return {QLatin1StringView(kFieldMime)}; }
};

} // namespace

void DesignerWindow::buildFieldList() {
    m_fields = new FieldTree(this);
    m_fields->setObjectName(u"FieldList"_s);
    m_fields->setHeaderHidden(true);
    m_fields->setDragEnabled(true);
    m_fields->setDragDropMode(QAbstractItemView::DragOnly);
    auto entry = [](QTreeWidgetItem* parent, const QString& caption, const QString& expression) {
        auto* item = new QTreeWidgetItem(parent, {caption});
        item->setData(0, Qt::UserRole, expression);
        item->setToolTip(0, expression);
        return item;
    };
    // A column shows its caption from the screens with its own name beside
    // it; a source named after a table takes that table's captions.
    for (const DesignContext::Source& s : m_context.sources) {
        auto* top = new QTreeWidgetItem(m_fields, {s.alias});
        for (const QString& c : s.columns) {
            const QString label = db::columnLabel(s.alias, c);
            entry(top, label.isEmpty() ? c : u"%1 (%2)"_s.arg(label, c), u"[%1.\"%2\"]"_s.arg(s.alias, c));
        }
        top->setExpanded(true);
    }
    auto* variables = new QTreeWidgetItem(m_fields, {u"ตัวแปร"_s});
    for (const QString& v : m_context.variables)
        entry(variables, v, u"[%1]"_s.arg(v));
    variables->setExpanded(true);
    auto* system = new QTreeWidgetItem(m_fields, {u"ระบบ"_s});
    entry(system, u"วันที่พิมพ์"_s, u"[DATE]"_s);
    entry(system, u"เวลาพิมพ์"_s, u"[TIME]"_s);
    entry(system, u"หน้า"_s, u"[PAGE#]"_s);
    entry(system, u"จำนวนหน้า"_s, u"[TOTALPAGES#]"_s);
    entry(system, u"ลำดับที่"_s, u"[Line]"_s);
    connect(m_fields, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QString expression = item->data(0, Qt::UserRole).toString();
        if (const auto band = targetBand(); band && !expression.isEmpty())
            insertField(expression, *band, QPointF(0, 0));
    });
}

} // namespace mer::designer
