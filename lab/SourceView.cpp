#include "lab/SourceView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <utility>
#include <vector>

#include "ImageOverlays.h"
#include "lab/SceneModel.h"

namespace lab {

namespace {

double Clamped(double value, double low, double high) {
    return std::min(std::max(value, low), high);
}

void DrawCross(QPainter& painter, QPointF c, double size, const QColor& colour) {
    for (const auto& [pen, width] :
         {std::pair{QColor(0, 0, 0, 170), 3.0}, std::pair{colour, 1.4}}) {
        painter.setPen(QPen(pen, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(c - QPointF(size, 0), c + QPointF(size, 0));
        painter.drawLine(c - QPointF(0, size), c + QPointF(0, size));
    }
}

}  // namespace

SourceView::SourceView(SceneModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("sourceView"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // As rich text, so that the tip wraps instead of running a thousand pixels wide.
    setToolTip(QStringLiteral("<p>%1</p>")
                   .arg(tr("Die Quellebene ohne Linse, mit Kaustiken und Schnitt. Ziehen oder die "
                           "Pfeiltasten verschieben die Quelle gegen die Linse; das Kreuz zeigt, "
                           "wohin der Strahl unter der Maus im Linsenbild trifft. Das Mausrad "
                           "oder + und − vergrößern um die Linse, ein Doppelklick zeigt wieder "
                           "alles.")
                            .toHtmlEscaped()));
    connect(&model_, &SceneModel::sceneChanged, this, &SourceView::updateOverlays);
    // Curves drawn while moving may be enlarged ones: once still, the lens's own.
    connect(&model_, &SceneModel::settled, this, &SourceView::updateOverlays);
}

QSize SourceView::sizeHint() const {
    return {kFrameWidth / 2, kFrameHeight / 2};
}
QSize SourceView::minimumSizeHint() const {
    return {kFrameWidth / 4, kFrameHeight / 4};
}

FrameGeometry SourceView::geometryNow() const {
    FrameGeometry geometry(size(), devicePixelRatioF(), kFocusMargin);
    if (magnification_ > 1) {
        const optics::Vec2 lens = model_.scene().model.lens;
        geometry.zoomAbout(QPointF(lens.x, lens.y), magnification_);
    }
    return geometry;
}

void SourceView::setMagnification(double magnification) {
    magnification = Clamped(magnification, 1, kMostMagnified);
    if (magnification == magnification_)
        return;
    magnification_ = magnification;
    update();
}

double SourceView::positionStep() const {
    return std::pow(0.5, std::floor(std::log2(magnification_)));
}

void SourceView::setProbe(std::optional<QPointF> source) {
    if (probe_ == source)
        return;
    probe_ = source;
    updateOverlays();
}

SourceView::PictureKey SourceView::pictureKeyNow(const FrameGeometry& geometry) const {
    const Scene& scene = model_.scene();
    return {model_.sourcePicture().cacheKey(),
            QPointF(scene.sourceX, scene.sourceY),
            scene.source == SourceKind::Star,
            size(),
            devicePixelRatioF(),
            magnification_,
            geometry.zoomTransform()};
}

QTransform SourceView::overlayTransform(const FrameGeometry& geometry) const {
    QTransform transform = geometry.zoomTransform();
    transform.translate(geometry.target().left(), geometry.target().top());
    transform.scale(geometry.scale(), geometry.scale());
    transform.translate(0.5, 0.5);
    return transform;
}

QRect SourceView::overlayRect(const FrameGeometry& geometry) const {
    const QTransform toScreen = overlayTransform(geometry);
    const LensCurves& curves = curvesShown();
    QRectF covered;
    for (const std::vector<Polyline>* kind : {&curves.caustics, &curves.cut}) {
        for (const Polyline& curve : *kind) {
            if (curve.empty())
                continue;
            double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
            for (const QPointF& point : curve) {
                left = std::min(left, point.x());
                right = std::max(right, point.x());
                top = std::min(top, point.y());
                bottom = std::max(bottom, point.y());
            }
            const QRectF box(FramePoint({left, top}), FramePoint({right, bottom}));
            // The pen, and a point's cross, round it.
            covered |= toScreen.mapRect(box).adjusted(-6, -6, 6, 6);
        }
    }
    // The source's ring and the probe's cross, with their dark edges.
    const Scene& scene = model_.scene();
    const QPointF source = toScreen.map(FramePoint({scene.sourceX, scene.sourceY}));
    covered |= QRectF(source, source).adjusted(-10, -10, 10, 10);
    if (probe_) {
        const QPointF probe = toScreen.map(FramePoint(*probe_));
        covered |= QRectF(probe, probe).adjusted(-13, -13, 13, 13);
    }
    return covered.toAlignedRect() & geometry.target();
}

const LensCurves& SourceView::curvesShown() const {
    return model_.moving() ? model_.lens().quickCurves() : model_.lens().curves();
}

void SourceView::updateOverlays() {
    // While only the overlays move (a lens drag, the probe), the rest of the view stays on
    // screen: the kept picture need not be copied, nor the view sent to the screen again.
    const FrameGeometry geometry = geometryNow();
    if (picture_.isNull() || !(pictureKeyNow(geometry) == pictureKey_)) {
        update();
        return;
    }
    update(QRegion(overlaysShown_).united(overlayRect(geometry)));
}

void SourceView::drawPicture(QPainter& painter, const FrameGeometry& geometry) const {
    const Scene& scene = model_.scene();
    painter.fillRect(rect(), QColor(38, 40, 46));
    const QRect target = geometry.target();
    painter.fillRect(target, Qt::black);
    painter.setClipRect(target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(overlayTransform(geometry));
    painter.drawImage(QPointF(scene.sourceX - 0.5, scene.sourceY - 0.5), model_.sourcePicture());
    if (scene.source != SourceKind::Star) {
        // Where the picture ends: the black beyond it is no sky, and the image view shows it.
        QPen edge(QColor(200, 200, 200, 200), 1, Qt::DashLine);
        edge.setCosmetic(true);
        painter.setPen(edge);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(scene.sourceX - 0.5, scene.sourceY - 0.5),
                                QSizeF(model_.sourcePicture().size())));
    }
}

void SourceView::paintEvent(QPaintEvent*) {
    const FrameGeometry geometry = geometryNow();
    const Scene& scene = model_.scene();
    QPainter painter(this);
    // The smoothly scaled picture does not change while the lens moves: at whole device pixel
    // ratios it is drawn once into a picture of the view's device pixels and copied from there.
    const double ratio = devicePixelRatioF();
    if (ratio == std::round(ratio)) {
        const PictureKey key = pictureKeyNow(geometry);
        if (!(key == pictureKey_) || picture_.isNull()) {
            picture_ = QImage(size() * int(ratio), QImage::Format_RGB32);
            picture_.setDevicePixelRatio(ratio);
            QPainter onPicture(&picture_);
            drawPicture(onPicture, geometry);
            pictureKey_ = key;
        }
        painter.drawImage(QPointF(0, 0), picture_);
    } else {
        painter.save();
        drawPicture(painter, geometry);
        painter.restore();
    }
    const QRect target = geometry.target();
    painter.setClipRect(target);

    painter.save();
    painter.setTransform(overlayTransform(geometry));
    painter.setRenderHint(QPainter::Antialiasing);
    // Thin lines must stay visible when the view is small.
    const LensCurves& curves = curvesShown();
    const QTransform toScreen = painter.transform();
    DrawCurves(painter, ThinnedCurves(curves.caustics, toScreen), CausticColour(), toScreen, 1.4);
    DrawCurves(painter, ThinnedCurves(curves.cut, toScreen), CutColour(), toScreen, 1.4);
    const QPointF source = FramePoint({scene.sourceX, scene.sourceY});
    painter.setPen(QPen(QColor(0, 0, 0, 170), 3.5));
    painter.setBrush(Qt::NoBrush);
    const double onScreen = std::max(geometry.scale(), 0.35) * magnification_;
    const double ring = 6 / onScreen;
    painter.drawEllipse(source, ring, ring);
    painter.setPen(QPen(QColor(255, 255, 255), 1.6));
    painter.drawEllipse(source, ring, ring);
    if (probe_)
        DrawCross(painter, FramePoint(*probe_), 9 / onScreen, QColor(140, 255, 170));
    painter.restore();

    if (magnification_ > 1) {
        // How far it is magnified, and how to go back.
        const QString note = tr("%L1-fach · Doppelklick: alles").arg(magnification_, 0, 'f', 1);
        QFont font = painter.font();
        font.setPixelSize(11);
        painter.setFont(font);
        DrawNote(painter, QRectF(target).adjusted(6, 6, -6, -6), Qt::AlignLeft | Qt::AlignTop, note,
                 QColor(230, 230, 230));
    }

    if (hasFocus()) {
        painter.setClipping(false);
        // Round the picture, never over it.
        painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusMargin));
        painter.drawRect(QRectF(geometry.target()).adjusted(-1, -1, 1, 1));
    }
    overlaysShown_ = overlayRect(geometry);
}

void SourceView::moveSourceTo(QPointF position) {
    const ParameterRange range = PositionRange();
    const double step = positionStep();
    model_.setSourcePosition(
        Clamped(std::round(position.x() / step) * step, range.minimum, range.maximum),
        Clamped(std::round(position.y() / step) * step, range.minimum, range.maximum));
}

void SourceView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        setMagnification(1);
}

