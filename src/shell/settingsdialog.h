#pragma once
// Editing the connection settings, offered when the database cannot be opened.

#include "db/settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QLabel;

namespace mer::shell {

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(const db::Settings& settings, QWidget* parent = nullptr);
    void setFailure(const QString& message);
    db::Settings settings() const;
    // The user asked for a new, empty SQLite database where none is found.
    bool createDatabase() const;

private:
    db::Settings m_settings;
    QLabel* m_failure = nullptr;
    QComboBox* m_backend = nullptr;
    QLineEdit* m_file = nullptr;
    QCheckBox* m_create = nullptr;
    QLineEdit* m_host = nullptr;
    QSpinBox* m_port = nullptr;
    QLineEdit* m_database = nullptr;
    QLineEdit* m_user = nullptr;
};

} // namespace mer::shell
