#pragma once

// Makes the faces the layout names, "MS Sans Serif" and Tahoma, available to the application.
// Each is looked up by family name among the fonts fontconfig knows; where it is not there,
// the file of Debian's fonts-wine is looked up under the XDG data folders (wine/fonts/).
//
// "MS Sans Serif" there holds only a bitmap strike for 8-point text at 96 dots per inch. With
// `bitmapFaceFits` false (a device pixel ratio other than 1), that face is left out and the
// family name leads to Tahoma, its scalable relative with the same metrics, so that text is
// drawn at the screen's resolution instead of as a small strike with wide gaps.
void RegisterClassicFonts(bool bitmapFaceFits);
