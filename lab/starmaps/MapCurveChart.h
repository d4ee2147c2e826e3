#pragma once

#include <QChartView>
#include <optional>
#include <vector>

#include "microlensing/SourceCurve.h"

class QLineSeries;
class QValueAxis;

namespace lab {
namespace starmaps {

// The light curve along the map's track: the source's magnification against the way along the
// track (in Einstein radii, or in days where the sky gives the crossing time), with the macro
// model's magnification, the mean the stars scatter about, as a dashed line.
class MapCurveChart : public QChartView {
    Q_OBJECT
public:
    explicit MapCurveChart(QWidget* parent = nullptr);

    void setCurve(const std::vector<microlensing::TrackPoint>& points, double macro);
    // Days to cross one Einstein radius; none for the way in Einstein radii.
    void setCrossingDays(std::optional<double> days);
    // The curve belongs to a map still being built.
    void setStale(bool stale);

    QLineSeries* curveSeries() const { return curve_; }
    QValueAxis* wayAxis() const { return wayAxis_; }

private:
    QLineSeries* curve_;
    QLineSeries* macro_;
    QValueAxis* wayAxis_;
    QValueAxis* magnificationAxis_;
    std::optional<double> crossingDays_;
    std::vector<microlensing::TrackPoint> points_;
    double macroValue_ = 1;
};

}  // namespace starmaps
}  // namespace lab
