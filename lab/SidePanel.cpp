/*
 * Builds a column of controls for the scene in the shared SceneModel and keeps the two in step. A
 * user's change runs through edit(), which alters one field in a copy of the scene and hands it to
 * setScene(); the model drops an equal scene and otherwise emits sceneChanged, which showScene()
 * answers by writing the scene back into the controls. The constructor needs its order: groups
 * first, then the measuring of widths, then the connection to the model and a first showScene(),
 * which touches controls from the different groups. The read-outs go one way only, their texts
 * coming ready-made through setReadOuts(). Opening a picture and resetting are left to whoever
 * listens to the panel's signals.
 */
#include "lab/SidePanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "LensParameterTexts.h"
#include "ParameterControl.h"
#include "lab/SceneModel.h"

namespace lab {

namespace {

// The parent owns the box; callers keep a plain pointer and must not delete it. The object name is
// a fixed key, independent of the translated text, by which findChild() or a style sheet can reach
// the box.
QCheckBox* OverlayBox(const QString& text, const QString& toolTip, const char* name,
                      QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setToolTip(toolTip);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The parameter table holds plain C strings, so they are looked up when the panel is built. The
// context must stay "lab::SidePanel", the one tr() uses inside the class, or these texts would
// stay untranslated.
QString Translated(const char* sidePanelText) {
    return QCoreApplication::translate("lab::SidePanel", sidePanelText);
}

// The unit as the panel writes it after the number.
QString UnitShown(optics::Parameter parameter) {
    // Compared by content, since a string_view's == looks at the characters and not at the
    // pointer.
    const std::string_view unit = optics::InfoOf(parameter).unit;
    if (unit == "deg")
        return QStringLiteral("°");
    if (unit == "theta-e")
        return QStringLiteral("θE");
    // The length goes along because a string_view need not end in a null character. Latin-1 has no
    // θ, which is why that unit has a literal of its own above.
    return QString::fromLatin1(unit.data(), qsizetype(unit.size()));
}

// The optics table's range and scale, so that the panel can show every scene as it is; an
// angle, which any number names, goes round from −180° to 180°.
ParameterControl::Range ControlRange(const LensParameterTexts& texts) {
    const optics::ParameterInfo& info = optics::InfoOf(texts.parameter);
    // An infinite lower bound marks a parameter without limits, which here means an angle. The
    // test must come before the general case, as a slider cannot span an infinite range.
    if (!std::isfinite(info.range.minimum))
        return {-180, 180, texts.step, texts.decimals, false, false, true};
    const bool logarithmic = info.scale == optics::ControlScale::Logarithmic;
    // A step of 0 in the text table is no step at all but a switch: it turns on the sixth field.
    // The last field, the going round, stays off for parameters with a finite range.
    return {info.range.minimum, info.range.maximum, texts.step, texts.decimals,
            logarithmic,        texts.step == 0,    false};
}

QLabel* ReadOut(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Lets the user mark a value with the mouse and copy it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Without this QLabel guesses the format and would render a text that looks like markup
    // instead of showing it literally.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);  // a far position must not widen the panel
    return label;
}

}  // namespace

SidePanel::SidePanel(SceneModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    // An empty layout that holds a place above the lens group, so that addLeadingSection() can
    // fill it after the fixed groups are already in.
    leadingSections_ = new QVBoxLayout;
    leadingSections_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(leadingSections_);
    buildLensGroup(layout);
    buildSourceGroup(layout);
    buildOverlayGroup(layout);
    buildReadOutGroup(layout);
    // The same for sections below the read-outs. They land above the stretch and the reset button,
    // however late they are added.
    sections_ = new QVBoxLayout;
    sections_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(sections_);
    // Takes up spare height, so that the groups stay packed at the top and the reset button sits
    // at the bottom.
    layout->addStretch(1);

    auto* reset = new QPushButton(tr("&Zurücksetzen"), this);
    reset->setObjectName(QStringLiteral("reset"));
    reset->setToolTip(
        tr("Stellt Modell, Parameter, Positionen, Quelle und Darstellung auf die "
           "Anfangswerte zurück."));
    // The panel resets nothing itself; it passes the click on, and the new values come back
    // through sceneChanged like any other change.
    connect(reset, &QPushButton::clicked, this, &SidePanel::resetRequested);
    layout->addWidget(reset);

    // The spin boxes as wide as the widest, so that the sliders line up.
    int spinWidth = 0;
    // findChildren() searches the whole tree below the panel, so it reaches the lens parameters
    // and the star radius, though they sit in different groups. With hints of 70, 84 and 78 pixels
    // each box gets a minimum of 84. Controls in sections added later are not there yet and keep
    // their own width.
    for (const ParameterControl* control : findChildren<ParameterControl*>())
        spinWidth = std::max(spinWidth, control->spinBox()->sizeHint().width());
    for (ParameterControl* control : findChildren<ParameterControl*>())
        control->spinBox()->setMinimumWidth(spinWidth);

    // Measured while every control still shows, so that no model's controls are squeezed.
    requiredWidth_ = minimumSizeHint().width();
    // Connected only now, because showScene() reads pointers that the build methods above set.
    connect(&model_, &SceneModel::sceneChanged, this, &SidePanel::showScene);
    // The model has emitted nothing for this panel yet, so the first display is asked for by hand.
    // It also hides the controls the current model does not take, which is why the width is
    // measured before it.
    showScene();
}

// Creates the controls for the parameters of all models at once; showScene() later shows only
// those that the chosen model takes. Switching models therefore creates and destroys no widgets.
void SidePanel::buildLensGroup(QVBoxLayout* layout) {
    auto* group = new QGroupBox(tr("Linse"), this);
    auto* lens = new QVBoxLayout(group);
    lens->setSpacing(3);

    modelBox_ = new QComboBox(group);
    modelBox_->setObjectName(QStringLiteral("model"));
    // Each entry carries its kind as item data, and both directions go through that data. Entries
    // can be reordered without touching the handler or showScene().
    modelBox_->addItem(tr("Punktmasse"), int(optics::ModelKind::Point));
    modelBox_->addItem(tr("Isotherme Kugel"), int(optics::ModelKind::Sis));
    modelBox_->addItem(tr("Elliptische Linse"), int(optics::ModelKind::Sie));
    modelBox_->addItem(tr("Doppellinse"), int(optics::ModelKind::Binary));
    modelBox_->setToolTip(
        tr("Das Linsenmodell: eine Punktmasse, eine singuläre isotherme Kugel (wie eine "
           "Galaxie), eine elliptische isotherme Linse oder zwei Punktmassen."));
    auto* modelLabel = new QLabel(tr("M&odell"), group);
    // With a buddy, the label's Alt letter moves the focus to the box.
    modelLabel->setBuddy(modelBox_);
    // The width ParameterControl computes for its labels, so that the model box starts in line
    // with the controls below it.
    modelLabel->setFixedWidth(ParameterControl::LabelWidth(modelLabel->fontMetrics()));
    auto* modelRow = new QHBoxLayout;
    modelRow->addWidget(modelLabel);
    modelRow->addWidget(modelBox_, 1);
    lens->addLayout(modelRow);
    // Connected after the entries are in: the first addItem() makes that entry current and emits
    // currentIndexChanged, which would otherwise set the scene to the first model while the panel
    // is being built.
    connect(modelBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Only the kind changes. The parameters keep their values in the scene, so going back to
        // an earlier model finds them as they were.
        edit([&](Scene& s) {
            s.model.kind = optics::ModelKind(modelBox_->itemData(index).toInt());
        });
    });

