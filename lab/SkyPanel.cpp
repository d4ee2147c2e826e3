/*
 * Edits and shows the part of the scene that gives the lens view a scale on the sky. Input goes
 * into a copy of the scene, which setScene() compares and announces, and showScene() then
 * refreshes the fields and picks the rows that matter for the regime and the lens model. The
 * lens's size has two sources, told apart by arcsecPerPixel: above 0 it fixes the scale, at 0 the
 * scale follows from mass or σ. chooseSize() switches between them while trying to keep the lens
 * as large on the sky as it was.
 */
#include "SkyPanel.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "SkySettings.h"
#include "lab/SceneModel.h"
#include "sky/Scale.h"

namespace lab {

namespace {

// A spin box for values over many decades (masses from a planet's to a cluster's): four
// significant digits, and the arrows double or halve.
class DecadesSpinBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    // Four significant digits with an exponent where needed: 1234567 appears as 1.235e+06, written
    // in the widget's locale.
    QString textFromValue(double value) const override { return locale().toString(value, 'g', 4); }
    double valueFromText(const QString& text) const override {
        return locale().toDouble(text.trimmed());
    }
    // An unfinished entry such as "1e" is Intermediate and never Invalid, so that the user can
    // type through it to "1e12". The check concerns the form of the number and not its range.
    QValidator::State validate(QString& text, int&) const override {
        bool ok = false;
        locale().toDouble(text.trimmed(), &ok);
        return ok ? QValidator::Acceptable : QValidator::Intermediate;
    }
    // One step up doubles, one down halves, and ten steps at once, as Page Up sends them, multiply
    // by 1024. setValue() keeps the result within the range.
    void stepBy(int steps) override { setValue(value() * std::pow(2.0, steps)); }
};

QDoubleSpinBox* SpinBox(QDoubleSpinBox* box, const char* name, optics::Range range, int decimals,
                        double step, const QString& toolTip) {
    box->setObjectName(QString::fromLatin1(name));
    // The decimals must come before the range: the spin box rounds its limits to them, and with
    // the default of two a small minimum would turn into 0.
    box->setDecimals(decimals);
    box->setRange(range.minimum, range.maximum);
    box->setSingleStep(step);
    box->setKeyboardTracking(false);  // a value half typed is no contradiction yet
    box->setToolTip(toolTip);
    return box;
}

}  // namespace

