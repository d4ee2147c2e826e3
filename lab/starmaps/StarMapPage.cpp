#include "lab/starmaps/StarMapPage.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "MapComputation.h"
#include "MapCurveChart.h"
#include "MapView.h"
#include "microlensing/MapColours.h"
#include "microlensing/SourceCurve.h"
#include "microlensing/Timescale.h"

namespace lab {
namespace starmaps {

namespace {

using microlensing::SourceProfile;

constexpr int kTrackSteps = 400;
// Beyond this many rays a map would keep the lab busy for minutes.
constexpr double kMostRays = 1e9;
// Nearer to a critical line of the macro model the rectangle of rays grows without bound.
constexpr double kNearestEigenvalue = 0.05;

QDoubleSpinBox* NumberBox(double minimum, double maximum, double value, double step, int decimals,
                          const QString& suffix = {}) {
    auto* box = new QDoubleSpinBox;
    box->setRange(minimum, maximum);
    box->setDecimals(decimals);
    box->setSingleStep(step);
    box->setValue(value);
    box->setSuffix(suffix);
    box->setKeyboardTracking(false);
    return box;
}

// The profile box's entries: a point, a disc, a Gaussian, an accretion disc.
SourceProfile::Shape ShapeOf(int index) {
    switch (index) {
        case 2:
            return SourceProfile::Shape::Gaussian;
        case 3:
            return SourceProfile::Shape::ThinDisc;
        default:
            return SourceProfile::Shape::Disc;
    }
}

}  // namespace

StarMapPage::StarMapPage(QWidget* parent)
    : QWidget(parent),
      imageChoice_(new QComboBox),
      kappa_(NumberBox(0.01, 3, 0.45, 0.05, 3)),
      gamma_(NumberBox(0, 3, 0.45, 0.05, 3)),
      kappaSmooth_(NumberBox(0, 0.45, 0, 0.05, 3)),
      seed_(new QSpinBox),
      mapSize_(NumberBox(2, 100, 20, 1, 1, QStringLiteral(" θE"))),
      pixels_(new QSpinBox),
      rays_(NumberBox(1, 1000, 16, 4, 0)),
      profile_(new QComboBox),
      radius_(NumberBox(0.005, 5, 0.1, 0.02, 3, QStringLiteral(" θE"))),
      starMass_(NumberBox(0.01, 100, 1, 0.1, 2, QStringLiteral(" M☉"))),
      view_(new MapView),
      chart_(new MapCurveChart),
      status_(new QLabel),
      computation_(new MapComputation(this)) {
    setObjectName(QStringLiteral("starMaps"));
    seed_->setRange(1, 999999);
    seed_->setValue(1);
    seed_->setKeyboardTracking(false);
    pixels_->setRange(50, 1000);
    pixels_->setSingleStep(50);
    pixels_->setValue(300);
    pixels_->setKeyboardTracking(false);
    profile_->addItem(tr("Punkt"));
    profile_->addItem(tr("Scheibe"));
    profile_->addItem(tr("Gauß"));
    profile_->addItem(tr("Akkretionsscheibe"));
    profile_->setCurrentIndex(1);
    imageChoice_->setObjectName(QStringLiteral("starMapImage"));
    // Long entries must not widen the page beyond the panel.
    imageChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    imageChoice_->setMinimumContentsLength(14);
    kappaSmooth_->setObjectName(QStringLiteral("starMapKappaSmooth"));
    mapSize_->setObjectName(QStringLiteral("starMapSize"));
    pixels_->setObjectName(QStringLiteral("starMapPixels"));
    rays_->setObjectName(QStringLiteral("starMapRays"));
    status_->setObjectName(QStringLiteral("starMapStatus"));
    // One line, never wider than the panel: the map says at length what stops it.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    status_->setTextFormat(Qt::PlainText);
    view_->setTrack({-8, -2}, {8, 2});
    view_->setSourceRadius(radius_->value());

    kappa_->setToolTip(tr("Konvergenz κ am Ort des Bildes: Sterne und glatte Materie zusammen"));
    gamma_->setToolTip(tr("Scherung γ am Ort des Bildes; die Karte liegt mit ihr entlang x"));
    kappaSmooth_->setToolTip(
        tr("Der Teil von κ in glatter (dunkler) Materie; der Rest, κ − κ glatt, sind Sterne"));
    seed_->setToolTip(tr("Dieselbe Zahl gibt dasselbe Sternfeld"));
    imageChoice_->setToolTip(
        tr("κ und γ selbst wählen oder von einem Bild der Linse im Labor übernehmen"));
    rays_->setToolTip(tr("Mehr Strahlen: weniger Rauschen, längere Rechnung"));
    radius_->setToolTip(tr("Größe der Quelle; auch am Rand des Kreises in der Karte ziehen"));
    starMass_->setToolTip(tr("Masse der Sterne: bestimmt mit dem Himmel die Zeit in Tagen"));

    auto* controls = new QFormLayout;
    controls->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    controls->addRow(tr("Werte von"), imageChoice_);
    controls->addRow(tr("κ"), kappa_);
    controls->addRow(tr("γ"), gamma_);
    controls->addRow(tr("κ glatt"), kappaSmooth_);
    controls->addRow(tr("Sternmasse"), starMass_);
    controls->addRow(tr("Zufallszahl"), seed_);
    controls->addRow(tr("Kantenlänge"), mapSize_);
    controls->addRow(tr("Pixel"), pixels_);
    controls->addRow(tr("Strahlen je Pixel"), rays_);
    controls->addRow(tr("Quelle"), profile_);
    controls->addRow(tr("Radius"), radius_);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The map and its curve first, at a size to work with; the controls below them scroll.
    column->addWidget(view_, 1);
    column->addWidget(chart_);
    column->addWidget(status_);
    column->addLayout(controls);
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    setImages({});
    const auto edited = [this] {
        if (!takingImage_) {
            imageChoice_->setCurrentIndex(0);
        }
        kappaSmooth_->setMaximum(kappa_->value());
        requestMap();
    };
    for (QDoubleSpinBox* box : {kappa_, gamma_}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, edited);
    }
    for (QDoubleSpinBox* box : {kappaSmooth_, mapSize_, rays_}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &StarMapPage::requestMap);
    }
    for (QSpinBox* box : {seed_, pixels_}) {
        connect(box, &QSpinBox::valueChanged, this, &StarMapPage::requestMap);
    }
    connect(imageChoice_, &QComboBox::activated, this, &StarMapPage::takeImage);
    connect(profile_, &QComboBox::currentIndexChanged, this, [this](int index) {
        radius_->setEnabled(index != 0);
        view_->setSourceRadius(index == 0 ? 0 : radius_->value());  // a point has no circle
        showMap();
    });
    connect(radius_, &QDoubleSpinBox::valueChanged, this, [this](double radius) {
        view_->setSourceRadius(profile_->currentIndex() == 0 ? 0 : radius);
        showMap();
    });
    connect(starMass_, &QDoubleSpinBox::valueChanged, this, &StarMapPage::showCurve);
    connect(view_, &MapView::trackChanged, this, &StarMapPage::showCurve);
    connect(view_, &MapView::sourceRadiusChanged, this, [this](double radius) {
        profile_->setCurrentIndex(std::max(1, profile_->currentIndex()));
        radius_->setValue(radius);
    });
    connect(computation_, &MapComputation::snapshotChanged, this, &StarMapPage::showMap);
    // The map keeps its place when its side changes: the track scales with it.
    connect(mapSize_, &QDoubleSpinBox::valueChanged, this,
            [this, previous = mapSize_->value()](double size) mutable {
                const double scale = size / previous;
                previous = size;
                view_->setTrack(view_->trackFrom() * scale, view_->trackTo() * scale);
            });
    showMap();
}

