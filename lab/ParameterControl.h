#pragma once

#include <QWidget>

class QDoubleSpinBox;
class QFontMetrics;
class QLabel;
class QSlider;

namespace lab {

// A labelled slider with a spin box beside it for one real parameter. The slider moves in the
// spin box's steps; typing a value beyond the slider's range is allowed where the spin box's
// range is wider.
class ParameterControl : public QWidget {
    Q_OBJECT
public:
    struct Range {
        double minimum;
        double maximum;
        double step;
        int decimals;
    };
    ParameterControl(const QString& label, const QString& unit, Range range, const QString& toolTip,
                     QWidget* parent = nullptr);

    // The width of the labels, the same for every control so that the sliders line up.
    static int LabelWidth(const QFontMetrics& metrics);

    double value() const;
    // Shows `value` without emitting valueChanged.
    void setValue(double value);

    QLabel* label() const { return label_; }
    QSlider* slider() const { return slider_; }
    QDoubleSpinBox* spinBox() const { return spinBox_; }

signals:
    void valueChanged(double value);

private:
    int sliderPosition(double value) const;

    Range range_;
    QLabel* label_;
    QSlider* slider_;
    QDoubleSpinBox* spinBox_;
};

}  // namespace lab
