#include "printing/safefile.h"

#include <QDir>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// Formats that decode at full size before scaling (PNG, BMP) may use this
// much for one picture; JPEG decodes at the reduced size directly.
constexpr int kFullDecodeLimitMb = 512;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// JPEG decodes straight at a reduced size; every other format (PNG, BMP)
// is decoded whole and then scaled, even where its reader takes a size.
bool decodesReduced(const QImageReader& reader) {
    return reader.format() == "jpeg" || reader.format() == "jpg";
}

// Why a picture of this size cannot be decoded by this reader, or "": a
// format decoded whole must fit whole in the limit.
QString sizeProblem(const QString& path, const QImageReader& reader, QSize natural) {
    if (decodesReduced(reader))
        return {};
    constexpr qint64 kBytesPerPixel = 4;
    const qint64 bytes = qint64(natural.width()) * natural.height() * kBytesPerPixel;
    if (bytes <= qint64(kFullDecodeLimitMb) * 1024 * 1024)
        return {};
    return u"\"%1\" is %2 x %3 pixels, larger than a picture can be printed (at most %4 million pixels "
           u"in this format)"_s.arg(native(path))
               .arg(natural.width())
               .arg(natural.height())
               .arg(qint64(kFullDecodeLimitMb) * 1024 * 1024 / kBytesPerPixel / 1000000);
}

} // namespace

Outcome<std::unique_ptr<QFile>> openRegularFile(const QString& path, qint64 maxBytes) {
    using R = Outcome<std::unique_ptr<QFile>>;
    // Resources compiled into the program are ours and always regular.
    if (path.startsWith(u':')) {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            return R::failed(u"\"%1\" cannot be read: %2"_s.arg(path, file->errorString()));
        return file;
    }
    // Opening without blocking: a FIFO with no writer would otherwise hold
    // the program here.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return R::failed(
            u"\"%1\" cannot be read: %2"_s.arg(native(path), QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return R::failed(u"\"%1\" is not a regular file and is not read"_s.arg(native(path)));
    }
    if (maxBytes >= 0 && st.st_size > maxBytes) {
        ::close(fd);
        return R::failed(
            u"\"%1\" is larger than %2 MB and is not read"_s.arg(native(path)).arg(maxBytes / (1024 * 1024)));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return R::failed(u"\"%1\" cannot be read: %2"_s.arg(native(path), file->errorString()));
    }
    return file;
}

QString pictureProblem(const QString& path) {
    auto file = openRegularFile(path);
    if (!file)
        return file.error();
    QImageReader reader(file->get());
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead() || !reader.size().isValid())
        return u"\"%1\" is not a picture that can be read"_s.arg(native(path));
    return sizeProblem(path, reader, reader.size());
}

QImage readPicture(const QString& path, const QSize& fitInto, QString* problem) {
    const auto fail = [&](const QString& why) {
        if (problem)
            *problem = why;
        return QImage();
    };
    auto file = openRegularFile(path);
    if (!file)
        return fail(file.error());
    QImageReader reader(file->get());
    reader.setDecideFormatFromContent(true);
    // Phones store photos sideways with a note to turn them.
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    if (!natural.isValid())
        return fail(u"\"%1\" is not a picture that can be read"_s.arg(native(path)));
    if (fitInto.isValid() && !fitInto.isEmpty() &&
        (natural.width() > fitInto.width() || natural.height() > fitInto.height())) {
        reader.setScaledSize(natural.scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    if (!decodesReduced(reader)) {
        if (const QString why = sizeProblem(path, reader, natural); !why.isEmpty())
            return fail(why);
        reader.setAllocationLimit(kFullDecodeLimitMb);
    }
    QImage image = reader.read();
    if (image.isNull())
        return fail(u"\"%1\" cannot be read: %2"_s.arg(native(path), reader.errorString()));
    return image;
}

} // namespace mer::printing