    for (const LensParameterTexts& texts : kLensParameterTexts) {
        const optics::Parameter parameter = texts.parameter;
        auto* control = new ParameterControl(Translated(texts.label), UnitShown(parameter),
                                             ControlRange(texts), Translated(texts.toolTip), group);
        control->setObjectName(QString::fromLatin1(texts.objectName));
        lens->addWidget(control);
        lensControls_.emplace_back(parameter, control);
        // The parameter is captured by value, as the loop variable is gone when the signal comes.
        // The control has to outlive the loop too, which its parent, the group, sees to.
        connect(control, &ParameterControl::valueChanged, this, [this, parameter](double value) {
            // ValueOf() gives a reference into the model it is passed, here that of the copy, so
            // the assignment does not touch the live scene before setScene() compares the two.
            edit([&](Scene& s) { optics::ValueOf(s.model, parameter) = value; });
        });
    }
    layout->addWidget(group);
}

// The button ids are the SourceKind values themselves, so no table is needed to get from a click
// to a source or, in showScene(), from a source to its button.
void SidePanel::buildSourceGroup(QVBoxLayout* layout) {
    auto* group = new QGroupBox(tr("Quelle"), this);
    auto* source = new QVBoxLayout(group);
    sourceGroup_ = new QButtonGroup(group);
    const struct {
        SourceKind kind;
        QString text;
        QString toolTip;
        const char* name;
    } choices[] = {
        {SourceKind::Galaxy, tr("Gala&xie"), tr("Die eingebaute Spiralgalaxie."), "sourceGalaxy"},
        {SourceKind::Star, tr("S&tern"),
         tr("Ein Stern als gleichmäßig helle Scheibe; seine Bilder werden mit ihrer "
            "Vergrößerung markiert."),
         "sourceStar"},
        {SourceKind::Picture, tr("Ei&genes Bild"),
         tr("Ein eigenes Bild, eingepasst in den Rahmen (Strg+O oder auf das Fenster ziehen)."),
         "sourcePicture"},
    };
    // Two to a row, with "Öffnen" beside the own picture, to keep the panel narrow.
    auto* grid = new QGridLayout;
    // Runs through the cells row by row: 0 goes to (0, 0), 1 to (0, 1) and 2 to (1, 0). That
    // leaves (1, 1) for the open button; a fourth choice would need the button to move.
    int index = 0;
    for (const auto& choice : choices) {
        auto* button = new QRadioButton(choice.text, group);
        button->setToolTip(choice.toolTip);
        button->setObjectName(QString::fromLatin1(choice.name));
        sourceGroup_->addButton(button, int(choice.kind));
        grid->addWidget(button, index / 2, index % 2);
        ++index;
    }
    openPicture_ = new QToolButton(group);
    openPicture_->setText(tr("Ö&ffnen …"));
    openPicture_->setObjectName(QStringLiteral("openPicture"));
    openPicture_->setToolTip(tr("Ein eigenes Bild als Quelle laden (Strg+O)."));
    // A tool button by default takes the focus by Tab but not by a click; this allows both.
    openPicture_->setFocusPolicy(Qt::StrongFocus);
    connect(openPicture_, &QToolButton::clicked, this, &SidePanel::openPictureRequested);
    grid->addWidget(openPicture_, 1, 1, Qt::AlignLeft);
    source->addLayout(grid);
    // idClicked comes from a user's click and not from setChecked(), so displaying a scene cannot
    // end up here and ask for a picture.
    connect(sourceGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        // The clicked button is already checked at this point although the scene has not changed.
        // showScene() puts the mark back on the scene's source, so a cancelled request leaves the
        // panel right. If a picture does arrive, the model's setUserPicture() switches the source
        // itself, hence no edit() here.
        if (SourceKind(id) == SourceKind::Picture && model_.userPicture().isNull()) {
            showScene();  // nothing to show yet: ask for a picture first
            emit openPictureRequested();
            return;
        }
        edit([&](Scene& s) { s.source = SourceKind(id); });
    });

