// SPDX-License-Identifier: MIT
#include "qtlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

QtLanguage::QtLanguage() = default;

// A translator removes itself from the application as it goes.
QtLanguage::~QtLanguage() = default;

// The translation file is looked for on the first call only, even if that fails; the translator is
// then kept for later switches.
void QtLanguage::follow(bool english) {
    if (!m_loaded) {
        m_loaded = true;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_russian = std::move(translator);
    }
    // Installed must equal "not english": a repeated language changes nothing, so the translator
    // is never installed twice.
    if (!m_russian || m_installed == !english)
        return;
    m_installed = !english;
    if (m_installed)
        QCoreApplication::installTranslator(m_russian.get());
    else
        QCoreApplication::removeTranslator(m_russian.get());
}

} // namespace platform
