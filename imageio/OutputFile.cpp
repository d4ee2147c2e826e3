#include "imageio/OutputFile.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageWriter>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <variant>

#include "DecoderMessages.h"
#include "imageio/NativePath.h"

namespace imageio {

namespace {

// The temporary file being written, for the signal handlers. Set and cleared only while the
// signals are blocked, so a handler sees either no name or a whole one.
char temporaryName[PATH_MAX + 16];
volatile sig_atomic_t temporaryNameSet = 0;

constexpr int kCleanedUpSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGXFSZ,
                                     SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU};

void RemoveTemporaryFileAndDie(int signal) {
    if (temporaryNameSet) {
        ::unlink(temporaryName);
    }
    // The handler was reset to the default on entry; the signal, blocked while we run,
    // ends the program once we return.
    ::raise(signal);
}

// Blocks the cleaned-up signals while it lives.
class SignalsBlocked {
public:
    SignalsBlocked() {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int signal : kCleanedUpSignals) {
            sigaddset(&blocked, signal);
        }
        pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
};

WriteResult Failure(WriteError error, const QString& detail) {
    return WriteResult{error, detail};
}

WriteResult SystemFailure(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return Failure(WriteError::NotFound, QStringLiteral("no such directory"));
        case EACCES:
        case EPERM:
            return Failure(WriteError::PermissionDenied, QStringLiteral("permission denied"));
        case EISDIR:
            return Failure(WriteError::IsDirectory, QStringLiteral("is a directory"));
        case ENOSPC:
        case EDQUOT:
            return Failure(WriteError::NoSpace, QStringLiteral("no space left on the device"));
        default:
            return Failure(WriteError::WriteFailed,
                           QString::fromUtf8(strerrordesc_np(error)).toLower());
    }
}

// The file to replace: the target itself, or the file a symbolic link names.
std::variant<QByteArray, WriteResult> TargetFile(const QByteArray& native, struct stat& status,
                                                 bool& exists) {
    exists = false;
    if (native.isEmpty()) {
        return Failure(WriteError::NotFound, QStringLiteral("no file name"));
    }
    if (::stat(native.constData(), &status) != 0) {
        if (errno == ENOENT) {
            return native;  // a new file, or a dangling link, which the file then replaces
        }
        return SystemFailure(errno);
    }
    exists = true;
    if (S_ISDIR(status.st_mode)) {
        return Failure(WriteError::IsDirectory, QStringLiteral("is a directory"));
    }
    if (!S_ISREG(status.st_mode)) {
        return Failure(WriteError::NotRegularFile,
                       QStringLiteral("exists and is not a regular file; it is left alone"));
    }
    struct stat linkStatus {};
    if (::lstat(native.constData(), &linkStatus) == 0 && S_ISLNK(linkStatus.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(native.constData(), resolved)) {
            return SystemFailure(errno);
        }
        return QByteArray(resolved);
    }
    return native;
}

bool WriteAll(int fd, const QByteArray& content) {
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t count = ::write(fd, content.constData() + written,
                                      static_cast<size_t>(content.size() - written));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += count;
    }
    return true;
}

}  // namespace

WriteResult WriteFileAtomically(const QString& path, const QByteArray& content) {
    struct stat status {};
    bool exists = false;
    auto target = TargetFile(NativeFromPath(path), status, exists);
    if (auto* failure = std::get_if<WriteResult>(&target)) {
        return *failure;
    }
    const QByteArray& file = std::get<QByteArray>(target);
    if (file.size() + 8 > PATH_MAX) {
        return SystemFailure(ENAMETOOLONG);
    }

    int fd = -1;
    {
        const SignalsBlocked blocked;
        std::memcpy(temporaryName, file.constData(), file.size());
        std::memcpy(temporaryName + file.size(), ".XXXXXX", 8);
        fd = ::mkostemp(temporaryName, O_CLOEXEC);
        if (fd < 0) {
            return SystemFailure(errno);
        }
        temporaryNameSet = 1;
    }
    auto removeTemporary = [&](int error) {
        const SignalsBlocked blocked;
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temporaryName);
        temporaryNameSet = 0;
        return SystemFailure(error);
    };

    mode_t mode = 0;
    if (exists) {
        mode = status.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, content) || ::fsync(fd) != 0) {
        return removeTemporary(errno);
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) {
        return removeTemporary(errno);
    }
    const SignalsBlocked blocked;
    if (::rename(temporaryName, file.constData()) != 0) {
        const int error = errno;
        ::unlink(temporaryName);
        temporaryNameSet = 0;
        return SystemFailure(error);
    }
    temporaryNameSet = 0;
    return {};
}

WriteResult WritePicture(const QString& path, const QImage& picture, const QByteArray& format) {
    QByteArray content;
    {
        const DecoderMessages quiet;
        QBuffer buffer(&content);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (!writer.write(picture)) {
            return Failure(WriteError::EncodeFailed, writer.errorString().toLower());
        }
    }
    return WriteFileAtomically(path, content);
}

void RemoveTemporaryFilesOnSignals() {
    struct sigaction action {};
    action.sa_handler = &RemoveTemporaryFileAndDie;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCleanedUpSignals) {
        struct sigaction previous {};
        // A signal ignored by whoever started us stays ignored.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace imageio
