#include "kit/session.h"

#include "core/thaitext.h"
#include "db/sql.h"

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
    CompanyValues c;
    auto q = db::run(m_db, u"SELECT * FROM Company"_s);
    if (q && q->next()) {
        const QSqlQuery& r = *q;
        c.name = db::text(r, u"Companyname"_s);
        c.addr1 = db::text(r, u"Companyaddr1"_s);
        c.addr2 = db::text(r, u"Companyaddr2"_s);
        c.tel = db::text(r, u"Companytel"_s);
        c.fax = db::text(r, u"Companyfax"_s);
        c.web = db::text(r, u"Companyweb"_s);
        c.mail = db::text(r, u"Companymail"_s);
        c.tax = db::text(r, u"Companytax"_s);
        c.reg = db::text(r, u"Companyreg"_s);
        c.shortName = db::text(r, u"Companyshortname"_s);
        c.taxType = db::text(r, u"Companytaxtype"_s);
        c.taxRate = db::number(r, u"Taxrate"_s);
        c.runningDigit = static_cast<int>(db::integer(r, u"Runningdigit"_s));
        c.rundoc = db::text(r, u"Rundoc"_s);
    }
    setCompany(c);
}

void Session::setLogin(const QString& code, const QString& name) {
    m_loginCode = code;
    m_loginName = name;
    emit loginChanged();
}

void Session::setDenied(const QSet<QString>& screens) {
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
