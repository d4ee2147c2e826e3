#include "lab/curves/LightCurveChart.h"

#include "lab/curves/ChartStyle.h"

#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace lab {
namespace curves {

namespace {

QLineSeries* MakeSeries(QChart* chart, const QString& name, const QColor& colour, qreal width,
                        Qt::PenStyle style = Qt::SolidLine) {
    auto* series = new QLineSeries(chart);
    series->setName(name);
    // Widths in the view's own pixels, so that at device pixel ratio 2 the lines are as bold.
    series->setPen(QPen(colour, width, style));
    chart->addSeries(series);
    return series;
}

// The point-source curve climbs without bound near a point mass or a caustic; the axis follows
// it only so far above the curves of a real star, which stay finite.
constexpr double kPointHeadroom = 1.5;

QString TimeAxisTitle(std::optional<double> einsteinDays) {
    return einsteinDays ? LightCurveChart::tr("t (Tage)")
                        : LightCurveChart::tr("t (in Durchgangszeiten des Einsteinradius)");
}

}  // namespace

// The view takes the chart from the start: a chart given later with setChart() would leave the
// view's own first chart behind, unowned.
LightCurveChart::LightCurveChart(QWidget* parent) : QChartView(new QChart, parent) {
    QChart* chart = this->chart();
    const QFont small = StyleSmallChart(*this);
    point_ =
        MakeSeries(chart, tr("Punktquelle (Theorie)"), QColor(0x9a, 0x9a, 0x9a), 1.5, Qt::DashLine);
    finite_ = MakeSeries(chart, tr("Stern (Theorie)"), QColor(0x1f, 0x6f, 0xc4), 2.0);
    measured_ =
        MakeSeries(chart, tr("Gemessen im Bild"), QColor(0xe0, 0x6c, 0x10), 2.0, Qt::DotLine);
    cursor_ = MakeSeries(chart, QString(), QColor(0xc0, 0x20, 0x20), 1.0);
    // Not a value but a mark on the time axis: a number measured there would read low.
    outside_ = new QScatterSeries(chart);
    outside_->setName(tr("Bilder außerhalb des Bildes"));
    outside_->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    outside_->setMarkerSize(7);
    outside_->setColor(QColor(0xe0, 0x6c, 0x10));
    outside_->setBorderColor(QColor(0xe0, 0x6c, 0x10));
    chart->addSeries(outside_);

    timeAxis_ = new QValueAxis(chart);
    timeAxis_->setTitleText(TimeAxisTitle(std::nullopt));
    timeAxis_->setLabelFormat(QStringLiteral("%.1f"));
    magnificationAxis_ = new QValueAxis(chart);
    magnificationAxis_->setLabelFormat(QStringLiteral("%.1f"));
    for (QValueAxis* axis : {timeAxis_, magnificationAxis_}) {
        axis->setLabelsFont(small);
        axis->setTitleFont(small);
    }
    chart->addAxis(timeAxis_, Qt::AlignBottom);
    chart->addAxis(magnificationAxis_, Qt::AlignLeft);
    for (QXYSeries* series :
         std::initializer_list<QXYSeries*>{point_, finite_, measured_, cursor_, outside_}) {
        series->attachAxis(timeAxis_);
        series->attachAxis(magnificationAxis_);
    }
    AddUprightAxisName(*this, tr("μ"), small);
    for (QLegendMarker* marker : chart->legend()->markers(cursor_)) {
        marker->setVisible(false);
    }
    setMinimumSize(320, 190);
    setToolTip(tr("Lichtkurve: die Verstärkung der Quelle entlang der Spur"));
    setCurve({});
}

void LightCurveChart::setEinsteinTime(std::optional<double> days) {
    if (days == einsteinDays_) {
        return;
    }
    einsteinDays_ = days;
    timeAxis_->setTitleText(TimeAxisTitle(days));
    setCurve(rows_);
}

void LightCurveChart::setCurve(const std::vector<lightcurve::CurveRow>& rows) {
    rows_ = rows;
    // In days where the sky gives the Einstein time, else in crossing times.
    const double unit = einsteinDays_.value_or(1.0);
    QList<QPointF> point;
    QList<QPointF> finite;
    QList<QPointF> measured;
    QList<QPointF> outside;
    double highestStar = 1;
    double highestPoint = 1;
    for (const lightcurve::CurveRow& row : rows) {
        if (std::isfinite(row.point)) {
            point.append({unit * row.t, row.point});
            highestPoint = std::max(highestPoint, row.point);
        }
        if (std::isfinite(row.finite) && row.finite > 0) {
            finite.append({unit * row.t, row.finite});
            highestStar = std::max(highestStar, row.finite);
        }
        if (row.outsideFrame) {
            outside.append({unit * row.t, 0.0});
        } else if (std::isfinite(row.measured)) {
            measured.append({unit * row.t, row.measured});
            highestStar = std::max(highestStar, row.measured);
        }
    }
    point_->replace(point);
    finite_->replace(finite);
    measured_->replace(measured);
    outside_->replace(outside);
    // Without such rows the legend does not name them.
    for (QLegendMarker* marker : chart()->legend()->markers(outside_)) {
        marker->setVisible(!outside.isEmpty());
    }

    if (rows.empty()) {
        timeAxis_->setRange(-2 * unit, 2 * unit);
    } else {
        timeAxis_->setRange(unit * rows.front().t, unit * rows.back().t);
    }
    const double top = std::max(highestStar, std::min(highestPoint, kPointHeadroom * highestStar));
    magnificationAxis_->setRange(0, std::max(2.0, top * 1.08));
    magnificationAxis_->applyNiceNumbers();
    placeCursor();
}

void LightCurveChart::setStale(bool stale) {
    const QString title = stale ? tr("Lichtkurve wird berechnet…") : QString();
    if (chart()->title() == title) {
        return;
    }
    chart()->setTitle(title);
    for (QXYSeries* series :
         std::initializer_list<QXYSeries*>{point_, finite_, measured_, outside_}) {
        series->setOpacity(stale ? 0.35 : 1.0);
    }
}

void LightCurveChart::setSourceIsStar(bool star) {
    finite_->setName(star ? tr("Stern (Theorie)") : tr("Quelle als Scheibe ρ (Theorie)"));
}

void LightCurveChart::setCursorTime(double t) {
    cursorTime_ = t;
    placeCursor();
}

void LightCurveChart::placeCursor() {
    const double x = einsteinDays_.value_or(1.0) * cursorTime_;
    cursor_->replace(
        {QPointF(x, magnificationAxis_->min()), QPointF(x, magnificationAxis_->max())});
}

}  // namespace curves
}  // namespace lab
