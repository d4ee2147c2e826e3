#include "lab/curves/ChartStyle.h"

#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <algorithm>

namespace lab {
namespace curves {

QFont StyleSmallChart(QChartView& view) {
    QChart* chart = view.chart();
    QFont small = view.font();
    small.setPointSizeF(std::max(7.0, small.pointSizeF() * 0.85));
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(small);
    chart->setTitleFont(small);
    view.setRenderHint(QPainter::Antialiasing);
    return small;
}

void AddUprightAxisName(QChartView& view, const QString& name, const QFont& font) {
    QChart* chart = view.chart();
    auto* axisName = new QGraphicsSimpleTextItem(name, chart);
    axisName->setFont(font);
    axisName->setBrush(view.palette().color(QPalette::WindowText));
    QObject::connect(chart, &QChart::plotAreaChanged, &view, [axisName](const QRectF& area) {
        const QRectF box = axisName->boundingRect();
        axisName->setPos(area.left() - box.width() - 6, area.top() - 1.5 * box.height());
    });
}

}  // namespace curves
}  // namespace lab
