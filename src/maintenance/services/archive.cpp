/*
 * Writes and reads the backup ZIP archive through libzip. writeEntry copies any existing archive
 * into an OutputFile's temporary file, opens that copy with libzip, adds or replaces one entry,
 * and commits the temporary file in the archive's place only after zip_close has written it.
 * checkArchive and extractEntry both open through openForReading, whose ReadArchive holder
 * discards the handle on every return. checkArchive vets every entry with unsafeReason and returns
 * the single database entry; extractEntry takes that ArchiveEntry, checks its first bytes, then
 * streams it into the target while holding it to the declared size.
 */
#include "maintenance/services/archive.h"

#include "core/outputfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>
#include <sys/stat.h>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

namespace {

using Refused = Outcome<>;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The zip_error_t is set from the code and finalised only after its text is copied into a QString,
// because the string belongs to the error.
QString zipMessage(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Closes an archive opened for reading when it goes out of scope.
struct ReadArchive {
    // Null until zip_open succeeds; only a non-null handle is discarded, which closes it without
    // writing anything.
    zip_t* za = nullptr;
    ~ReadArchive() {
        if (za)
            zip_discard(za);
    }
};

// Whether the file begins as a ZIP archive does (a local file header).
bool looksLikeZip(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("PK\x03\x04", 4);
}

// The checks run from cheapest to costliest: existence, file type, readability, and only then
// libzip. On success the handle is owned by `holder`, so the caller must keep `holder` alive while
// it uses the returned pointer.
Outcome<zip_t*> openForReading(const QString& archive, ReadArchive& holder) {
    using R = Outcome<zip_t*>;
    const QFileInfo info(archive);
    if (!info.exists())
        return R::refused(u"ไม่พบแฟ้ม %1"_s.arg(shown(archive)));
    if (!info.isFile()) // a folder, a device or a pipe: never opened, never waited on
        return R::refused(u"%1 ไม่ใช่แฟ้มข้อมูล"_s.arg(shown(archive)));
    // A file this user may not read is not a damaged one: say so.
    if (QFile f(archive); !info.isReadable() || !f.open(QIODevice::ReadOnly))
        return R::refused(u"อ่านแฟ้ม %1 ไม่ได้ เพราะไม่มีสิทธิ์อ่านแฟ้มนี้"_s.arg(shown(archive)));
    int error = 0;
    // ZIP_CHECKCONS has libzip check the archive's consistency while opening, so damage is found
    // here rather than part-way through extraction.
    holder.za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (holder.za)
        return holder.za;
    // Only a file that lacks the local-header signature is called "not a ZIP". A file that starts
    // like one but fails to open is reported as damaged, with libzip's message.
    if (error == ZIP_ER_NOZIP && !looksLikeZip(archive))
        return R::refused(u"แฟ้ม %1 ไม่ใช่แฟ้ม ZIP"_s.arg(shown(archive)));
    return R::refused(u"แฟ้ม %1 เสียหาย อ่านไม่ได้ (%2)"_s.arg(shown(archive), zipMessage(error)));
}

// Why an entry may not be restored, or "" for a plain file with a bare name.
QString unsafeReason(const QString& name, zip_uint8_t opsys, zip_uint32_t attributes) {
    if (name.isEmpty())
        return u"ไม่มีชื่อ"_s;
    // Both slash and backslash separate parts, so "a\\b.db" and "a/b.db" each give two parts and
    // are refused. A trailing "dir/" gives ["dir", ""] and is likewise refused as naming a folder.
    const QStringList parts = name.split(QRegularExpression(u"[/\\\\]"_s));
    if (parts.contains(u".."_s))
        return u"มี .. ในชื่อ"_s;
    // A leading separator or any colon, as in a drive letter, counts as a full path.
    if (name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(u':'))
        return u"ระบุตำแหน่งเต็มของแฟ้ม"_s;
    if (parts.size() > 1 || name == u".")
        return u"ระบุโฟลเดอร์"_s;
    // For Unix-made entries the high 16 bits hold the file mode. A type of 0 records no type and
    // is accepted. For example, (0100600 << 16) passes, while a mode of 0120777 is refused as a
    // link.
    if (opsys == ZIP_OPSYS_UNIX) {
        const mode_t type = (attributes >> 16) & S_IFMT;
        if (type == S_IFLNK)
            return u"เป็นลิงก์"_s;
        if (type != 0 && type != S_IFREG)
            return u"ไม่ใช่แฟ้มข้อมูลธรรมดา"_s;
    } else if (opsys == ZIP_OPSYS_DOS && (attributes & 0x10) != 0) {
        return u"เป็นโฟลเดอร์"_s;
    }
    return {};
}

// Lets libzip's void* callback state reach the Progress. It must outlive zip_close, which makes
// the calls.
struct ProgressState {
    const Progress* progress;
};

void reportCompression(zip_t*, double done, void* state) {
    const Progress& progress = *static_cast<ProgressState*>(state)->progress;
    progress(u"compress"_s, qRound64(done * 100), 100);
}

} // namespace

namespace {

// The archive at `from` copied into the new file, so that its other entries
// are kept while the old file stays as it was until the new one is whole.
Status copyInto(const QString& from, QIODevice& to) {
    // Copies in 1 MiB chunks until the end. An empty read counts as a failure only if the device
    // reports an error, and a short write is always a failure.
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return Status::failure(in.errorString());
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return Status::failure(in.errorString());
        if (to.write(chunk) != chunk.size())
            return Status::failure(to.errorString());
    }
    return {};
}

} // namespace

