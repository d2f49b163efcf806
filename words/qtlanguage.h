// SPDX-License-Identifier: MIT
#pragma once

#include "language.h"

#include <memory>

class QTranslator;

namespace qtlanguage {

// Qt's own words (its dialogs, the context menus of text fields, standard buttons) in the language of
// our interface: Russian from Qt's installed translation (qtbase_ru.qm), else Qt's own English. Where
// that translation is not installed, Qt's words stay English.
class QtLanguage {
public:
    QtLanguage();
    ~QtLanguage();
    QtLanguage(const QtLanguage&) = delete;
    QtLanguage& operator=(const QtLanguage&) = delete;

    void follow(Language language);

private:
    // Loaded on first use: a .qm file is mapped, not read, so this costs little at start.
    std::unique_ptr<QTranslator> m_russian;
    bool m_loaded = false;
    bool m_installed = false;
};

} // namespace qtlanguage
