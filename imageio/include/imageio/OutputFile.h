#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace imageio {

enum class WriteError {
    None,
    NotFound,          // the folder to write into does not exist
    PermissionDenied,  // the folder may not be written
    IsDirectory,       // the target is a folder
    NotRegularFile,    // the target is a FIFO, device or socket: it is left alone
    NoSpace,           // the disk is full, or the quota used up
    EncodeFailed,      // the picture could not be encoded in the format asked for
    WriteFailed,       // any other failure of the system
};

struct WriteResult {
    WriteError error = WriteError::None;
    QString detail;  // short English reason, lower case, without the file name

    explicit operator bool() const { return error == WriteError::None; }
};

// Writes `content` to `path` whole or not at all: into a temporary file beside the target,
// which then replaces it. An existing target must be a regular file; a symbolic link to one
// is followed and the file it names replaced. On any failure the temporary file is removed,
// and on the signals that can be caught once RemoveTemporaryFilesOnSignals() has run.
// A new file gets the usual permissions; a replaced one keeps its own.
WriteResult WriteFileAtomically(const QString& path, const QByteArray& content);

// Encodes `picture` in `format` ("png", "bmp", …) and writes it as WriteFileAtomically does.
WriteResult WritePicture(const QString& path, const QImage& picture, const QByteArray& format);

// Installs handlers for the terminating signals that can be caught (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGPIPE, SIGXFSZ, …): each removes a temporary file being written, then ends the
// program as the signal would have. For programs that end on such signals, such as a
// command-line tool; a program with its own handlers keeps them.
void RemoveTemporaryFilesOnSignals();

}  // namespace imageio
