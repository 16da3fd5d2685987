#pragma once
// The object names of the lookups that screens of several features open, so
// that each is written once.

#include <QString>

namespace mer::kit::lookupNames {

inline const QString customer = QStringLiteral("Frm_seekarcode");
inline const QString supplier = QStringLiteral("Frm_seekapcode");
inline const QString staff = QStringLiteral("Frm_seekpersoncode");
inline const QString commission = QStringLiteral("Frm_seekcommitcode");
inline const QString tour = QStringLiteral("Frm_seektourlist");
inline const QString tourPrice = QStringLiteral("Frm_seektourlistprice");
inline const QString package = QStringLiteral("Frm_seekpackage");
inline const QString packagePrice = QStringLiteral("Frm_seekpackageprice");
inline const QString saleTour = QStringLiteral("Frm_seeksaletour");
inline const QString salePackage = QStringLiteral("Frm_seeksalepackage");

} // namespace mer::kit::lookupNames
