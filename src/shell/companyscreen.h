#pragma once
// Frm_company: the agency's name and address for printed documents, its tax
// identifiers, the default VAT rate and the numbering options.

#include "kit/screen.h"
#include "services/company.h"

class QComboBox;
class QLineEdit;

namespace mer::shell {

using services::CompanyRecord;

class CompanyScreen : public kit::Screen {
    Q_OBJECT
public:
    explicit CompanyScreen(kit::ScreenHost& host, QWidget* parent = nullptr);

    // F2: asks, stores the row, refreshes the shared values and closes.
    void save();

private:
    void load();
    void fill(const CompanyRecord& record);
    // The record as typed; nullopt (after a warning) when the VAT rate is not a number.
    std::optional<CompanyRecord> read();

    QLineEdit* m_name = nullptr;
    QLineEdit* m_addr1 = nullptr;
    QLineEdit* m_addr2 = nullptr;
    QLineEdit* m_tel = nullptr;
    QLineEdit* m_fax = nullptr;
    QLineEdit* m_web = nullptr;
    QLineEdit* m_mail = nullptr;
    QLineEdit* m_tax = nullptr;
    QLineEdit* m_reg = nullptr;
    QLineEdit* m_taxRate = nullptr;
    QComboBox* m_runningDigit = nullptr;
    QComboBox* m_rundoc = nullptr;
    QComboBox* m_seatLimit = nullptr;
    QLineEdit* m_shortName = nullptr;
    QComboBox* m_taxType = nullptr;
};

} // namespace mer::shell
