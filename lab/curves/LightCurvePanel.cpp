#include "lab/curves/LightCurvePanel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineF>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "lab/curves/AnimationDialog.h"
#include "lab/curves/CurveCsvFile.h"
#include "lab/curves/LightCurveChart.h"
#include "lab/curves/PlaybackClock.h"
#include "lab/curves/SourceOnTrack.h"
#include "lab/curves/TrackPanel.h"

namespace lab {
namespace curves {

namespace {

// A standard folder of the user's, or the home folder where that does not exist.
QString StartFolder(QStandardPaths::StandardLocation location) {
    const QString folder = QStandardPaths::writableLocation(location);
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

QPointF ToPoint(optics::Vec2 v) {
    return {v.x, v.y};
}

optics::Vec2 ToVec(QPointF p) {
    return {p.x(), p.y()};
}

// A finished export says where it went, in the window's status bar when there is one.
void ShowInStatusBar(QWidget* widget, const QString& message) {
    if (auto* window = qobject_cast<QMainWindow*>(widget->window())) {
        window->statusBar()->showMessage(message, 10000);
    }
}

}  // namespace

LightCurvePanel::LightCurvePanel(QWidget* parent) : QWidget(parent) {
    clock_ = new PlaybackClock(this);
    controls_ = new TrackPanel(clock_, this);
    chart_ = new LightCurveChart(this);
    readOut_ = new QLabel(this);
    readOut_->setObjectName(QStringLiteral("readOut"));
    readOut_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    readOut_->setWordWrap(true);  // the panel is a narrow tab beside the views
    computation_ = new CurveComputation(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart_, 1);
    layout->addWidget(readOut_);
    layout->addWidget(controls_);

    connect(controls_, &TrackPanel::trackEdited, this, [this](double u0, double angleDeg) {
        track_.u0 = u0;
        track_.angleDeg = angleDeg;
        trackUpdated(true);
    });
    connect(controls_, &TrackPanel::exportCsvRequested, this, &LightCurvePanel::exportCsv);
    connect(controls_, &TrackPanel::saveAnimationRequested, this, &LightCurvePanel::saveAnimation);
    connect(clock_, &PlaybackClock::timeChanged, this, &LightCurvePanel::timeChanged);
    connect(computation_, &CurveComputation::rowsChanged, this, [this] {
        chart_->setCurve(computation_->rows());
        showCurrentValue();
    });

    clock_->setRange(track_.tStart, track_.tEnd, track_.steps);
    controls_->showTrack(track_);
    chart_->setCursorTime(clock_->time());
}

void LightCurvePanel::setLensAndSource(const optics::LensModel& model, const QImage& sourcePicture,
                                       optics::Sampling sampling, double starRadius) {
    const double rho = model.thetaE > 0 ? starRadius / model.thetaE : track_.sourceRadius;
    const bool same = model == model_ && sampling == sampling_ && rho == track_.sourceRadius &&
                      sourcePicture.size() == source_.size() &&
                      (sourcePicture.cacheKey() == source_.cacheKey() || sourcePicture == source_);
    if (same) {
        return;
    }
    if (model != model_ || !images_) {
        images_.reset();
        disc_.reset();
        if (!optics::ValidationError(model)) {
            images_ = std::make_unique<optics::ImageFinder>(model);
            disc_ = std::make_unique<optics::FiniteSourceMagnifier>(model);
        }
    }
    model_ = model;
    source_ = sourcePicture;
    sampling_ = sampling;
    track_.sourceRadius = rho;
    trackUpdated(false);
}

void LightCurvePanel::setTrack(const lightcurve::Track& track) {
    track_ = track;
    controls_->showTrack(track_);
    trackUpdated(false);
}

void LightCurvePanel::restore(const lightcurve::Track& saved, double savedTime, double speed) {
    // A scene from before u₀ kept to ≥ 0 turns its track round; its points stay.
    const TrackAndTime positive = WithPositiveU0({saved, savedTime});
    const lightcurve::Track& track = positive.track;
    const double time = positive.time;
    if (track == track_ && time == clock_->time() && speed == clock_->speed()) {
        return;
    }
    clock_->pause();
    restoring_ = true;
    if (!(track == track_)) {
        setTrack(track);
    }
    clock_->setSpeed(speed);
    clock_->setTime(time);
    restoring_ = false;
}

QPointF LightCurvePanel::sourcePosition() const {
    return ToPoint(optics::TrackPoint(model_, track_, clock_->time()));
}

void LightCurvePanel::followSource(QPointF beta) {
    if (optics::ValidationError(model_)) {
        return;
    }
    // A thousandth of a pixel: a scene written by hand with a few decimals is on its track.
    if (QLineF(sourcePosition(), beta).length() <= 1e-3) {
        return;  // already there: the track keeps its exact numbers
    }
    const TrackAndTime through = TrackThroughSource(model_, track_, ToVec(beta));
    track_ = through.track;
    controls_->showTrack(track_);
    restoring_ = true;  // the source is where it should be; only the track moves
    clock_->setRange(track_.tStart, track_.tEnd, track_.steps);
    clock_->setTime(through.time);
    trackUpdated(false);
    restoring_ = false;
}

void LightCurvePanel::setSourceIsStar(bool star) {
    if (star == star_) {
        return;
    }
    star_ = star;
    chart_->setSourceIsStar(star);
    showCurrentValue();
}

TrackOverlay* LightCurvePanel::attachToSourceView(QWidget* sourceView,
                                                  TrackOverlay::Mapping betaToView,
                                                  TrackOverlay::Mapping viewToBeta) {
    overlay_ = new TrackOverlay(sourceView, std::move(betaToView), std::move(viewToBeta));
    connect(overlay_, &TrackOverlay::endsDragged, this, [this](QPointF start, QPointF end) {
        const TrackAndTime dragged = WithPositiveU0(
            {lightcurve::TrackThrough(model_, track_, ToVec(start), ToVec(end)), clock_->time()});
        track_ = dragged.track;
        controls_->showTrack(track_);
        restoring_ = true;  // the source moves once, below, not at every step of the clock
        clock_->setRange(track_.tStart, track_.tEnd, track_.steps);
        clock_->setTime(dragged.time);
        restoring_ = false;
        trackUpdated(true);
    });
    trackUpdated(false);
    return overlay_;
}

void LightCurvePanel::trackUpdated(bool byUser) {
    clock_->setRange(track_.tStart, track_.tEnd, track_.steps);
    if (overlay_ != nullptr) {
        const auto [start, end] = lightcurve::Ends(model_, track_);
        overlay_->setTrack(ToPoint(start), ToPoint(end), sourcePosition());
    }
    restartComputation();
    showCurrentValue();
    emit trackChanged();
    if (byUser) {
        emit sourcePositionChanged(sourcePosition());
    }
}

void LightCurvePanel::restartComputation() {
    if (source_.isNull()) {
        return;
    }
    CurveInputs inputs;
    inputs.model = model_;
    inputs.track = track_;
    inputs.source = source_;
    inputs.sampling = sampling_;
    computation_->setInputs(inputs);
}

void LightCurvePanel::timeChanged(double t) {
    chart_->setCursorTime(t);
    if (overlay_ != nullptr) {
        const auto [start, end] = lightcurve::Ends(model_, track_);
        overlay_->setTrack(ToPoint(start), ToPoint(end), sourcePosition());
    }
    showCurrentValue();
    if (!restoring_) {
        emit sourcePositionChanged(sourcePosition());
    }
}

void LightCurvePanel::showCurrentValue() {
    const std::vector<lightcurve::CurveRow>& rows = computation_->rows();
    chart_->setStale(!computation_->isCurrent());
    if (rows.empty() || !computation_->isCurrent() || !images_) {
        readOut_->setText(tr("Lichtkurve wird berechnet…"));
        return;
    }
    // u and the theory where the source stands now; the measured value from the rows.
    const double t = clock_->time();
    const optics::Vec2 source = ToVec(sourcePosition());
    const double u = optics::Length(source - model_.lens) / model_.thetaE;
    const double point = images_->Find(source).totalMagnification;
    const double finite = disc_->Magnification(source, track_.sourceRadius * model_.thetaE);
    const QLocale locale;
    const auto number = [&locale](double value) {
        return std::isfinite(value) ? locale.toString(value, 'f', 3) : QStringLiteral("–");
    };
    const int count = static_cast<int>(rows.size());
    const int below = std::clamp(clock_->row(), 0, count - 1);
    const int next = rows[static_cast<std::size_t>(below)].t < t ? std::min(below + 1, count - 1)
                                                                 : std::max(below - 1, 0);
    const lightcurve::CurveRow& a = rows[static_cast<std::size_t>(below)];
    const lightcurve::CurveRow& b = rows[static_cast<std::size_t>(next)];
    const double step = (track_.tEnd - track_.tStart) / std::max(1, track_.steps - 1);
    QString measured;
    if (a.outsideFrame || (std::abs(a.t - t) > 1e-9 * step && b.outsideFrame)) {
        measured = tr("– (Bilder außerhalb des Bildes)");
    } else if (std::abs(a.t - t) <= 1e-9 * step || next == below) {
        measured = number(a.measured);
    } else {
        // Between two rows: their straight line, marked as such.
        const double w = (t - a.t) / (b.t - a.t);
        const double between = a.measured + w * (b.measured - a.measured);
        measured =
            std::isfinite(between) ? QStringLiteral("≈ ") + number(between) : QStringLiteral("–");
    }
    const QString text =
        star_ ? tr("u = %1 θE    μ Punktquelle = %2    μ Stern = %3    μ gemessen = %4")
              : tr("u = %1 θE    μ Punktquelle = %2    μ Quelle als Scheibe = %3    "
                   "μ gemessen = %4");
    // A narrow panel wraps between the read-outs, never inside one ("μ gemessen =" | "1,118").
    QStringList items =
        text.arg(locale.toString(u, 'f', 3), number(point), number(finite), measured)
            .split(QStringLiteral("    "));
    for (QString& item : items)
        item.replace(QLatin1Char(' '), QChar(0x00A0));
    readOut_->setText(items.join(QStringLiteral("    ")));
}

void LightCurvePanel::setEinsteinTime(std::optional<double> days) {
    einsteinDays_ = days;
    chart_->setEinsteinTime(days);
}

void LightCurvePanel::exportCsv() {
    if (lastExportFolder_.isEmpty()) {
        lastExportFolder_ = StartFolder(QStandardPaths::DocumentsLocation);
    }
    const QString comma = tr("CSV-Tabelle, Komma und Dezimalpunkt (*.csv)");
    const QString german =
        tr("CSV-Tabelle für deutsche Tabellenkalkulation, Semikolon und Dezimalkomma (*.csv)");
    // A German spreadsheet reads "1,5" as a number only with semicolons between the cells.
    QString filter = QLocale().decimalPoint() == QStringLiteral(",") ? german : comma;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Lichtkurve exportieren"), QDir(lastExportFolder_).filePath(tr("lichtkurve.csv")),
        comma + QStringLiteral(";;") + german, &filter);
    if (path.isEmpty()) {
        return;
    }
    lastExportFolder_ = QFileInfo(path).absolutePath();
    const QString error = WriteCurveCsv(
        path, computation_->rows(), model_, track_,
        filter == german ? CsvStyle::GermanSpreadsheet : CsvStyle::Comma, einsteinDays_);
    if (!error.isEmpty()) {
        QMessageBox::warning(this, tr("Lichtkurve exportieren"), error);
        return;
    }
    ShowInStatusBar(this, tr("Lichtkurve gespeichert: %1").arg(QDir::toNativeSeparators(path)));
}

void LightCurvePanel::saveAnimation() {
    clock_->pause();
    if (lastExportFolder_.isEmpty()) {
        lastExportFolder_ = StartFolder(QStandardPaths::PicturesLocation);
    }
    AnimationDialog dialog(this);
    // The last choice comes back, after a failure too; the first proposes a WebP file.
    if (lastAnimation_.path.isEmpty()) {
        lastAnimation_.path =
            QDir::toNativeSeparators(QDir(lastExportFolder_).filePath(tr("lichtkurve.webp")));
    }
    dialog.setChoice(lastAnimation_);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const AnimationChoice choice = dialog.choice();
    lastAnimation_ = choice;
    lastExportFolder_ = QFileInfo(choice.path).absolutePath();
    FrameMaker frames;
    if (framesFactory_) {
        frames = framesFactory_();
    } else {
        CurveInputs inputs;
        inputs.model = model_;
        inputs.track = track_;
        inputs.source = source_;
        inputs.sampling = sampling_;
        frames = PlainTrackFrames(inputs);
    }
    QString error;
    switch (SaveAnimation(this, choice, frames, &error)) {
        case SaveOutcome::Failed:
            QMessageBox::warning(this, tr("Animation speichern"),
                                 tr("Die Animation wurde nicht gespeichert.\n\n%1").arg(error));
            break;
        case SaveOutcome::Saved:
            ShowInStatusBar(
                this, tr("Animation gespeichert: %1").arg(QDir::toNativeSeparators(choice.path)));
            break;
        case SaveOutcome::Cancelled:
            break;
    }
}

}  // namespace curves
}  // namespace lab
