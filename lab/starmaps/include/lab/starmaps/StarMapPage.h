#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "sky/Cosmology.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace lab {
namespace starmaps {

class MapComputation;
struct MapInputs;
class MapCurveChart;
class MapView;

// The stars' field at one image of a lens: its convergence κ, shear γ and magnification.
struct ImageConditions {
    QString name;
    double kappa = 0;
    double gamma = 0;
    double magnification = 1;

    bool operator==(const ImageConditions&) const = default;
};

// What turns the way along the track into days: the redshifts and the transverse velocity.
struct SkyMotion {
    sky::Cosmology cosmology;
    double zLens = 0.5;
    double zSource = 2;
    double velocityKms = 500;

    bool operator==(const SkyMotion&) const = default;
};

// "Mikrolinsen": the magnification map of a field of stars in front of one image of a quasar,
// built up while the user watches, a track across it that the user drags, the source's size and
// profile, and the light curve along the track. κ and γ are the user's own or those of an image
// of the lab's lens. The map is computed only while the page is shown.
class StarMapPage : public QWidget {
    Q_OBJECT
public:
    explicit StarMapPage(QWidget* parent = nullptr);
    ~StarMapPage() override;

    // The images κ and γ may be taken from; a chosen image keeps being followed.
    void setImages(const std::vector<ImageConditions>& images);
    void setSkyMotion(std::optional<SkyMotion> motion);

    // For tests: the parts, and whether the map shown is complete for the controls' values.
    MapView& mapView() { return *view_; }
    MapCurveChart& chart() { return *chart_; }
    const MapComputation& computation() const { return *computation_; }
    QDoubleSpinBox& kappaBox() { return *kappa_; }
    QDoubleSpinBox& gammaBox() { return *gamma_; }
    QDoubleSpinBox& sourceRadiusBox() { return *radius_; }
    QComboBox& imageChoice() { return *imageChoice_; }
    QLabel& status() { return *status_; }
    bool mapIsComplete() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void requestMap();
    void takeImage();
    void showMap();
    void showCurve();
    void showStatus();
    // The map the controls ask for, and why it cannot be made (empty when it can).
    MapInputs inputsNow() const;
    QString inputsError() const;

    QComboBox* imageChoice_;
    QDoubleSpinBox* kappa_;
    QDoubleSpinBox* gamma_;
    QDoubleSpinBox* kappaSmooth_;
    QSpinBox* seed_;
    QDoubleSpinBox* mapSize_;
    QSpinBox* pixels_;
    QDoubleSpinBox* rays_;
    QComboBox* profile_;
    QDoubleSpinBox* radius_;
    QDoubleSpinBox* starMass_;
    MapView* view_;
    MapCurveChart* chart_;
    QLabel* status_;
    MapComputation* computation_;
    std::vector<ImageConditions> images_;
    std::optional<SkyMotion> motion_;
    std::vector<double> convolved_;  // the map as the source sees it
    bool takingImage_ = false;
};

}  // namespace starmaps
}  // namespace lab
