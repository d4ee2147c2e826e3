#include "LabStarMaps.h"

#include <cmath>

#include "SkySettings.h"
#include "Translations.h"
#include "lab/LabWindow.h"
#include "lab/LensSystem.h"
#include "lab/starmaps/StarMapPage.h"
#include "optics/RayShooting.h"

namespace lab {

namespace {

// κ and γ from the Jacobian A = [[1 − κ − γ1, −γ2], [−γ2, 1 − κ + γ1]].
std::vector<starmaps::ImageConditions> ImagesOf(const SceneModel& model) {
    const Scene& scene = model.scene();
    std::vector<starmaps::ImageConditions> images;
    if (!optics::IsIsothermal(scene.model.kind)) {
        return images;  // point masses: no matter at the images, so no stars either
    }
    int number = 0;
    for (const PointImage& image : model.lens().images(QPointF(scene.sourceX, scene.sourceY))) {
        ++number;
        const auto jacobian =
            optics::JacobianAt(scene.model, {image.position.x(), image.position.y()});
        if (!jacobian) {
            continue;
        }
        const double kappa = 1 - (jacobian->xx + jacobian->yy) / 2;
        const double gamma =
            std::hypot((jacobian->yy - jacobian->xx) / 2, (jacobian->xy + jacobian->yx) / 2);
        if (kappa > 0) {
            images.push_back(
                {LabWindow::tr("Bild %1").arg(number), kappa, gamma, image.magnification});
        }
    }
    return images;
}

std::optional<starmaps::SkyMotion> MotionOf(const Scene& scene) {
    const SkyValues& sky = scene.sky;
    if (sky.regime != SkyRegime::Cosmological || sky.velocityKms <= 0 ||
        !SkyValuesError(scene).isEmpty()) {
        return std::nullopt;
    }
    starmaps::SkyMotion motion;
    motion.cosmology.h0 = sky.h0;
    motion.cosmology.omegaM = sky.omegaM;
    motion.zLens = sky.zLens;
    motion.zSource = sky.zSource;
    motion.velocityKms = sky.velocityKms;
    return motion;
}

}  // namespace

starmaps::StarMapPage* AddStarMaps(LabWindow& window) {
    InstallEnglishTranslation(QStringLiteral(":/i18n/gravitationslinsen-mikrolinsen_en.qm"));
    auto* page = new starmaps::StarMapPage;
    window.addPage(page, LabWindow::tr("Mikrolinsen"));
    SceneModel& model = window.model();
    const auto follow = [page, &model] {
        page->setImages(ImagesOf(model));
        page->setSkyMotion(MotionOf(model.scene()));
    };
    follow();
    QObject::connect(&model, &SceneModel::sceneChanged, page, follow);
    return page;
}

}  // namespace lab