StarMapPage::~StarMapPage() = default;

void StarMapPage::setImages(const std::vector<ImageConditions>& images) {
    // The lab tells the page of every change of its scene; most leave the images as they were.
    if (images == images_ && imageChoice_->count() == int(images.size()) + 1) {
        return;
    }
    images_ = images;
    const int chosen = imageChoice_->currentIndex();
    imageChoice_->clear();
    imageChoice_->addItem(tr("eigene Werte"));
    for (const ImageConditions& image : images) {
        imageChoice_->addItem(tr("%1: κ %L2, γ %L3, μ %L4")
                                  .arg(image.name)
                                  .arg(image.kappa, 0, 'f', 2)
                                  .arg(image.gamma, 0, 'f', 2)
                                  .arg(image.magnification, 0, 'f', 1));
    }
    imageChoice_->setEnabled(!images.empty());
    // A chosen image that is still there keeps being followed as the lens moves.
    if (chosen > 0 && chosen < imageChoice_->count()) {
        imageChoice_->setCurrentIndex(chosen);
        takeImage();
    }
}

void StarMapPage::setSkyMotion(std::optional<SkyMotion> motion) {
    if (motion == motion_) {
        return;
    }
    motion_ = motion;
    showCurve();
}

void StarMapPage::takeImage() {
    const int index = imageChoice_->currentIndex();
    if (index <= 0 || index > int(images_.size())) {
        return;
    }
    const ImageConditions& image = images_[std::size_t(index - 1)];
    takingImage_ = true;
    kappa_->setValue(image.kappa);
    gamma_->setValue(image.gamma);
    takingImage_ = false;
}

bool StarMapPage::mapIsComplete() const {
    const auto& snapshot = computation_->snapshot();
    return snapshot && snapshot->finished() && computation_->inputs() == snapshot->inputs;
}

void StarMapPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    requestMap();
}

MapInputs StarMapPage::inputsNow() const {
    MapInputs inputs;
    inputs.field.kappa = kappa_->value();
    inputs.field.gamma = gamma_->value();
    inputs.field.kappaSmooth = std::min(kappaSmooth_->value(), inputs.field.kappa);
    inputs.field.seed = std::uint64_t(seed_->value());
    inputs.map.size = mapSize_->value();
    inputs.map.pixels = pixels_->value();
    inputs.map.raysPerPixel = rays_->value();
    return inputs;
}

