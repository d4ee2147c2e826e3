#pragma once

#include <QChartView>
#include <QFont>
#include <QString>

namespace lab {
namespace curves {

// A plot in a panel, not a poster: small type, no frame around it, numbers with the decimal
// separator of the user's language, the legend on top. Returns the small font for the axes.
QFont StyleSmallChart(QChartView& view);

// The left axis's name standing upright above it, not turned on its side beside it.
void AddUprightAxisName(QChartView& view, const QString& name, const QFont& font);

}  // namespace curves
}  // namespace lab
