// SPDX-License-Identifier: MIT
#include "qtlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qtlanguage {

// Keeps one Qt translator and installs or removes it as the interface language changes; follow is
// the only way in, and its flags make repeated calls cheap.
QtLanguage::QtLanguage() = default;

// A translator removes itself from the application as it goes.
QtLanguage::~QtLanguage() = default;

void QtLanguage::follow(Language language) {
    const bool russian = language == Language::Russian;
    // The flag is set before the load, so a failed one is not tried again: m_russian stays null
    // and later calls return below.
    if (!m_loaded) {
        m_loaded = true;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_russian = std::move(translator);
    }
    // Without this test a repeated Russian call would install the same translator twice.
    if (!m_russian || m_installed == russian)
        return;
    m_installed = russian;
    if (m_installed)
        QCoreApplication::installTranslator(m_russian.get());
    else
        QCoreApplication::removeTranslator(m_russian.get());
}

} // namespace qtlanguage
