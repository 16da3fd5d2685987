#pragma once
// The date editor of every screen: day/month/year with a calendar drop-down.
//
// It takes a date the way staff type one: a click (or entering the field)
// selects the whole date, and digits typed over it replace it: "15032569",
// "15/03/2569" or "15/3/2026". A year of the Buddhist era (2400 and later)
// is taken as such and shown in the Christian era, as every date field shows
// it. Tab leaves the field instead of walking its day, month and year.
//
// The field may be empty: a date stored as NULL shows nothing and reads as
// no date until the user types or picks one.

#include <QDateEdit>

namespace mer::kit {

class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // No date: the field shows nothing.
    void clearDate();
    bool isEmpty() const;
    // `date`, or empty for an invalid date.
    void setDateOrEmpty(QDate date);
    // The date, or an invalid date when the field is empty.
    QDate dateOrNull() const;

    // A date as typed: "15032569", "15/03/2569", "15.3.2026". Years from
    // 2400 are of the Buddhist era. Invalid when it is no whole date.
    static QDate parseTyped(const QString& text);

signals:
    // The user left the field (the screen's exit action runs on this).
    void left();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool wholeTextSelected() const;
    // Shows what is being typed, as typed.
    void showTyped();
    // Ends typing: a whole date typed becomes the field's date; anything
    // else leaves the date as it was. The field shows its date again.
    void finishTyping();
    void showDate();

    bool m_typing = false;
    QPoint m_pressedAt;
    QString m_typed;
};

} // namespace mer::kit
