/*
 * Reads and writes documents made of one head row plus line rows that carry the head's key column.
 * Loading finds the head by key and then, through withLines, the lines of each line table. A
 * change or a delete runs in one transaction. changeDocument and deleteDocument normalise the key
 * and call replaceDocument or removeDocument, and these first lock the stored head through
 * lockStoredHead, so a head that is missing is refused before anything is written. The lines are
 * replaced by deleting every line of the key and letting a caller's callback, such as one built on
 * insertLines, write the new set.
 */
#include "db/document.h"

#include "core/code.h"
#include "db/sql.h"

namespace mer::db {

Outcome<StoredDocument> withLines(const Database& db, const DocumentShape& shape, Row head) {
    StoredDocument d;
    d.head = std::move(head);
    // The lines are selected by the key value read back from the loaded head under
    // shape.keyColumn.
    const QVariant key = d.head.value(QString::fromLatin1(shape.keyColumn));
    for (const LineTable& t : shape.lines) {
        auto rows = selectWhere(db, *t.table, shape.keyColumn, key, t.orderBy);
        // A failure in any line table discards what was read so far and carries that table's
        // error.
        if (!rows)
            return Outcome<StoredDocument>::failed(rows.error());
        d.lines.push_back(std::move(*rows));
    }
    return d;
}

Outcome<std::optional<StoredDocument>> loadDocument(const Database& db, const DocumentShape& shape,
                                                    const QVariant& key) {
    using R = Outcome<std::optional<StoredDocument>>;
    auto head = findByKey(db, *shape.head, {key});
    if (!head)
        return R::failed(head.error());
    // A missing head is not an error: the outcome holds an empty optional.
    if (!*head)
        return std::optional<StoredDocument>();
    auto document = withLines(db, shape, std::move(**head));
    if (!document)
        return R::failed(document.error());
    return std::optional<StoredDocument>(std::move(*document));
}

Status lockStoredHead(const Database& db, const TableDef& head, const QVariant& key, const QVariant& version,
                      const QString& notStored) {
    auto stored = lockByKey(db, head, {key});
    if (!stored)
        return Status::failure(stored.error());
    // The lock found no row: the head was deleted or never stored, and goneRefusal chooses the
    // warning by whether a version was passed.
    if (!*stored)
        return goneRefusal(version, notStored);
    return {};
}

Status insertLines(const Database& db, const TableDef& table, const char* keyColumn, const QVariant& key,
                   const QList<Row>& lines, const std::function<bool(const Row&)>& stored) {
    const QString column = QString::fromLatin1(keyColumn);
    // The row is taken by value, so setting the key column leaves the caller's list unchanged.
    for (Row line : lines) {
        // With no `stored` function every row is inserted; otherwise the rows it rejects are
        // skipped.
        if (stored && !stored(line))
            continue;
        line.set(column, key);
        if (Status s = insertRow(db, table, line); !s)
            return s;
    }
    return {};
}

Status deleteLines(const Database& db, const DocumentShape& shape, const QVariant& key) {
    for (const LineTable& t : shape.lines)
        if (Status s = deleteWhere(db, *t.table, shape.keyColumn, key); !s)
            return s;
    return {};
}

Status replaceDocument(const Database& db, const DocumentShape& shape, const Row& head, const QVariant& key,
                       const QString& notStored, const std::function<Status()>& insert) {
    // No version is passed, so a missing head gets the plain `notStored` warning. The head is
    // locked before the update, so the check and the writes see the same stored row.
    if (Status s = lockStoredHead(db, *shape.head, key, {}, notStored); !s)
        return s;
    if (Status s = updateRow(db, *shape.head, head); !s)
        return s;
    // The old lines go after the head is updated and before `insert` runs, so `insert` writes into
    // line tables that hold nothing for this key.
    if (Status s = deleteLines(db, shape, key); !s)
        return s;
    return insert();
}

Status removeDocument(const Database& db, const DocumentShape& shape, const QVariant& key,
                      const QVariant& version, const QVariant& goneVersion, const QString& notStored) {
    // `goneVersion`, not `version`, decides the refusal text when the head is missing.
    if (Status s = lockStoredHead(db, *shape.head, key, goneVersion, notStored); !s)
        return s;
    // The lines are deleted only after the head delete, which is checked against `version`,
    // succeeds.
    if (Status s = deleteByKey(db, *shape.head, {key}, version); !s)
        return s;
    return deleteLines(db, shape, key);
}

Outcome<QString> changeDocument(const Database& db, const DocumentShape& shape, Row& head,
                                const QString& notStored,
                                const std::function<Status(const QString& key)>& insert) {
    const QString column = QString::fromLatin1(shape.keyColumn);
    // The normalised key is written back into `head`, so the stored head, its lines and the
    // returned key all use the same form.
    const QString key = normalisedCode(head.text(column));
    head.set(column, key);
    return inTransaction(db, [&]() -> Outcome<QString> {
        // The callback receives the normalised key, not the text as typed.
        if (Status s = replaceDocument(db, shape, head, key, notStored, [&] { return insert(key); }); !s)
            return Outcome<QString>::carry(s);
        return key;
    });
}

Outcome<QString> deleteDocument(const Database& db, const DocumentShape& shape, const QString& typed,
                                const QVariant& version, const QString& noKey, const QString& notStored) {
    const QString key = normalisedCode(typed);
    // An empty key is refused before any transaction opens.
    if (key.isEmpty())
        return Outcome<QString>::refused(noKey);
    return inTransaction(db, [&]() -> Outcome<QString> {
        if (Status s = removeDocument(db, shape, key, version, {}, notStored); !s)
            return Outcome<QString>::carry(s);
        return key;
    });
}

} // namespace mer::db
