#pragma once
// Documents stored as a head and lines: the head one row of its table, the
// lines rows of tables of their own that carry the head's key (a sale's
// Docno, a package's Packagecode). The steps every such service takes, in the
// record layer's style: read a head with its lines, lock the stored head
// before a change or a delete, put a document's lines back.

#include "db/record.h"

#include <functional>
#include <utility>
#include <vector>

namespace mer::db {

// One table of a document's lines.
struct LineTable {
    const TableDef* table;
    QString orderBy = {}; // as selectWhere's; empty: as the back end returns them
};

struct DocumentShape {
    const TableDef* head;
    const char* keyColumn; // the head's one key column, as the lines carry it
    std::vector<LineTable> lines;
};

// A stored document: its head and, for each line table of its shape in that
// order, the lines.
struct StoredDocument {
    Row head;
    std::vector<QList<Row>> lines;
};

// The head stored under `key` with its lines, or nullopt when no head is.
Outcome<std::optional<StoredDocument>> loadDocument(const Database& db, const DocumentShape& shape,
                                                    const QVariant& key);
// A loaded document as a service's own value: `make` builds it from the
// stored head and lines; nullopt stays nullopt, a failure is carried.
template <typename Make>
auto documentAs(Outcome<std::optional<StoredDocument>> stored, Make make)
    -> Outcome<std::optional<decltype(make(std::declval<StoredDocument&&>()))>> {
    using T = decltype(make(std::declval<StoredDocument&&>()));
    if (!stored)
        return Outcome<std::optional<T>>::failed(stored.error());
    if (!*stored)
        return std::optional<T>();
    return std::optional<T>(make(std::move(**stored)));
}
// The lines of the stored head `head`, one list per line table.
Outcome<StoredDocument> withLines(const Database& db, const DocumentShape& shape, Row head);

// Inside a write transaction: locks the stored head of `key` (lockByKey). When
// none is stored the step is refused with goneRefusal(version, notStored):
// pass the version the screen read, or none for the plain warning.
Status lockStoredHead(const Database& db, const TableDef& head, const QVariant& key, const QVariant& version,
                      const QString& notStored);

// Inserts the rows of `lines` as lines of `key` into `table`, with `keyColumn`
// set; rows for which `stored` says no (an empty grid row) are left out.
Status insertLines(const Database& db, const TableDef& table, const char* keyColumn, const QVariant& key,
                   const QList<Row>& lines, const std::function<bool(const Row&)>& stored = {});
// Deletes the lines of `key` from every line table of `shape`.
Status deleteLines(const Database& db, const DocumentShape& shape, const QVariant& key);

// Inside a write transaction, a change of a stored document: locks its head
// (refused with `notStored` when there is none), overwrites it with `head`,
// deletes the stored lines and calls `insert` to write the new ones.
Status replaceDocument(const Database& db, const DocumentShape& shape, const Row& head, const QVariant& key,
                       const QString& notStored, const std::function<Status()>& insert);
// Inside a write transaction, a delete: locks the head (refused as
// lockStoredHead is), deletes it as read with `version` and its lines.
Status removeDocument(const Database& db, const DocumentShape& shape, const QVariant& key,
                      const QVariant& version, const QVariant& goneVersion, const QString& notStored);

// The change command of a stored document, its checks passed: the key in
// `head` normalised, and in one transaction replaceDocument. The key.
Outcome<QString> changeDocument(const Database& db, const DocumentShape& shape, Row& head,
                                const QString& notStored,
                                const std::function<Status(const QString& key)>& insert);
// The delete command: the typed key normalised (refused with `noKey` when
// empty), and in one transaction removeDocument, a head gone since it was
// read with `version` refused as plainly not stored. The key.
Outcome<QString> deleteDocument(const Database& db, const DocumentShape& shape, const QString& typed,
                                const QVariant& version, const QString& noKey, const QString& notStored);

} // namespace mer::db
