#pragma once

class QApplication;
class QWidget;

// Gives the application the classic desktop look the window was laid out for: Qt's Windows
// style with that style's standard palette (button face, window, window text, highlight), and
// the faces the layout names, "MS Sans Serif" and Tahoma, from the Wine fonts. Where those
// files are missing, the layout's fonts fall back to the default sans-serif.
void ApplyClassicLook(QApplication& app);

// Gives `widget` the desktop's button face as its background. Qt hands a panel's colour down
// to every control on it; on the classic desktop only check boxes, labels and paint boxes take
// their parent's colour, while panels without a colour of their own and the standard controls
// (buttons, scroll bars, progress bars, edit boxes) keep the button face.
void KeepButtonFace(QWidget& widget);