SkyPanel::SkyPanel(SceneModel& model, QWidget* parent)
    : QGroupBox(tr("Himmel"), parent), model_(model) {
    setObjectName(QStringLiteral("skyPanel"));
    form_ = new QFormLayout(this);
    form_->setVerticalSpacing(3);

    regime_ = new QComboBox(this);
    regime_->setObjectName(QStringLiteral("skyRegime"));
    regime_->addItem(tr("Aus"), int(SkyRegime::Off));
    regime_->addItem(tr("Kosmologisch"), int(SkyRegime::Cosmological));
    regime_->addItem(tr("Milchstraße"), int(SkyRegime::Galactic));
    regime_->setToolTip(
        tr("Ein Maßstab am Himmel: Galaxien und Quasare bei Rotverschiebungen, oder Sterne der "
           "Milchstraße in Entfernungen in kpc. θE in Pixeln bleibt die Vergrößerung der "
           "Ansicht; die Himmelswerte legen fest, was ein Pixel bedeutet."));
    form_->addRow(tr("Maßstab:"), regime_);

    zLens_ = SpinBox(new QDoubleSpinBox(this), "skyZLens", sky::RedshiftRange(), 4, 0.05,
                     tr("Rotverschiebung der Linse"));
    zSource_ = SpinBox(new QDoubleSpinBox(this), "skyZSource", sky::RedshiftRange(), 4, 0.05,
                       tr("Rotverschiebung der Quelle, größer als die der Linse"));
    dLens_ = SpinBox(new QDoubleSpinBox(this), "skyDLens", sky::DistanceKpcRange(), 3, 0.5,
                     tr("Entfernung der Linse in Kiloparsec"));
    dSource_ = SpinBox(new QDoubleSpinBox(this), "skyDSource", sky::DistanceKpcRange(), 3, 0.5,
                       tr("Entfernung der Quelle in Kiloparsec, größer als die der Linse"));
    // The 20 decimals are for storage and not for display, which textFromValue() cuts to four
    // digits. The box rounds its value to its decimals, so with few of them a planet's mass in
    // solar masses would become 0.
    mass_ = SpinBox(new DecadesSpinBox(this), "skyMass", sky::MassRange(), 20, 1,
                    tr("Masse der Punktmasse (bei der Doppellinse beider zusammen) in "
                       "Sonnenmassen"));
    sigma_ = SpinBox(new QDoubleSpinBox(this), "skySigma", sky::VelocityDispersionRange(), 0, 10,
                     tr("Geschwindigkeitsdispersion σ der isothermen Linse in km/s"));
    // The range starts at 0 rather than at the sky module's own minimum, because 0 stands for no
    // motion.
    properMotion_ = SpinBox(
        new QDoubleSpinBox(this), "skyProperMotion", {0, sky::ProperMotionRange().maximum}, 2, 0.5,
        tr("Relative Eigenbewegung von Linse und Quelle in Millibogensekunden pro Jahr; "
           "sie gibt die Einstein-Zeit t_E. 0 ist keine."));
    // Qt shows this text in place of the number when the value is at the minimum, here 0.
    properMotion_->setSpecialValueText(tr("keine"));
    velocity_ =
        SpinBox(new QDoubleSpinBox(this), "skyVelocity", {0, sky::VelocityRange().maximum}, 1, 10,
                tr("Geschwindigkeit der Linse quer zur Sichtlinie in km/s; sie gibt die "
                   "Einstein-Zeit t_E, wenn keine Eigenbewegung gesetzt ist. 0 ist "
                   "keine."));
    velocity_->setSpecialValueText(tr("keine"));
    form_->addRow(tr("z Linse:"), zLens_);
    form_->addRow(tr("z Quelle:"), zSource_);
    form_->addRow(tr("D Linse (kpc):"), dLens_);
    form_->addRow(tr("D Quelle (kpc):"), dSource_);
    sizeFrom_ = new QComboBox(this);
    sizeFrom_->setObjectName(QStringLiteral("skySizeFrom"));
    // The entries of this box have no item data; their positions count. Index 0 means mass or σ
    // and index 1 θE on the sky, in chooseSize() and showScene() alike.
    sizeFrom_->addItem(QString());  // "Masse" or "σ", after the model
    sizeFrom_->addItem(tr("θE am Himmel"));
    sizeFrom_->setToolTip(
        tr("Was die Größe der Linse am Himmel festlegt: ihre Masse (bei isothermen Linsen σ) "
           "oder θE in Bogensekunden. Mit θE liegt der Maßstab fest: der θE-Regler ändert dann "
           "die Linse, und ihre Masse in θE steht unter „Messwerte“."));
    thetaE_ = SpinBox(new DecadesSpinBox(this), "skyThetaE", sky::ThetaEArcsecRange(), 20, 1,
                      tr("Einsteinradius am Himmel in Bogensekunden"));
    form_->addRow(tr("Größe aus:"), sizeFrom_);
    form_->addRow(tr("Masse (M☉):"), mass_);
    form_->addRow(tr("σ (km/s):"), sigma_);
    form_->addRow(tr("θE (″):"), thetaE_);
    form_->addRow(tr("μ rel (mas/a):"), properMotion_);
    form_->addRow(tr("v⊥ (km/s):"), velocity_);

    cosmology_ = new QPushButton(tr("Kosmologie …"), this);
    cosmology_->setObjectName(QStringLiteral("skyCosmology"));
    cosmology_->setToolTip(
        tr("Hubble-Konstante H0 und Materiedichte Ωm des flachen ΛCDM-Modells."));
    form_->addRow(cosmology_);
    connect(cosmology_, &QPushButton::clicked, this, &SkyPanel::editCosmology);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("skyError"));
    error_->setWordWrap(true);
    error_->setTextFormat(Qt::PlainText);
    error_->setStyleSheet(QStringLiteral("color: #c00000;"));
    form_->addRow(error_);

    // Copied into each connection below, since this local is gone when the signals come. It may
    // hold `this` because the connections end with the panel.
    const auto edit = [this](const auto& change) {
        Scene scene = model_.scene();
        change(scene.sky);
        model_.setScene(scene);
    };
    // Connected after the entries are in, so that filling the box does not alter the scene.
    connect(regime_, &QComboBox::currentIndexChanged, this, [this, edit](int index) {
        edit([&](SkyValues& v) { v.regime = SkyRegime(regime_->itemData(index).toInt()); });
    });
    const std::pair<QDoubleSpinBox*, double SkyValues::*> fields[] = {
        {zLens_, &SkyValues::zLens},
        {zSource_, &SkyValues::zSource},
        {dLens_, &SkyValues::dLensKpc},
        {dSource_, &SkyValues::dSourceKpc},
        {mass_, &SkyValues::massMsun},
        {sigma_, &SkyValues::sigmaKms},
        {properMotion_, &SkyValues::properMotionMasYr},
        {velocity_, &SkyValues::velocityKms},
    };
    // Each box writes one field, and showScene() holds the same pairs for the way back. θE is left
    // out because it is not stored itself but derived from two values.
    for (const auto& [box, field] : fields) {
        connect(box, &QDoubleSpinBox::valueChanged, this, [edit, field = field](double value) {
            edit([&](SkyValues& v) { v.*field = value; });
        });
    }
    // activated comes only from the user, so setting the index in showScene() cannot start a
    // conversion.
    connect(sizeFrom_, &QComboBox::activated, this, &SkyPanel::chooseSize);
    // θE in pixels stays and the scale changes: 1.5″ entered for a lens of 60 pixels gives 0.025″
    // per pixel.
    connect(thetaE_, &QDoubleSpinBox::valueChanged, this, [edit, this](double arcsec) {
        const double pixels = model_.scene().model.thetaE;
        edit([&](SkyValues& v) { v.arcsecPerPixel = arcsec / pixels; });
    });
    connect(&model_, &SceneModel::sceneChanged, this, &SkyPanel::showScene);
    showScene();
}

