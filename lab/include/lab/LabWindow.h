#pragma once

#include <QMainWindow>

#include "lab/SceneModel.h"

class QLabel;
class QSplitter;

namespace lab {

class ImageView;
class SidePanel;
class SourceView;

// The lab's main window: the image view above, the source view below it, the side panel on
// the right, the ray probe in the status bar. Other parts of the lab add their widgets with
// addBelowViews() and sidePanel().addSection().
class LabWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit LabWindow(QWidget* parent = nullptr);
    ~LabWindow() override;

    SceneModel& model() { return model_; }
    ImageView& imageView() { return *imageView_; }
    SourceView& sourceView() { return *sourceView_; }
    SidePanel& sidePanel() { return *sidePanel_; }
    // Adds a widget beside the source view, below the image view.
    void addBelowViews(QWidget* widget);

    // Each shows a clear message and changes nothing when the file cannot be used; the return
    // value tells whether it was taken.
    bool openPicture(const QString& path);
    bool openScene(const QString& path);
    bool saveScene(const QString& path);
    bool saveImage(const QString& path);
    // Shows `scene`; a picture it names is loaded first.
    bool applyScene(const Scene& scene);

    // The frame the image view shows, at 1:1 and refined: what "Bild speichern" writes.
    QImage exportedImage() const;

    // Remembering between runs; the window saves when it closes.
    void restoreSettings(bool includingScene);
    void saveSettings() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    // The image view at 1:1, the source view below it at half size, the panel beside them.
    void applyDefaultLayout();
    void updateReadOuts();
    void showProbe(std::optional<QPointF> angle);
    void showError(const QString& title, const QString& message);
    QString dialogFolder() const;
    void rememberFolder(const QString& path);

    SceneModel model_;
    ImageView* imageView_;
    SourceView* sourceView_;
    SidePanel* sidePanel_;
    QSplitter* outerSplitter_;
    QSplitter* viewSplitter_;
    QSplitter* lowerRow_;
    QLabel* probeLabel_;
    std::optional<QPointF> probeAngle_;
    QString lastFolder_;
};

}  // namespace lab
