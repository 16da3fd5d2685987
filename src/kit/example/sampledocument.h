#pragma once
// A complete small document screen, as the recipe in docs/architecture.md
// ("Adding a document screen") builds one: a head on the first tab, a list of
// priced lines with its footer beside the head, and a second list of payments
// on a second tab. Its stores keep no data: they record what the frame asked
// of them and answer with the outcome they are given, so the frame can be
// tried on it (tests/kit/test_documentframe.cpp). A real screen calls its
// feature's services there instead.

#include "kit/documentscreen.h"

namespace mer::kit {

class DateEdit;
class NumericEdit;
class SelectorCombo;

class SampleDocument final : public DocumentScreen {
    Q_OBJECT
public:
    explicit SampleDocument(ScreenHost& host);

    QLineEdit* docno = nullptr;
    NumericEdit* amount = nullptr;
    DateEdit* day = nullptr;
    SelectorCombo* tax = nullptr;
    Grid* lines = nullptr;
    Grid* payments = nullptr;

    // What the next command's store answers, what validate() warns, and
    // every store and load the frame called, in order.
    Outcome<> outcome;
    QString validation;
    QStringList calls;

protected:
    QString validate(Command) override { return validation; }
    Outcome<> storeNew() override { return record(QStringLiteral("new")); }
    Outcome<> storeChanges() override { return record(QStringLiteral("change")); }
    Outcome<> removeStored() override { return record(QStringLiteral("delete")); }
    Outcome<> print() override { return record(QStringLiteral("print")); }
    void afterStoreNew() override { calls << QStringLiteral("after"); }
    bool loadDocument(const QString& key) override;

private:
    Outcome<> record(const QString& call);
};

} // namespace mer::kit