Outcome<> writeEntry(const QString& archive, const QString& entry, const QString& source,
                     const QDateTime& taken, const Progress& progress) {
    // A link is written through: the archive it leads to is the one kept.
    const QString destination = outputDestination(archive);
    const QFileInfo info(destination.isEmpty() ? archive : destination);
    // An empty destination means the output was refused, as for a device or pipe. An existing
    // folder is refused here too.
    if (destination.isEmpty() || (info.exists() && !info.isFile()))
        return Refused::refused(u"%1 ไม่ใช่แฟ้มข้อมูล จึงไม่บันทึกแฟ้มสำรองทับ"_s.arg(shown(archive)));
    if (!QFileInfo(info.absolutePath()).isDir())
        return Refused::refused(u"ไม่พบโฟลเดอร์ %1"_s.arg(shown(info.absolutePath())));
    // What a backup of this archive killed part-way left beside it: the work
    // copy and the archive library's own temporary file of it.
    const QString leftover = u"."_s + info.fileName() + u".meridane-"_s;
    // For the archive Backup.ZIP, this removes every file matching ".Backup.ZIP.meridane-*" beside
    // it, including hidden ones.
    for (const QString& name :
         QDir(info.absolutePath()).entryList({leftover + u"*"_s}, QDir::Files | QDir::Hidden))
        QFile::remove(QDir(info.absolutePath()).filePath(name));
    OutputFile out(archive, OutputFormat::Zip);
    if (Status opened = out.open(); !opened)
        return Refused::failed(opened.error());
    // Backups hold the staff's password hashes: for the owner alone.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // An empty existing file is not copied, so the new archive starts empty and is truncated
    // instead of kept.
    const bool existed = info.exists() && info.size() > 0;
    if (existed) {
        if (Status copied = copyInto(info.filePath(), out.device()); !copied)
            return Refused::failed(u"อ่านแฟ้ม %1 ไม่ได้: %2"_s.arg(shown(archive), copied.error()));
    }
    // Closed so that libzip, opening the temporary file by its name, finds every copied byte
    // there.
    out.closeDevice();

    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(out.temporaryPath()).constData(),
                         existed ? ZIP_CREATE : ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za) {
        if (error == ZIP_ER_NOZIP)
            return Refused::refused(
                u"แฟ้ม %1 มีอยู่แล้วและไม่ใช่แฟ้ม ZIP จึงไม่บันทึกทับ กรุณาเลือกชื่อแฟ้มอื่น"_s.arg(shown(archive)));
        const QString message = u"เปิดแฟ้ม %1 ไม่ได้ (%2)"_s.arg(shown(archive), zipMessage(error));
        // An inconsistent existing archive is the user's to deal with, so it is a refusal; any
        // other error is a failure.
        return error == ZIP_ER_INCONS ? Refused::refused(message) : Refused::failed(message);
    }
    // The message is built before zip_discard because zip_strerror reads from `za`. The temporary
    // file is never committed after this.
    auto discard = [&](const QString& what) {
        const QString message =
            u"%1 %2 (%3)"_s.arg(what, shown(archive), QString::fromUtf8(zip_strerror(za)));
        zip_discard(za);
        return Refused::failed(message);
    };
    // Offset 0 and length 0 take the whole source file; libzip reads it only when the archive is
    // closed.
    zip_source_t* src = zip_source_file(za, QFile::encodeName(source).constData(), 0, 0);
    if (!src)
        return discard(u"อ่านฐานข้อมูลที่จะสำรองไม่ได้:"_s);
    const zip_int64_t index =
        zip_file_add(za, entry.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    // A source that was not added still belongs to the caller, so it is freed here.
    if (index < 0) {
        zip_source_free(src);
        return discard(u"เพิ่มข้อมูลลงในแฟ้มไม่ได้:"_s);
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // The attributes mark the entry as a Unix regular file with mode 0600, which unsafeReason
    // accepts on reading back.
    if (zip_set_file_compression(za, at, ZIP_CM_DEFLATE, 6) < 0 ||
        zip_file_set_mtime(za, at, static_cast<time_t>(taken.toSecsSinceEpoch()), 0) < 0 ||
        zip_file_set_external_attributes(za, at, 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(S_IFREG | 0600) << 16) < 0)
        return discard(u"ตั้งค่าการบีบอัดไม่ได้:"_s);
    ProgressState state{&progress};
    if (progress)
        zip_register_progress_callback_with_state(za, 0.01, reportCompression, nullptr, &state);
    // The compression and the writing of the temporary file happen here.
    if (zip_close(za) < 0)
        return discard(u"บันทึกแฟ้มไม่สำเร็จ:"_s);
    // Checked whole (its end found) before it takes the archive's name.
    if (Status kept = out.commit(); !kept)
        return Refused::failed(kept.error());
    return Refused::done();
}

// Any damaged, unsafe or encrypted entry refuses the whole archive, even one that is not the
// database.
Outcome<ArchiveEntry> checkArchive(const QString& archive) {
    using R = Outcome<ArchiveEntry>;
    ReadArchive holder;
    auto opened = openForReading(archive, holder);
    if (!opened)
        return R::carry(opened);
    zip_t* za = *opened;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    std::optional<ArchiveEntry> found;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto at = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(za, at, ZIP_FL_ENC_GUESS);
        zip_stat_t st;
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (!raw || zip_stat_index(za, at, 0, &st) < 0 ||
            zip_file_get_external_attributes(za, at, 0, &opsys, &attributes) < 0)
            return R::refused(
                u"แฟ้ม %1 เสียหาย อ่านไม่ได้ (%2)"_s.arg(shown(archive), QString::fromUtf8(zip_strerror(za))));
        const QString name = QString::fromUtf8(raw);
        if (const QString why = unsafeReason(name, opsys, attributes); !why.isEmpty())
            return R::refused(
                u"แฟ้ม %1 มีรายการ \"%2\" ที่%3 จึงไม่เรียกคืนข้อมูลจากแฟ้มนี้"_s.arg(shown(archive), name, why));
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return R::refused(
                u"แฟ้ม %1 มีรายการ \"%2\" ที่เข้ารหัสไว้ จึงไม่เรียกคืนข้อมูลจากแฟ้มนี้"_s.arg(shown(archive), name));
        // Other safe entries are skipped. The name match ignores case, so "MERIDANE.DB" also
        // counts, and a second match refuses the archive.
        if (name.compare(QLatin1StringView(kDatabaseEntry), Qt::CaseInsensitive) != 0)
            continue;
        if (found)
            return R::refused(u"แฟ้ม %1 มีฐานข้อมูลมากกว่าหนึ่งชุด จึงไม่เรียกคืนข้อมูลจากแฟ้มนี้"_s.arg(shown(archive)));
        ArchiveEntry entry;
        entry.name = name;
        // An unknown size is kept as -1 and refused after the loop, since extraction depends on
        // it.
        entry.size = (st.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(st.size) : -1;
        if (st.valid & ZIP_STAT_MTIME)
            entry.modified = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(st.mtime));
        found = entry;
    }
    if (!found)
        return R::refused(
            u"แฟ้ม %1 ไม่มีฐานข้อมูลของโปรแกรม (%2)"_s.arg(shown(archive), QLatin1StringView(kDatabaseEntry)));
    if (found->size < 0)
        return R::refused(u"แฟ้ม %1 เสียหาย อ่านขนาดข้อมูลไม่ได้"_s.arg(shown(archive)));
    return *found;
}

