#include "ObservationPanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "Observation.h"
#include "lab/SceneModel.h"

namespace lab {

namespace {

QString Fixed(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

// "A: 3,2 mas, μ = −4,1" per observed image, then each measured delay against the lens's.
QString DetailText(const fit::ObservedSystem& system, const fit::FitReport& report) {
    QStringList lines;
    for (size_t i = 0; i < system.images.size() && i < report.images.size(); ++i) {
        const fit::FittedImage& image = report.images[i];
        const QString name = QString::fromStdString(system.images[i].name);
        if (!image.predicted) {
            lines << QCoreApplication::translate("lab", "%1: kein Bild der Linse").arg(name);
            continue;
        }
        const double east = (image.predicted->east - system.images[i].position.east) * 1000;
        const double north = (image.predicted->north - system.images[i].position.north) * 1000;
        lines << QCoreApplication::translate("lab", "%1: %2 mas daneben, μ = %3")
                     .arg(name, Fixed(std::hypot(east, north), 1), Fixed(image.magnification, 2));
    }
    for (const fit::ObservedDelay& delay : system.delays) {
        const int first = fit::ImageIndexOf(system, delay.first);
        const int second = fit::ImageIndexOf(system, delay.second);
        const auto& a = report.images[size_t(first)].delayDays;
        const auto& b = report.images[size_t(second)].delayDays;
        const QString pair = QString::fromStdString(delay.first + "→" + delay.second);
        const QString measured = QCoreApplication::translate("lab", "gemessen %1 ± %2 d")
                                     .arg(Fixed(delay.days, 1), Fixed(delay.sigma, 1));
        if (a && b)
            lines << QCoreApplication::translate("lab", "Laufzeit %1: %2 d (%3)")
                         .arg(pair, Fixed(*b - *a, 1), measured);
        else
            lines << QCoreApplication::translate("lab", "Laufzeit %1: – (%2)").arg(pair, measured);
    }
    if (report.h0)
        lines << QCoreApplication::translate("lab", "H₀ aus den Laufzeiten: %1 ± %2 km/s/Mpc")
                     .arg(Fixed(report.h0->value, 0), Fixed(report.h0->sigma, 0));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

ObservationPanel::ObservationPanel(SceneModel& model, QWidget* parent)
    : QGroupBox(tr("Beobachtung"), parent), model_(model) {
    setObjectName(QStringLiteral("observationPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("observationSummary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    details_ = new QLabel(this);
    details_->setObjectName(QStringLiteral("observationDetails"));
    details_->setWordWrap(true);
    details_->setTextFormat(Qt::PlainText);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("observationError"));
    error_->setWordWrap(true);
    error_->setTextFormat(Qt::PlainText);
    error_->setStyleSheet(QStringLiteral("color: #c00000;"));
    layout->addWidget(summary_);
    layout->addWidget(details_);
    layout->addWidget(error_);

    auto* buttons = new QHBoxLayout;
    fit_ = new QPushButton(tr("Anpassen"), this);
    fit_->setObjectName(QStringLiteral("observationFit"));
    fit_->setToolTip(
        tr("Sucht Linse (Einsteinradius, Achsenverhältnis, Winkel, äußere Scherung) und "
           "Quelle, deren Bilder den beobachteten am nächsten liegen, und stellt sie ein."));
    auto* close = new QPushButton(tr("Schließen"), this);
    close->setObjectName(QStringLiteral("observationClose"));
    close->setToolTip(tr("Blendet die Beobachtung aus; die Linse bleibt, wie sie ist."));
    buttons->addWidget(fit_);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    setToolTip(
        tr("Die beobachteten Bilder (Kreuze) und wie weit die Bilder der Linse davon liegen "
           "(Linien). Bewege Linse, Parameter und Quelle, bis die Linien verschwinden, oder "
           "lass das Labor anpassen."));

    connect(fit_, &QPushButton::clicked, this, &ObservationPanel::fitToObservation);
    connect(close, &QPushButton::clicked, this, [this] {
        Scene scene = model_.scene();
        scene.observed = {};
        model_.setScene(scene);
    });
    connect(&model_, &SceneModel::sceneChanged, this, &ObservationPanel::showScene);
    showScene();
}

void ObservationPanel::showScene() {
    error_->clear();
    const Scene& scene = model_.scene();
    setVisible(scene.observed.system != nullptr);
    if (!scene.observed.system)
        return;
    const fit::ObservedSystem& system = *scene.observed.system;
    const std::optional<fit::FitReport> report = EvaluateObservation(scene);
    QString summary = QString::fromStdString(system.name);
    if (!report) {
        summary += QLatin1Char('\n') +
                   tr("Die Doppellinse lässt sich nicht mit den Bildern vergleichen; wähle ein "
                      "anderes Modell.");
        details_->clear();
    } else {
        int matched = 0;
        for (const fit::FittedImage& image : report->images)
            matched += image.predicted ? 1 : 0;
        summary += QLatin1Char('\n') + tr("Abweichung (rms): %1 mas, %2 von %3 Bildern getroffen")
                                           .arg(Fixed(report->rmsMas, 1))
                                           .arg(matched)
                                           .arg(system.images.size());
        // A bright image the sky does not show is as wrong as a missing one.
        if (report->extraImages > 0)
            summary += QLatin1Char('\n') + tr("%n Bild(er) der Linse ohne beobachtetes Gegenstück",
                                              nullptr, report->extraImages);
        details_->setText(DetailText(system, *report));
    }
    summary_->setText(summary);
}

void ObservationPanel::fitToObservation() {
    Scene scene = model_.scene();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = FitObservation(scene);
    QApplication::restoreOverrideCursor();
    error_->setText(error);
    if (error.isEmpty()) {
        model_.setScene(scene);
        model_.setSourcePosition(scene.sourceX, scene.sourceY);
    }
}

}  // namespace lab
