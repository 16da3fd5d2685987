#pragma once
// A drop-down of fixed items written "1 : รวมใน": the stored value is the
// item's first character, or the whole item for lists such as "CNF", "W/L".

#include <QComboBox>

namespace mer::kit {

class SelectorCombo : public QComboBox {
    Q_OBJECT
public:
    enum class Stores { FirstCharacter, WholeItem };

    explicit SelectorCombo(const QStringList& items, Stores stores = Stores::FirstCharacter,
                           QWidget* parent = nullptr);

    // What is stored for the current item; "" when none is chosen.
    QString code() const;
    // Chooses the item that stores `code`; no item when none does.
    void setCode(const QString& code);

    static QString codeOf(const QString& item, Stores stores);

private:
    Stores m_stores;
};

} // namespace mer::kit
