#include "BackingStorePrefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <cstdint>

namespace {

// Asks the kernel to make every page of the image's pixels present and writable. Changes no
// pixel; where the kernel cannot, the first paint takes the page faults as before.
void PopulatePixels(const QImage& image) {
#ifdef MADV_POPULATE_WRITE
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(image.constBits()) & ~(pageSize - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(image.constBits()) +
                     static_cast<std::uintptr_t>(image.sizeInBytes());
    (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)image;
#endif
}

class Prefault : public QObject {
public:
    explicit Prefault(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_)
            return false;
        if (event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            deleteLater();
        } else if (event->type() == QEvent::Resize && window_.isVisible()) {
            // The store takes the new size now rather than at the paint. The paint then sees
            // no change of size, so the whole window is marked for it here, as a change would.
            if (QBackingStore* store = window_.backingStore()) {
                store->resize(window_.size());
                window_.update();
                QPaintDevice* device = store->paintDevice();
                if (device && device->devType() == QInternal::Image)
                    PopulatePixels(*static_cast<const QImage*>(device));
            }
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

void PrefaultBackingStoreUntilFirstPaint(QWidget& window) {
    new Prefault(window);
}