    // The fields are in ControlRange()'s order: limits, a step of 0.5, one decimal, and a
    // logarithmic slider.
    starRadius_ = new ParameterControl(
        tr("&Radius"), tr("px"),
        {StarRadiusRange().minimum, StarRadiusRange().maximum, 0.5, 1, true, false, false},
        tr("Radius der Sternscheibe in Pixeln."), group);
    starRadius_->setObjectName(QStringLiteral("starRadius"));
    source->addWidget(starRadius_);
    // The radius stays in the scene while another source is shown, so returning to the star brings
    // back its size.
    connect(starRadius_, &ParameterControl::valueChanged, this,
            [this](double value) { edit([&](Scene& s) { s.starRadius = value; }); });

    layout->addWidget(group);
}

// Each check box stands for one flag of the scene's overlays. The pairing is written down twice,
// here as pointers to members for the edits and in showScene() as values for the display; a new
// overlay needs an entry in both.
void SidePanel::buildOverlayGroup(QVBoxLayout* layout) {
    auto* group = new QGroupBox(tr("Darstellung"), this);
    auto* grid = new QGridLayout(group);
    marker_ = OverlayBox(tr("&Linse"), tr("Ein kleines Zeichen am Ort der Linse."), "overlayMarker",
                         group);
    critical_ = OverlayBox(tr("Kritische Kur&ven"),
                           tr("Die kritischen Kurven: Dort ist die Vergrößerung unendlich."),
                           "overlayCritical", group);
    caustics_ =
        OverlayBox(tr("&Kaustiken"),
                   tr("Die Kaustiken, die Bilder der kritischen Kurven in der Quellebene: "
                      "Überquert die Quelle eine, entstehen oder verschwinden zwei Bilder."),
                   "overlayCaustics", group);
    // Without an Alt letter: every letter of its name already has a control.
    cut_ = OverlayBox(tr("Schnitt"),
                      tr("Der Schnitt (cut) der isothermen Linsen: Außerhalb davon gibt es ein "
                         "Bild weniger."),
                      "overlayCut", group);
    ring_ = OverlayBox(tr("E&insteinring"), tr("Ein Kreis vom Radius θE um die Linse."),
                       "overlayRing", group);
    axes_ =
        OverlayBox(tr("Achsenkre&uz"), tr("Die Achsen durch die Bildmitte."), "overlayAxes", group);
    arrivalTime_ = OverlayBox(
        tr("Ankunftszeit"),
        tr("Höhenlinien der Ankunftszeit τ(θ) = ½|θ − β|² − ψ(θ) für die Quellmitte: Die Bilder "
           "sitzen in ihren Minima, Sattelpunkten und Maxima."),
        "overlayArrivalTime", group);
    // Pointers to members let one handler serve all the boxes instead of one lambda for each flag.
    const std::pair<QCheckBox*, bool Overlays::*> boxes[] = {
        {marker_, &Overlays::marker},
        {critical_, &Overlays::critical},
        {caustics_, &Overlays::caustics},
        {cut_, &Overlays::cut},
        {ring_, &Overlays::ring},
        {axes_, &Overlays::axes},
        {arrivalTime_, &Overlays::arrivalTime},
    };
    // Seven boxes fill rows 0 to 3, the last one, index 6, at (3, 0). The sampling row below is
    // fixed at 4, so there is room for one more box; a ninth would land on the sampling label.
    int index = 0;
    for (const auto& [box, flag] : boxes) {
        grid->addWidget(box, index / 2, index % 2);
        ++index;
        // The flag is captured with an initialiser because a structured binding cannot be captured
        // by its bare name before C++20.
        connect(box, &QCheckBox::toggled, this,
                [this, flag = flag](bool on) { edit([&](Scene& s) { s.overlays.*flag = on; }); });
    }

    sampling_ = new QComboBox(group);
    sampling_->setObjectName(QStringLiteral("sampling"));
    sampling_->addItem(tr("Nächstes Pixel"), int(optics::Sampling::Nearest));
    sampling_->addItem(tr("Bilinear"), int(optics::Sampling::Bilinear));
    sampling_->addItem(tr("Glatt"), int(optics::Sampling::Smooth));
    sampling_->setToolTip(
        tr("Wie ein Lichtstrahl die Quelle abtastet: das nächste Pixel wie im klassischen "
           "Fenster, bilinear zwischen vier Pixeln, oder glatt mit 16 Strahlen je Pixel."));
    auto* samplingLabel = new QLabel(tr("Abtastung"), group);
    samplingLabel->setBuddy(sampling_);
    samplingLabel->setToolTip(sampling_->toolTip());
    grid->addWidget(samplingLabel, 4, 0);
    grid->addWidget(sampling_, 4, 1);
    // Connected after the entries are added, for the same reason as the model box: filling it
    // already changes the current index.
    connect(sampling_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Sets the sampling for a scene at rest. While things move the model's currentSampling()
        // gives Nearest whatever is chosen here.
        edit([&](Scene& s) { s.sampling = optics::Sampling(sampling_->itemData(i).toInt()); });
    });
    layout->addWidget(group);
}

