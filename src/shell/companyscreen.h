#pragma once
// Frm_company: the agency's name and address for printed documents, its tax
// identifiers, the default VAT rate, the numbering options, and how it is
// paid: the PromptPay and biller ids of the sales' QR codes and the terms of
// a new sale's payment schedule.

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

    // The text fields and the values of the record they show.
    QList<QPair<QLineEdit*, QString CompanyRecord::*>> m_texts;
    QLineEdit* m_taxRate = nullptr;
    QComboBox* m_runningDigit = nullptr;
    QComboBox* m_rundoc = nullptr;
    QComboBox* m_seatLimit = nullptr;
    QComboBox* m_taxType = nullptr;
    QLineEdit* m_depositRate = nullptr;
    QLineEdit* m_depositDays = nullptr;
    QLineEdit* m_balanceDays = nullptr;
};

} // namespace mer::shell
