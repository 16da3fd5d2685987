#pragma once
// The values shared by every screen for the whole run: the connection, the
// company settings, today's date, the logged-in user and the quick-menu locks.
// One object, handed to screens; no globals.

#include "db/database.h"
#include "db/settings.h"
#include "services/company.h"

#include <QDate>
#include <QObject>
#include <QSet>
#include <array>

namespace mer::kit {

// The company row as every screen shares it; read by the one loader of the
// shared services.
using CompanyValues = services::CompanyRecord;

class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(QString dataDir, db::Settings settings, QObject* parent = nullptr);

    const QString& dataDir() const { return m_dataDir; }
    const db::Settings& settings() const { return m_settings; }
    void setSettings(const db::Settings& s) { m_settings = s; }

    db::Database& database() { return m_db; }
    void setDatabase(db::Database db) { m_db = std::move(db); }

    QDate today() const { return m_today; }
    QString todayText() const;     // dd/mm/yyyy
    QString todayThaiText() const; // dd/mm/yyyy+543

    const CompanyValues& company() const { return m_company; }
    void setCompany(const CompanyValues& c);
    // Reads the company row into the shared values; an absent or unreadable
    // row leaves the empty record, as a fresh install would.
    void reloadCompany();

    QString loginCode() const { return m_loginCode; }
    QString loginName() const { return m_loginName; }
    bool loggedIn() const { return !m_loginCode.isEmpty(); }
    void setLogin(const QString& code, const QString& name);

    // Screens whose menu item the user may not use (object names, lower case).
    bool isDenied(const QString& screen) const { return m_denied.contains(screen.toLower()); }
    void setDenied(const QSet<QString>& screens);

    QString caption() const;

signals:
    void companyChanged();
    void loginChanged();

private:
    QString m_dataDir;
    db::Settings m_settings;
    db::Database m_db;
    QDate m_today = QDate::currentDate();
    CompanyValues m_company;
    QString m_loginCode, m_loginName;
    QSet<QString> m_denied;
};

} // namespace mer::kit
