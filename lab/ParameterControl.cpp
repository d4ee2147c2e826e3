#include "ParameterControl.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

namespace lab {

ParameterControl::ParameterControl(const QString& label, const QString& unit, Range range,
                                   const QString& toolTip, QWidget* parent)
    : QWidget(parent),
      range_(range),
      label_(new QLabel(label, this)),
      slider_(new QSlider(Qt::Horizontal, this)),
      spinBox_(new QDoubleSpinBox(this)) {
    slider_->setRange(0, sliderPosition(range.maximum));
    slider_->setSingleStep(1);
    slider_->setPageStep(std::max(1, slider_->maximum() / 10));
    slider_->setMinimumWidth(110);
    spinBox_->setRange(range.minimum, range.maximum);
    spinBox_->setSingleStep(range.step);
    spinBox_->setDecimals(range.decimals);
    spinBox_->setKeyboardTracking(false);
    spinBox_->setAccelerated(true);
    if (!unit.isEmpty())
        spinBox_->setSuffix(QStringLiteral(" ") + unit);
    spinBox_->setAlignment(Qt::AlignRight);
    spinBox_->setMinimumWidth(
        spinBox_->fontMetrics().horizontalAdvance(QStringLiteral("−000.00 px")) + 28);
    label_->setBuddy(spinBox_);
    label_->setMinimumWidth(label_->fontMetrics().horizontalAdvance(QStringLiteral("Massenverh.")) +
                            6);
    for (QWidget* widget : {static_cast<QWidget*>(label_), static_cast<QWidget*>(slider_),
                            static_cast<QWidget*>(spinBox_), static_cast<QWidget*>(this)})
        widget->setToolTip(toolTip);
    setFocusProxy(slider_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    layout->addWidget(slider_, 1);
    layout->addWidget(spinBox_);

    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        const double value = range_.minimum + position * range_.step;
        {
            const QSignalBlocker blocker(spinBox_);
            spinBox_->setValue(value);
        }
        emit valueChanged(spinBox_->value());
    });
    connect(spinBox_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        {
            const QSignalBlocker blocker(slider_);
            slider_->setValue(sliderPosition(value));
        }
        emit valueChanged(value);
    });
}

int ParameterControl::LabelWidth(const QFontMetrics& metrics) {
    return metrics.horizontalAdvance(QStringLiteral("Massenverhältnis")) + 14;
}

double ParameterControl::value() const {
    return spinBox_->value();
}

void ParameterControl::setValue(double value) {
    const QSignalBlocker spinBlocker(spinBox_);
    const QSignalBlocker sliderBlocker(slider_);
    spinBox_->setValue(value);
    slider_->setValue(sliderPosition(value));
}

int ParameterControl::sliderPosition(double value) const {
    return int(std::lround((value - range_.minimum) / range_.step));
}

}  // namespace lab
