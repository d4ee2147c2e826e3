#include "DecoderMessages.h"

#include <fcntl.h>
#include <unistd.h>

#include <QtGlobal>
#include <cstdio>

namespace imageio {

namespace {
QtMessageHandler previousHandler = nullptr;
DecoderMessages* current = nullptr;
}  // namespace

struct DecoderMessagesHandler {
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtFatalMsg || !current) {
            if (previousHandler) {
                previousHandler(type, context, message);
            }
            return;
        }
        const QLatin1String category(context.category ? context.category : "");
        // libjpeg warns only about data it could not decode as it stands (and then makes
        // something up); Qt passes those warnings on in this category.
        if (category == QLatin1String("qt.gui.imageio.jpeg")) {
            current->corruptData_ << message;
        }
        if (message.contains(QLatin1String("allocation limit"))) {
            current->allocationRefused_ = true;
        }
    }
};

DecoderMessages::DecoderMessages() {
    current = this;
    previousHandler = qInstallMessageHandler(&DecoderMessagesHandler::Handle);
    std::fflush(stderr);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
        savedStandardError_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (savedStandardError_ >= 0) {
            ::dup2(nowhere, STDERR_FILENO);
        }
        ::close(nowhere);
    }
}

DecoderMessages::~DecoderMessages() {
    std::fflush(stderr);
    if (savedStandardError_ >= 0) {
        ::dup2(savedStandardError_, STDERR_FILENO);
        ::close(savedStandardError_);
    }
    qInstallMessageHandler(previousHandler);
    current = nullptr;
}

void DecoderMessages::Clear() {
    corruptData_.clear();
    allocationRefused_ = false;
}

}  // namespace imageio
