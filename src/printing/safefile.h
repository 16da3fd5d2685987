#pragma once
// Reading files the user names (template overrides, pictures) without being
// held or exhausted by them: only regular files are opened, a FIFO or a
// device is refused without waiting on it, and sizes are bounded.

#include "core/outcome.h"

#include <QFile>
#include <QImage>
#include <QSize>
#include <memory>

namespace mer::printing {

// Templates are a few kilobytes; anything this large is not one.
constexpr qint64 kMaxTemplateBytes = 4 * 1024 * 1024;

// `path` opened for reading when it is a regular file of at most `maxBytes`
// bytes (no limit when negative); else why not, naming the file.
Outcome<std::unique_ptr<QFile>> openRegularFile(const QString& path, qint64 maxBytes = -1);

// Why the picture at `path` cannot be printed, or "" when its header reads
// as an image of a known format and size. Reads the header only.
QString pictureProblem(const QString& path);

// The picture decoded at no more than `fitInto` pixels (its shape kept), so
// that a photo of any size a camera makes fits in memory; a null image and
// the reason when it cannot be read.
QImage readPicture(const QString& path, const QSize& fitInto, QString* problem = nullptr);

} // namespace mer::printing
