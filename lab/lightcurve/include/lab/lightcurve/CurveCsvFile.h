#pragma once

#include <QString>
#include <vector>

#include "lightcurve/CurveTable.h"

namespace lab {
namespace lightcurve {

// Writes the curve as CSV (t,u,point,finite,measured), whole or not at all. Returns an empty
// string, or the reason it could not be written.
QString WriteCurveCsv(const QString& path, const std::vector<::lightcurve::CurveRow>& rows);

}  // namespace lightcurve
}  // namespace lab