void SkyPanel::chooseSize(int index) {
    Scene scene = model_.scene();
    SkyValues& v = scene.sky;
    const bool fixed = v.arcsecPerPixel > 0;
    // The wanted source is already in use. activated also comes when the same entry is picked
    // again, and converting then would be needless.
    if ((index == 1) == fixed)
        return;
    // The size the lens has now, if the values allow one.
    const std::optional<sky::SkySettings> settings = SkySettingsOf(scene);
    // Without complete and consistent values there is no present size to keep. The 0 given to
    // thetaE below is then not used.
    const bool usable = settings && SkyValuesError(scene).isEmpty();
    const double thetaE =
        usable ? sky::ScaleOf(*settings, scene.model).ArcsecPerPixel() * scene.model.thetaE : 0;
    if (index == 1) {
        // With usable values this is just the present scale, so nothing moves on the sky.
        // Otherwise θE starts at 1″, which for a lens of 50 pixels means 0.02″ per pixel.
        v.arcsecPerPixel = (usable ? thetaE : 1.0) / scene.model.thetaE;
    } else {
        // Must be cleared before the settings are read again below, so that the scale they give is
        // the one that follows from the mass or σ and not the fixed one.
        v.arcsecPerPixel = 0;
        if (usable) {
            // θE grows as √M for point masses and as σ² for isothermal lenses.
            const std::optional<sky::SkySettings> own = SkySettingsOf(scene);
            const double ownThetaE =
                sky::ScaleOf(*own, scene.model).ArcsecPerPixel() * scene.model.thetaE;
            // How much larger the lens was than its stored mass or σ would make it. Turning the
            // growth laws round, a ratio of 4 doubles σ but multiplies the mass by 16.
            const double ratio = thetaE / ownThetaE;
            // The result has to fit the spin boxes' ranges. At a limit the lens does change its
            // size on the sky.
            const auto clamp = [](double value, optics::Range range) {
                return std::clamp(value, range.minimum, range.maximum);
            };
            if (optics::IsIsothermal(scene.model.kind))
                v.sigmaKms = clamp(v.sigmaKms * std::sqrt(ratio), sky::VelocityDispersionRange());
            else
                v.massMsun = clamp(v.massMsun * ratio * ratio, sky::MassRange());
        }
    }
    model_.setScene(scene);
}

