/*
 * Shows a fixed list of items and converts between the chosen item and its stored code, which is
 * either the item's first character or the whole item.
 */
#include "kit/selectorcombo.h"

namespace mer::kit {

SelectorCombo::SelectorCombo(const QStringList& items, Stores stores, QWidget* parent)
    : QComboBox(parent)
    , m_stores(stores) {
    addItems(items);
}

QString SelectorCombo::codeOf(const QString& item, Stores stores) {
    if (stores == Stores::WholeItem)
        return item;
    return item.left(1);
}

QString SelectorCombo::code() const {
    return currentIndex() < 0 ? QString() : codeOf(currentText(), m_stores);
}

void SelectorCombo::setCode(const QString& code) {
    for (int i = 0; i < count(); ++i)
        if (codeOf(itemText(i), m_stores).compare(code, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return;
        }
    setCurrentIndex(-1);
}

} // namespace mer::kit