Outcome<> extractEntry(const QString& archive, const ArchiveEntry& entry, const QString& target,
                       const Progress& progress, const HeadCheck& checkHead) {
    ReadArchive holder;
    auto opened = openForReading(archive, holder);
    if (!opened)
        return Refused::carry(opened);
    zip_t* za = *opened;
    const auto damaged = [&](const QString& why) {
        return Refused::refused(u"แฟ้ม %1 เสียหาย อ่านข้อมูลไม่ได้ (%2)"_s.arg(shown(archive), why));
    };
    // The entry is located again by name, because this is a fresh open of the archive.
    const zip_int64_t index = zip_name_locate(za, entry.name.toUtf8().constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        return damaged(QString::fromUtf8(zip_strerror(za)));
    zip_file_t* zf = zip_fopen_index(za, static_cast<zip_uint64_t>(index), 0);
    if (!zf)
        return damaged(QString::fromUtf8(zip_strerror(za)));
    // Holds a reference, so setting `zf` to null after the explicit close keeps it from being
    // closed twice.
    struct Closer {
        zip_file_t*& zf;
        ~Closer() {
            if (zf)
                zip_fclose(zf);
        }
    } closer{zf};
    // Reads up to `wanted` bytes into `into` from where it ends; false on damage.
    QString readError;
    // Grows `into` by `wanted`, reads into the new space, then shrinks it to what came. It returns
    // the count read, 0 at the end, or -1 with `readError` set.
    const auto readSome = [&](QByteArray& into, qint64 wanted) -> qint64 {
        const qsizetype at = into.size();
        into.resize(at + wanted);
        const zip_int64_t n = zip_fread(zf, into.data() + at, static_cast<zip_uint64_t>(wanted));
        if (n < 0) {
            readError = QString::fromUtf8(zip_file_strerror(zf));
            return -1;
        }
        into.resize(at + n);
        return n;
    };

    // The first bytes are looked at before anything is written out.
    constexpr qint64 kHead = 100;
    QByteArray buffer;
    // Aims for min(100, size + 1) bytes, stopping early if the entry ends. For a declared size of
    // 40 it asks for 41, so a 41st byte exposes an overlong entry in the loop below. A size of 0
    // asks for 1.
    for (qint64 n = 1; buffer.size() < qMin(kHead, entry.size + 1) && n > 0;)
        if ((n = readSome(buffer, qMin(kHead, entry.size + 1) - buffer.size())) < 0)
            return damaged(readError);
    // The head is judged before `target` is opened, so a refused entry never touches it.
    if (checkHead)
        if (const QString why = checkHead(buffer); !why.isEmpty())
            return Refused::refused(why);

    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Refused::failed(u"เขียนแฟ้ม %1 ไม่ได้: %2"_s.arg(shown(target), out.errorString()));
    constexpr qint64 kChunk = 1 << 20;
    qint64 total = 0;
    for (;;) {
        // On the first pass the buffer still holds the head bytes, which are written before
        // anything more is read.
        if (buffer.isEmpty()) {
            // Never more than one byte past the declared size is read.
            const qint64 n = readSome(buffer, qMin(kChunk, entry.size - total + 1));
            if (n < 0)
                return damaged(readError);
            if (n == 0)
                break;
        }
        // Overlong data is refused before those bytes are written.
        if (total + buffer.size() > entry.size)
            return damaged(u"ข้อมูลยาวกว่าที่ระบุไว้"_s);
        if (out.write(buffer) != buffer.size())
            return Refused::failed(u"เขียนแฟ้ม %1 ไม่ได้: %2"_s.arg(shown(target), out.errorString()));
        total += buffer.size();
        buffer.clear();
        if (progress)
            progress(u"extract"_s, total, entry.size);
    }
    // Closed here so that libzip's result code can be checked as damage.
    const int closed = zip_fclose(zf);
    zf = nullptr;
    if (closed != 0)
        return damaged(zipMessage(closed));
    // An entry that ends early is refused even though every byte read was written.
    if (total != entry.size)
        return damaged(u"ข้อมูลสั้นกว่าที่ระบุไว้"_s);
    // The flush result is checked so that a write failure still pending is reported rather than
    // lost in close.
    if (!out.flush())
        return Refused::failed(u"เขียนแฟ้ม %1 ไม่ได้: %2"_s.arg(shown(target), out.errorString()));
    out.close();
    return Refused::done();
}

} // namespace mer::maintenance
