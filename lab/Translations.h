#pragma once

#include <QString>

namespace lab {

// German is the lab's own language; every other language gets the English translation. Loads
// one compiled-in translation (":/i18n/….qm") once, for the parts that bring their own.
void InstallEnglishTranslation(const QString& resource);

}  // namespace lab
