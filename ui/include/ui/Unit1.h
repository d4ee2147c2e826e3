#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include "lens/LensModel.h"
#include "render/LensedImagePass.h"
#include "ui_Unit1.h"

// The main window, Form1. Its stored layout (Unit1.ui) gives it one field per control, named
// as the control; the generated form stays private. It holds the lens model and ResultBitmap
// for as long as the window lives, and its handlers turn the user's commands into calls on
// the lens model, the lensed-image pass and the view's drawing routines.
class TForm1 : public QWidget, private Ui::Form1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The last lensed picture; the source picture until the first "Start".
    const QImage& Result() const { return ResultBitmap; }
    const lens::LensModel& LensModel() const { return lensModel_; }

    // The event handlers. Each takes the control that raised the event and ignores it.
    void FormCreate(QObject* Sender);
    void FormActivate(QObject* Sender);
    void Button1Click(QObject* Sender);  // "Start"
    void Button2Click(QObject* Sender);  // "Ende"
    void Button3Click(QObject* Sender);  // "Löschen"
    void Button4Click(QObject* Sender);  // "Info"
    void Button7Click(QObject* Sender);  // "zum Programm"
    void ScrollBar1Change(QObject* Sender);
    void ScrollBar2Change(QObject* Sender);
    void CheckBox1Click(QObject* Sender);  // "Achsen"
    void CheckBox2Click(QObject* Sender);  // "Einsteinradius"

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ConnectHandlers();

    // The routines the handlers share.
    void InitLensModel();
    void UpdateLensOffsets();
    void RenderLensedImage();
    void DrawMarker();
    void RedrawView();
    void WriteEdit1();
    void WriteEdit2();
    void SetProgressPosition(int position);
    void ProcessMessages();
    // Closes the window when "Ende" or the close box came during a "Start" and none runs now.
    void CloseIfRequested();

    lens::LensModel lensModel_;
    QImage ResultBitmap;
    render::LensedImagePass lensedImagePass_;

    QString decimalSeparator_;
    bool activated_ = false;
    int runningStarts_ = 0;        // "Start" handlers under way, nested ones included
    bool closeRequested_ = false;  // "Ende" or the close box during a "Start"
    QElapsedTimer sinceProgressShown_;
};
