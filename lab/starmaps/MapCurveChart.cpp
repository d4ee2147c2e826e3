#include "MapCurveChart.h"

#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "lab/curves/ChartStyle.h"

namespace lab {
namespace starmaps {

MapCurveChart::MapCurveChart(QWidget* parent) : QChartView(new QChart, parent) {
    QChart* chart = this->chart();
    const QFont small = curves::StyleSmallChart(*this);

    curve_ = new QLineSeries(chart);
    curve_->setName(tr("Quelle entlang der Spur"));
    curve_->setPen(QPen(QColor(0x1f, 0x6f, 0xc4), 2.0));
    macro_ = new QLineSeries(chart);
    macro_->setName(tr("Mittel (ohne Sterne)"));
    macro_->setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 1.5, Qt::DashLine));
    chart->addSeries(macro_);
    chart->addSeries(curve_);

    wayAxis_ = new QValueAxis(chart);
    magnificationAxis_ = new QValueAxis(chart);
    for (QValueAxis* axis : {wayAxis_, magnificationAxis_}) {
        axis->setLabelsFont(small);
        axis->setTitleFont(small);
        axis->setLabelFormat(QStringLiteral("%.1f"));
    }
    chart->addAxis(wayAxis_, Qt::AlignBottom);
    chart->addAxis(magnificationAxis_, Qt::AlignLeft);
    for (QLineSeries* series : {curve_, macro_}) {
        series->attachAxis(wayAxis_);
        series->attachAxis(magnificationAxis_);
    }
    curves::AddUprightAxisName(*this, tr("|μ|"), small);
    setMinimumSize(200, 170);
    setToolTip(tr("Lichtkurve: die Verstärkung der Quelle, während sie die Spur entlangläuft"));
    setCrossingDays(std::nullopt);
}

void MapCurveChart::setCrossingDays(std::optional<double> days) {
    crossingDays_ = days;
    wayAxis_->setTitleText(days ? tr("t (Tage)") : tr("Weg entlang der Spur (θE)"));
    setCurve(points_, macroValue_);
}

void MapCurveChart::setCurve(const std::vector<microlensing::TrackPoint>& points, double macro) {
    points_ = points;
    macroValue_ = macro;
    const double unit = crossingDays_.value_or(1.0);
    QList<QPointF> curve;
    double highest = macro;
    for (const microlensing::TrackPoint& point : points) {
        curve.append({unit * point.distance, point.magnification});
        highest = std::max(highest, point.magnification);
    }
    curve_->replace(curve);
    const double end = points.empty() ? 1.0 : std::max(1e-9, unit * points.back().distance);
    macro_->replace({QPointF(0, macro), QPointF(end, macro)});
    wayAxis_->setRange(0, end);
    magnificationAxis_->setRange(0, std::max(1.0, highest * 1.08));
    magnificationAxis_->applyNiceNumbers();
}

void MapCurveChart::setStale(bool stale) {
    chart()->setTitle(stale ? tr("Karte wird berechnet…") : QString());
    curve_->setOpacity(stale ? 0.5 : 1.0);
}

}  // namespace starmaps
}  // namespace lab
