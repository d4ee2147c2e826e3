#include "lab/lightcurve/CurveCsvFile.h"

#include <QSaveFile>

namespace lab {
namespace lightcurve {

QString WriteCurveCsv(const QString& path, const std::vector<::lightcurve::CurveRow>& rows) {
    const std::string csv = ::lightcurve::CurveCsv(rows);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(csv.data(), static_cast<qint64>(csv.size())) !=
            static_cast<qint64>(csv.size()) ||
        !file.commit()) {
        return QObject::tr("„%1“ konnte nicht geschrieben werden: %2")
            .arg(path, file.errorString());
    }
    return {};
}

}  // namespace lightcurve
}  // namespace lab