// Fills in all values, hidden rows included, so that a row is right as soon as it appears.
// Visibility is worked out afresh from the scene each time, and nothing depends on what was shown
// before.
void SkyPanel::showScene() {
    const Scene& scene = model_.scene();
    const SkyValues& v = scene.sky;
    {
        const QSignalBlocker blocker(regime_);
        regime_->setCurrentIndex(regime_->findData(int(v.regime)));
    }
    const std::pair<QDoubleSpinBox*, double> values[] = {
        {zLens_, v.zLens},
        {zSource_, v.zSource},
        {dLens_, v.dLensKpc},
        {dSource_, v.dSourceKpc},
        {mass_, v.massMsun},
        {sigma_, v.sigmaKms},
        {properMotion_, v.properMotionMasYr},
        {velocity_, v.velocityKms},
    };
    for (const auto& [box, value] : values) {
        // Without the blocker each setValue() would send valueChanged and run a round through the
        // model. It could also write back the number as the box had rounded or limited it.
        const QSignalBlocker blocker(box);
        box->setValue(value);
    }
    const bool on = v.regime != SkyRegime::Off;
    const bool cosmological = v.regime == SkyRegime::Cosmological;
    const bool galactic = v.regime == SkyRegime::Galactic;
    // Naming the field hides its label as well, which hiding the widget alone would not do.
    form_->setRowVisible(zLens_, cosmological);
    form_->setRowVisible(zSource_, cosmological);
    form_->setRowVisible(cosmology_, cosmological);
    form_->setRowVisible(dLens_, galactic);
    form_->setRowVisible(dSource_, galactic);
    // θE on the sky, given or from an observation, fixes the scale: the lens's mass then follows
    // from θE in pixels. An observation's scale is its own and cannot be changed here.
    const bool fixed = scene.sky.arcsecPerPixel > 0;
    // Mass and σ count only while no fixed scale overrides them, and of the two only the one that
    // fits the lens model is shown.
    const bool sized = on && !fixed;
    const bool isothermal = optics::IsIsothermal(scene.model.kind);
    sizeFrom_->setItemText(0, isothermal ? tr("σ") : tr("Masse"));
    {
        const QSignalBlocker blocker(sizeFrom_);
        sizeFrom_->setCurrentIndex(fixed ? 1 : 0);
    }
    // For an observed system the choice stays visible, so that the user sees where the size comes
    // from, but it cannot be changed.
    sizeFrom_->setEnabled(!scene.observed.system);
    form_->setRowVisible(sizeFrom_, on);
    form_->setRowVisible(mass_, sized && !isothermal);
    form_->setRowVisible(sigma_, sized && isothermal);
    form_->setRowVisible(thetaE_, on && fixed);
    // Without a fixed scale the product would be 0, which is no Einstein radius; the box is hidden
    // then and left alone.
    if (fixed) {
        const QSignalBlocker blocker(thetaE_);
        // Derived anew from θE in pixels, so moving the lens's θE control changes this number too:
        // at 0.025″ per pixel, going from 60 to 80 pixels takes it from 1.5″ to 2″.
        thetaE_->setValue(scene.model.thetaE * scene.sky.arcsecPerPixel);
    }
    thetaE_->setEnabled(!scene.observed.system);
    form_->setRowVisible(properMotion_, on);
    // A proper motion takes precedence, so the velocity is offered only while there is none.
    form_->setRowVisible(velocity_, on && !(v.properMotionMasYr > 0));
    const QString error = SkyValuesError(scene);
    error_->setText(error);
    // The row goes away along with the error, so that no gap is left in the form.
    form_->setRowVisible(error_, !error.isEmpty());
}

// Asks for both constants in a modal dialog and applies them together, so the scene is drawn again
// once and not after each number. The dialog lives on the stack and takes its child widgets with
// it.
void SkyPanel::editCosmology() {
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("cosmologyDialog"));
    dialog.setWindowTitle(tr("Kosmologie"));
    auto* form = new QFormLayout(&dialog);
    auto* h0 = SpinBox(new QDoubleSpinBox(&dialog), "skyH0", sky::HubbleConstantRange(), 1, 1,
                       tr("Hubble-Konstante in km/s/Mpc"));
    auto* omegaM =
        SpinBox(new QDoubleSpinBox(&dialog), "skyOmegaM", sky::MatterDensityRange(), 3, 0.01,
                tr("Materiedichte heute, in Einheiten der kritischen Dichte; "
                   "der Rest ist die kosmologische Konstante"));
    // Set after SpinBox() has given the box its decimals and range, by which the value would
    // otherwise be rounded and limited wrongly.
    h0->setValue(model_.scene().sky.h0);
    omegaM->setValue(model_.scene().sky.omegaM);
    form->addRow(tr("H0 (km/s/Mpc):"), h0);
    form->addRow(tr("Ωm:"), omegaM);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // Cancel, Escape and closing the window all end here and leave the scene untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Read again only now: exec() runs an event loop, so the scene may have changed while the
    // dialog was open, and an earlier copy would undo that. Unchanged constants make an equal
    // scene, which setScene() ignores.
    Scene scene = model_.scene();
    scene.sky.h0 = h0->value();
    scene.sky.omegaM = omegaM->value();
    model_.setScene(scene);
}

}  // namespace lab