QString StarMapPage::inputsError() const {
    const double kappa = kappa_->value(), gamma = gamma_->value();
    if (std::abs(1 - kappa - gamma) < kNearestEigenvalue ||
        std::abs(1 - kappa + gamma) < kNearestEigenvalue) {
        return tr(
            "Dieses Bild liegt zu nah an einer kritischen Linie der Linse: 1 − κ − γ und "
            "1 − κ + γ müssen mindestens 0,05 von 0 entfernt sein.");
    }
    const MapInputs inputs = inputsNow();
    const microlensing::RayGrid grid =
        microlensing::RayGridFor(microlensing::RegionsFor(inputs.field, inputs.map), inputs.map);
    const double rays = double(grid.columns) * double(grid.rows);
    if (rays > kMostRays) {
        return tr("Diese Karte bräuchte %L1 Millionen Strahlen; höchstens %L2 Millionen gehen. "
                  "Kleinere Karte, weniger Pixel oder Strahlen je Pixel wählen.")
            .arg(rays / 1e6, 0, 'f', 0)
            .arg(kMostRays / 1e6, 0, 'f', 0);
    }
    return {};
}

void StarMapPage::requestMap() {
    if (!isVisible()) {
        return;  // the map waits until someone looks at it
    }
    if (!inputsError().isEmpty()) {
        computation_->clear();  // the old map would only use a core
        showMap();
        return;
    }
    computation_->setInputs(inputsNow());
    showStatus();
    chart_->setStale(!mapIsComplete());
}

void StarMapPage::showMap() {
    const auto& snapshot = computation_->snapshot();
    const QString error = inputsError();
    if (!error.isEmpty() || !snapshot) {
        convolved_.clear();
        view_->setMap(QImage(), mapSize_->value());
        view_->setNote(error.isEmpty() ? tr("Karte wird berechnet…") : error);
    } else {
        SourceProfile source;
        source.shape = ShapeOf(profile_->currentIndex());
        source.radius = profile_->currentIndex() == 0 ? 0 : radius_->value();
        convolved_ = microlensing::ConvolvedMap(snapshot->map, source);
        view_->setMap(microlensing::MapImage(snapshot->map.settings, snapshot->map.values,
                                             microlensing::ColourScaleOf(snapshot->map.values)),
                      snapshot->map.settings.size);
        view_->setNote({});
    }
    showCurve();
    showStatus();
}

void StarMapPage::showCurve() {
    const auto& snapshot = computation_->snapshot();
    std::optional<double> days;
    if (motion_) {
        days =
            microlensing::EinsteinCrossingDays(motion_->cosmology, motion_->zLens, motion_->zSource,
                                               starMass_->value(), motion_->velocityKms);
    }
    chart_->setCrossingDays(days);
    if (!snapshot || convolved_.empty()) {
        chart_->setCurve({}, 1);
        chart_->setStale(false);  // the map says why there is nothing
        return;
    }
    const QPointF from = view_->trackFrom(), to = view_->trackTo();
    const double macro = std::abs(microlensing::MacroMagnification(snapshot->inputs.field.kappa,
                                                                   snapshot->inputs.field.gamma));
    chart_->setCurve(microlensing::SampleTrack(snapshot->map, convolved_, {from.x(), from.y()},
                                               {to.x(), to.y()}, kTrackSteps),
                     macro);
    chart_->setStale(!mapIsComplete());
}

void StarMapPage::showStatus() {
    if (!inputsError().isEmpty()) {
        status_->setText(tr("Keine Karte: siehe oben"));
        return;
    }
    const auto& snapshot = computation_->snapshot();
    if (!snapshot || !mapIsComplete()) {
        const bool current = snapshot && computation_->inputs() == snapshot->inputs;
        status_->setText(current ? tr("Karte wird berechnet: %1 von %2 Durchgängen…")
                                       .arg(snapshot->passesDone)
                                       .arg(snapshot->passes)
                                 : tr("Karte wird berechnet…"));
        return;
    }
    const std::vector<double>& values = snapshot->map.values;
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) /
                        double(std::max<std::size_t>(1, values.size()));
    const double macro = std::abs(microlensing::MacroMagnification(snapshot->inputs.field.kappa,
                                                                   snapshot->inputs.field.gamma));
    status_->setText(tr("%L1 Sterne · Mittel |μ| %L2, ohne Sterne %L3")
                         .arg(snapshot->stars)
                         .arg(mean, 0, 'f', 2)
                         .arg(macro, 0, 'f', 2));
    status_->setToolTip(tr("%L1 Millionen Strahlen. Die Karte zeigt die Verstärkung einer "
                           "Punktquelle, die Lichtkurve die der gewählten Quelle. Das Mittel "
                           "einer kleinen Karte weicht von dem ohne Sterne ab, weil die Zahl "
                           "der Sterne vor ihr schwankt.")
                            .arg(double(snapshot->rays) / 1e6, 0, 'f', 1));
}

}  // namespace starmaps
}  // namespace lab