// Creates the labels empty; they get their texts from setReadOuts(), not from showScene().
void SidePanel::buildReadOutGroup(QVBoxLayout* layout) {
    auto* group = new QGroupBox(tr("Messwerte"), this);
    auto* form = new QFormLayout(group);
    lensReadOut_ = ReadOut("lensReadOut", group);
    sourceReadOut_ = ReadOut("sourceReadOut", group);
    imageCountReadOut_ = ReadOut("imageCountReadOut", group);
    magnificationReadOut_ = ReadOut("magnificationReadOut", group);
    form->addRow(tr("Linse:"), lensReadOut_);
    form->addRow(tr("Quellmitte:"), sourceReadOut_);
    form->addRow(tr("Bilder:"), imageCountReadOut_);
    form->addRow(tr("μ gesamt:"), magnificationReadOut_);
    skyReadOut_ = ReadOut("skyReadOut", group);
    // Added without a label, so it spans both columns and has room for a longer text.
    form->addRow(skyReadOut_);
    group->setToolTip(
        tr("Für eine punktförmige Quelle in der Quellmitte: die Zahl ihrer Bilder "
           "und ihre Gesamtvergrößerung. Positionen in Pixeln und in θE."));
    layout->addWidget(group);
}

// Replaces all texts together, so that the read-outs always belong to the same state. The strings
// are shown as they are, with units and number format already in them.
void SidePanel::setReadOuts(const ReadOutTexts& texts) {
    lensReadOut_->setText(texts.lens);
    sourceReadOut_->setText(texts.source);
    imageCountReadOut_->setText(texts.imageCount);
    magnificationReadOut_->setText(texts.magnification);
    skyReadOut_->setText(texts.sky);
    // An empty text hides the label, so that no blank row is left when there is nothing to say
    // about the sky.
    skyReadOut_->setVisible(!texts.sky.isEmpty());
}

