#pragma once
// A date typed with a Christian-era year, for the passport dates of the
// customer screen: the screen opens it with a tag telling which date it is
// for, and receives the date back as a lookup's row ("Days").

#include "kit/screen.h"

#include <QPointer>

class QLineEdit;

namespace mer::parties {

class CalYearDialog : public kit::Screen {
    Q_OBJECT
public:
    explicit CalYearDialog(kit::ScreenHost& host);

    // `tag` is "Frm_arcode-2" (issue date) or "Frm_arcode-3" (expiry date).
    void start(QWidget* caller, const QString& tag, const QString& dateText);
    QString tag() const { return m_tag; }

    void accept(); // OK

private:
    QPointer<QWidget> m_caller;
    QString m_tag;
    QLineEdit* m_days = nullptr;
};

} // namespace mer::parties
