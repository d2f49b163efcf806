// SPDX-License-Identifier: MIT
#include "qtlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

void setQtLanguage(bool english) {
    // Loaded on first use and kept: a .qm file is mapped, not read, so this costs little at start.
    static QTranslator* const russian = []() -> QTranslator* {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return translator;
        delete translator;
        return nullptr;
    }();
    static bool installed = false;
    if (!russian || installed == !english)
        return;
    installed = !english;
    if (installed)
        QCoreApplication::installTranslator(russian);
    else
        QCoreApplication::removeTranslator(russian);
}

} // namespace platform
