#pragma once

#include <QCoreApplication>
#include <QString>

namespace lab {

// A text of the lab's own context, translated.
inline QString tr(const char* text) {
    return QCoreApplication::translate("lab", text);
}

// German is the lab's own language; every other language gets the English translation. Loads
// one compiled-in translation (":/i18n/….qm") once, for the parts that bring their own.
void InstallEnglishTranslation(const QString& resource);

}  // namespace lab
