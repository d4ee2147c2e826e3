#pragma once

#include <QGroupBox>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QPushButton;

namespace lab {

class SceneModel;

// The group "Himmel": whether the scene has a physical scale and where it stands (galaxies at
// redshifts or stars of the Milky Way at distances in kpc), the lens's mass or velocity
// dispersion or else θE on the sky itself, a proper motion, and the cosmology behind a button.
// θE in pixels stays the view's zoom; these values say what a pixel means. Values that
// contradict each other get a message here, and the read-outs show nothing on the sky.
class SkyPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit SkyPanel(SceneModel& model, QWidget* parent = nullptr);

private:
    void showScene();
    void editCosmology();
    // "Größe aus": the lens's mass or σ (index 0) or θE on the sky (1); the size on the sky
    // stays as it was.
    void chooseSize(int index);

    SceneModel& model_;
    QFormLayout* form_ = nullptr;
    QComboBox* regime_ = nullptr;
    QDoubleSpinBox* zLens_ = nullptr;
    QDoubleSpinBox* zSource_ = nullptr;
    QDoubleSpinBox* dLens_ = nullptr;
    QDoubleSpinBox* dSource_ = nullptr;
    QDoubleSpinBox* mass_ = nullptr;
    QDoubleSpinBox* sigma_ = nullptr;
    QComboBox* sizeFrom_ = nullptr;
    QDoubleSpinBox* thetaE_ = nullptr;  // arcseconds
    QDoubleSpinBox* properMotion_ = nullptr;
    QDoubleSpinBox* velocity_ = nullptr;
    QPushButton* cosmology_ = nullptr;
    QLabel* error_ = nullptr;
};

}  // namespace lab
