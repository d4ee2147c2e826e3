#include "Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>
#include <QTranslator>

namespace lab {

void InstallEnglishTranslation(const QString& resource) {
    static QSet<QString> installed;
    if (QLocale().language() == QLocale::German || installed.contains(resource)) {
        return;
    }
    installed.insert(resource);
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(resource)) {
        QCoreApplication::installTranslator(translator);
    }
}

}  // namespace lab
