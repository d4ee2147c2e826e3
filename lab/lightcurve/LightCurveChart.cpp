#include "lab/lightcurve/LightCurveChart.h"

#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace lab {
namespace lightcurve {

namespace {

QLineSeries* MakeSeries(QChart* chart, const QString& name, const QColor& colour, qreal width,
                        Qt::PenStyle style = Qt::SolidLine) {
    auto* series = new QLineSeries(chart);
    series->setName(name);
    QPen pen(colour, width, style);
    pen.setCosmetic(true);
    series->setPen(pen);
    chart->addSeries(series);
    return series;
}

// The point-source curve climbs without bound near a point mass or a caustic; the axis follows
// it only so far above the curves of a real star, which stay finite.
constexpr double kPointHeadroom = 1.5;

}  // namespace

// The view takes the chart from the start: a chart given later with setChart() would leave the
// view's own first chart behind, unowned.
LightCurveChart::LightCurveChart(QWidget* parent) : QChartView(new QChart, parent) {
    QChart* chart = this->chart();
    // A plot in a panel, not a poster: small type, no frame around it.
    QFont small = font();
    small.setPointSizeF(std::max(7.0, small.pointSizeF() * 0.85));
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->setLocalizeNumbers(true);  // the decimal separator of the user's language
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(small);
    point_ =
        MakeSeries(chart, tr("Punktquelle (Theorie)"), QColor(0x9a, 0x9a, 0x9a), 1.5, Qt::DashLine);
    finite_ = MakeSeries(chart, tr("Stern (Theorie)"), QColor(0x1f, 0x6f, 0xc4), 2.0);
    measured_ =
        MakeSeries(chart, tr("Gemessen im Bild"), QColor(0xe0, 0x6c, 0x10), 2.0, Qt::DotLine);
    cursor_ = MakeSeries(chart, QString(), QColor(0xc0, 0x20, 0x20), 1.0);

    timeAxis_ = new QValueAxis(chart);
    timeAxis_->setTitleText(tr("t (in Durchgangszeiten des Einsteinradius)"));
    timeAxis_->setLabelFormat(QStringLiteral("%.1f"));
    magnificationAxis_ = new QValueAxis(chart);
    magnificationAxis_->setTitleText(tr("μ"));
    magnificationAxis_->setLabelFormat(QStringLiteral("%.1f"));
    for (QValueAxis* axis : {timeAxis_, magnificationAxis_}) {
        axis->setLabelsFont(small);
        axis->setTitleFont(small);
    }
    chart->addAxis(timeAxis_, Qt::AlignBottom);
    chart->addAxis(magnificationAxis_, Qt::AlignLeft);
    for (QLineSeries* series : {point_, finite_, measured_, cursor_}) {
        series->attachAxis(timeAxis_);
        series->attachAxis(magnificationAxis_);
    }
    for (QLegendMarker* marker : chart->legend()->markers(cursor_)) {
        marker->setVisible(false);
    }
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 190);
    setToolTip(tr("Lichtkurve: die Verstärkung der Quelle entlang der Spur"));
    setCurve({});
}

void LightCurveChart::setCurve(const std::vector<::lightcurve::CurveRow>& rows) {
    QList<QPointF> point;
    QList<QPointF> finite;
    QList<QPointF> measured;
    double highestStar = 1;
    double highestPoint = 1;
    for (const ::lightcurve::CurveRow& row : rows) {
        if (std::isfinite(row.point)) {
            point.append({row.t, row.point});
            highestPoint = std::max(highestPoint, row.point);
        }
        if (std::isfinite(row.finite) && row.finite > 0) {
            finite.append({row.t, row.finite});
            highestStar = std::max(highestStar, row.finite);
        }
        if (std::isfinite(row.measured)) {
            measured.append({row.t, row.measured});
            highestStar = std::max(highestStar, row.measured);
        }
    }
    point_->replace(point);
    finite_->replace(finite);
    measured_->replace(measured);

    if (rows.empty()) {
        timeAxis_->setRange(-2, 2);
    } else {
        timeAxis_->setRange(rows.front().t, rows.back().t);
    }
    const double top = std::max(highestStar, std::min(highestPoint, kPointHeadroom * highestStar));
    magnificationAxis_->setRange(0, std::max(2.0, top * 1.08));
    magnificationAxis_->applyNiceNumbers();
    placeCursor();
}

void LightCurveChart::setCursorTime(double t) {
    cursorTime_ = t;
    placeCursor();
}

void LightCurveChart::placeCursor() {
    cursor_->replace({QPointF(cursorTime_, magnificationAxis_->min()),
                      QPointF(cursorTime_, magnificationAxis_->max())});
}

}  // namespace lightcurve
}  // namespace lab