// Sections appear in the order of the calls. Adding a widget to the layout also makes the panel
// its parent, and with that its owner.
void SidePanel::addSection(QWidget* section) {
    sections_->addWidget(section);
}

void SidePanel::addLeadingSection(QWidget* section) {
    leadingSections_->addWidget(section);
}

// The one way from this panel's controls into the model. The change works on a copy because
// setScene() compares old with new to find out what to rebuild; altering the live scene would make
// the two equal and nothing would be drawn again.
void SidePanel::edit(const std::function<void(Scene&)>& change) {
    Scene scene = model_.scene();
    change(scene);
    // Before this returns, sceneChanged has normally run showScene() already, so handlers must not
    // count on their control still holding what the user entered. If the change altered nothing,
    // no signal is sent.
    model_.setScene(scene);
}

// Writes the scene into the controls, whoever changed it: this panel, another one or a drag in the
// view. The blockers keep the writing from being taken for a user's edit and starting edit() anew
// halfway through.
void SidePanel::showScene() {
    const Scene& scene = model_.scene();
    {
        const QSignalBlocker blocker(modelBox_);
        modelBox_->setCurrentIndex(modelBox_->findData(int(scene.model.kind)));
    }
    // Hidden parameters get their values as well, so a control is already right at the moment a
    // change of model brings it up.
    for (const auto& [parameter, control] : lensControls_) {
        control->setValue(optics::ValueOf(scene.model, parameter));
        control->setVisible(optics::Takes(scene.model.kind, parameter));
    }

    {
        // Blocks the group, to which the handler is connected. Checking one button of the
        // exclusive group unchecks the one before.
        const QSignalBlocker blocker(sourceGroup_);
        sourceGroup_->button(int(scene.source))->setChecked(true);
    }
    starRadius_->setValue(scene.starRadius);
    // Greyed out rather than hidden, so that the group keeps its height when the source changes.
    starRadius_->setEnabled(scene.source == SourceKind::Star);

    const std::pair<QCheckBox*, bool> boxes[] = {
        {marker_, scene.overlays.marker},
        {critical_, scene.overlays.critical},
        {caustics_, scene.overlays.caustics},
        {cut_, scene.overlays.cut},
        {ring_, scene.overlays.ring},
        {axes_, scene.overlays.axes},
        {arrivalTime_, scene.overlays.arrivalTime},
    };
    for (const auto& [box, on] : boxes) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    // Only isothermal lenses have a cut. The box is disabled but keeps its tick, so the choice is
    // still there when such a lens comes back.
    cut_->setEnabled(optics::IsIsothermal(scene.model.kind));
    {
        const QSignalBlocker blocker(sampling_);
        sampling_->setCurrentIndex(sampling_->findData(int(scene.sampling)));
    }
}

}  // namespace lab
