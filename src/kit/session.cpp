/*
 * Holds the values shared for the run and tells screens through companyChanged and loginChanged
 * when the company values or the login are replaced.
 */
#include "kit/session.h"

#include "core/thaitext.h"
#include "db/record.h"

using namespace Qt::StringLiterals;

namespace mer::kit {

Session::Session(QString dataDir, db::Settings settings, QObject* parent)
    : QObject(parent)
    , m_dataDir(std::move(dataDir))
    , m_settings(std::move(settings)) {}

QString Session::todayText() const {
    return formatDate(m_today, DateStyle::Christian);
}

QString Session::todayThaiText() const {
    return formatDate(m_today, DateStyle::BuddhistEra);
}

void Session::setCompany(const CompanyValues& c) {
    m_company = c;
    emit companyChanged();
}

void Session::reloadCompany() {
    auto stored = services::loadCompany(m_db);
    // The record is shared only when the loaded result and the record inside it are both present.
    // Otherwise the screens get an empty CompanyValues.
    setCompany(stored && *stored ? **stored : CompanyValues());
}

void Session::setLogin(const QString& code, const QString& name) {
    m_loginCode = code;
    m_loginName = name;
    // Every save of this workstation is stamped with who made it.
    db::setSavedBy(code);
    emit loginChanged();
}

void Session::setDenied(const QSet<QString>& screens) {
    // Names are stored in lower case, and isDenied lowers its argument too, so the match works
    // whatever case either side uses.
    m_denied.clear();
    for (const QString& s : screens)
        m_denied.insert(s.toLower());
}

QString Session::caption() const {
    if (!loggedIn())
        return u"Kestrune Meridane"_s;
    return u"Kestrune Meridane : "_s + m_loginCode + u" - "_s + m_loginName;
}

} // namespace mer::kit
