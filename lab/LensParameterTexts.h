#pragma once

#include <QtGlobal>
#include <array>

#include "optics/LensModel.h"

namespace lab {

// What the lab says of each lens parameter of one number, in the order of the side panel. The
// facts (key, range, scale, which models take it) are the optics table's; this row holds only
// what the window shows: the control's name, its label with its Alt letter, its tooltip, how
// its spin box steps, and the noun that scene-file messages use.
struct LensParameterTexts {
    optics::Parameter parameter;
    const char* objectName;
    const char* label;    // translated in the side panel's context
    const char* toolTip;  // translated in the side panel's context
    const char* noun;     // translated in the lab's context: "Das Achsenverhältnis muss …"
    double step;          // of the spin box's arrows; 0 for steps relative to the value
    int decimals;
};

inline constexpr auto kLensParameterTexts = std::to_array<LensParameterTexts>({
    {optics::Parameter::ThetaE, "thetaE", QT_TRANSLATE_NOOP("lab::SidePanel", "θ&E"),
     QT_TRANSLATE_NOOP("lab::SidePanel",
                       "Einsteinradius θE in Pixeln. Bei der elliptischen Linse die große "
                       "Halbachse der kritischen Ellipse; bei der Doppellinse der Einsteinradius "
                       "der Gesamtmasse."),
     QT_TRANSLATE_NOOP("lab", "θE"), 1, 1},
    {optics::Parameter::AxisRatio, "axisRatio",
     QT_TRANSLATE_NOOP("lab::SidePanel", "&Achsenverhältnis"),
     QT_TRANSLATE_NOOP("lab::SidePanel",
                       "Achsenverhältnis q der elliptischen Linse: 1 ist rund, kleiner ist "
                       "flacher."),
     QT_TRANSLATE_NOOP("lab", "Das Achsenverhältnis"), 0.01, 2},
    {optics::Parameter::Angle, "angle", QT_TRANSLATE_NOOP("lab::SidePanel", "&Winkel"),
     QT_TRANSLATE_NOOP("lab::SidePanel",
                       "Richtung der großen Achse (elliptische Linse) oder der Verbindungslinie "
                       "der beiden Massen (Doppellinse), in Grad von +x nach +y."),
     QT_TRANSLATE_NOOP("lab", "Der Winkel"), 1, 0},
    {optics::Parameter::MassRatio, "massRatio",
     QT_TRANSLATE_NOOP("lab::SidePanel", "&Massenverhältnis"),
     QT_TRANSLATE_NOOP("lab::SidePanel",
                       "Massenverhältnis q = m₂/m₁ der Doppellinse, höchstens 1; ein Planet hat "
                       "0,001 bis 0,00001. Der Schieber ist logarithmisch: ein Strich je "
                       "Zehnerpotenz."),
     QT_TRANSLATE_NOOP("lab", "Das Massenverhältnis"), 0, 0},
    {optics::Parameter::Separation, "separation", QT_TRANSLATE_NOOP("lab::SidePanel", "Absta&nd"),
     QT_TRANSLATE_NOOP("lab::SidePanel",
                       "Abstand der beiden Massen der Doppellinse, in Einsteinradien."),
     QT_TRANSLATE_NOOP("lab", "Der Abstand"), 0.01, 2},
    {optics::Parameter::Shear, "shear", QT_TRANSLATE_NOOP("lab::SidePanel", "&Scherung"),
     QT_TRANSLATE_NOOP("lab::SidePanel",
                       "Äußere Scherung γ, etwa durch einen nahen Galaxienhaufen; 0 ist keine."),
     QT_TRANSLATE_NOOP("lab", "Die Scherung"), 0.01, 2},
    {optics::Parameter::ShearAngle, "shearAngle",
     QT_TRANSLATE_NOOP("lab::SidePanel", "S&cherwinkel"),
     QT_TRANSLATE_NOOP("lab::SidePanel", "Richtung der äußeren Scherung, in Grad von +x nach +y."),
     QT_TRANSLATE_NOOP("lab", "Der Scherwinkel"), 1, 0},
});

// Every parameter of one number has its texts, once.
constexpr bool EveryParameterHasTexts() {
    for (const optics::ParameterInfo& info : optics::kParameters) {
        int rows = 0;
        for (const LensParameterTexts& texts : kLensParameterTexts)
            rows += texts.parameter == info.parameter ? 1 : 0;
        if (rows != (info.value ? 1 : 0))
            return false;
    }
    return true;
}
static_assert(EveryParameterHasTexts(), "each lens parameter needs one row of texts");

}  // namespace lab
