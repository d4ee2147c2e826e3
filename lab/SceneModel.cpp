#include "lab/SceneModel.h"

#include "SourcePictures.h"

namespace lab {

SceneModel::SceneModel(QObject* parent) : QObject(parent) {
    quietTimer_.setSingleShot(true);
    quietTimer_.setInterval(kRefineDelayMs);
    connect(&quietTimer_, &QTimer::timeout, this, &SceneModel::settled);
    rebuildSourcePicture();
}

optics::Sampling SceneModel::currentSampling() const {
    // Nearest is the cheapest by far; the chosen sampling follows once things are still.
    return moving() ? optics::Sampling::Nearest : scene_.sampling;
}

const LensSystem& SceneModel::lens() const {
    if (!lens_)
        lens_.emplace(scene_);
    return *lens_;
}

void SceneModel::setScene(const Scene& scene) {
    if (scene == scene_)
        return;
    const bool newTrack = scene.track != scene_.track;
    Scene withTrack = scene_;
    withTrack.track = scene.track;
    if (scene == withTrack) {  // nothing to draw again
        setTrack(scene.track);
        return;
    }
    const bool sourceChanged = scene.source != scene_.source ||
                               scene.starRadius != scene_.starRadius ||
                               scene.picturePath != scene_.picturePath;
    const bool lensChanged = scene.model != scene_.model;  // its position included
    scene_ = scene;
    if (lensChanged)
        lens_.reset();
    if (sourceChanged)
        rebuildSourcePicture();
    // The track first: the light curves then meet the new lens with the new track, and do not
    // write their old one back.
    if (newTrack)
        emit trackChanged();
    changed();
}

void SceneModel::setTrack(const TrackSettings& track) {
    if (track == scene_.track)
        return;
    scene_.track = track;
    emit trackChanged();
}

void SceneModel::setUserPicture(const QImage& picture, const QString& path) {
    userPicture_ = picture;
    scene_.picturePath = path;
    scene_.source = SourceKind::Picture;
    rebuildSourcePicture();
    changed();
}

void SceneModel::setLensPosition(double x, double y) {
    Scene scene = scene_;
    scene.model.lens.x = x;
    scene.model.lens.y = y;
    setScene(scene);
}

void SceneModel::setSourcePosition(double x, double y) {
    Scene scene = scene_;
    scene.sourceX = x;
    scene.sourceY = y;
    setScene(scene);
}

void SceneModel::rebuildSourcePicture() {
    switch (scene_.source) {
        case SourceKind::Galaxy:
            sourcePicture_ = GalaxyPicture();
            break;
        case SourceKind::Star:
            sourcePicture_ = StarPicture(scene_.starRadius);
            break;
        case SourceKind::Picture:
            // Without a picture of its own the lab shows the galaxy rather than nothing.
            sourcePicture_ = userPicture_.isNull() ? GalaxyPicture() : FittedPicture(userPicture_);
            break;
    }
}

void SceneModel::changed() {
    ++version_;
    quietTimer_.start();
    emit sceneChanged();
}

}  // namespace lab