void SourceView::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        event->ignore();
        return;
    }
    setMagnification(magnification_ * std::pow(1.25, notches));
}

void SourceView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const Scene& scene = model_.scene();
    grabOffset_ = QPointF(scene.sourceX, scene.sourceY) - geometryNow().angleAt(event->position());
    setCursor(Qt::ClosedHandCursor);
}

void SourceView::mouseMoveEvent(QMouseEvent* event) {
    if (grabOffset_)
        moveSourceTo(geometryNow().angleAt(event->position()) + *grabOffset_);
}

void SourceView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !grabOffset_)
        return;
    moveSourceTo(geometryNow().angleAt(event->position()) + *grabOffset_);
    grabOffset_.reset();
    setCursor(Qt::OpenHandCursor);
}

void SourceView::keyPressEvent(QKeyEvent* event) {
    const double step = (event->modifiers() & Qt::ShiftModifier ? 10 : 1) * positionStep();
    QPointF delta;
    switch (event->key()) {
        case Qt::Key_Plus:
            setMagnification(magnification_ * 2);
            return;
        case Qt::Key_Minus:
            setMagnification(magnification_ / 2);
            return;
        case Qt::Key_Left:
            delta = {-step, 0};
            break;
        case Qt::Key_Right:
            delta = {step, 0};
            break;
        case Qt::Key_Up:
            delta = {0, -step};
            break;
        case Qt::Key_Down:
            delta = {0, step};
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    const Scene& scene = model_.scene();
    moveSourceTo(QPointF(scene.sourceX, scene.sourceY) + delta);
}

}  // namespace lab
